/*
 * Builds a ZIP archive inside a scratch folder, then copies the finished archive to its
 * destination. Parts are added first, from files or from bytes in memory; CommitTo then closes the
 * archive and streams it through an AtomicFileWriter in blocks, so the whole archive is not loaded
 * at once.
 */
#include "export/mesh/PackageOutput.h"

#include <fstream>
#include <string>

#include "export/AtomicFileWriter.h"
#include "formats/Errors.h"

namespace ExporterImporter {

namespace {

std::filesystem::path ScratchParent() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) folder = "/tmp";
    return folder;
}

// The fastest deflate: an export blocks the frame it runs in, and the parts are text that even the
// fastest level shrinks to a fraction.
formats::ZipWriter::Options PackageOptions() {
    formats::ZipWriter::Options options;
    options.compressionLevel = 1;
    return options;
}

}  // namespace

// The members are initialised in the order the class declares them: the folder must exist before
// the archive path and the ZIP writer that use it, and it is destroyed after them.
PackageOutput::PackageOutput(std::string_view kind)
    : scratch_(ScratchParent(), kind),
      archivePath_(scratch_.Path() / "package.zip"),
      zip_(archivePath_, PackageOptions()) {}

std::filesystem::path PackageOutput::ScratchFile(std::string_view name) const {
    return scratch_.Path() / std::string(name);
}

void PackageOutput::AddFile(std::string_view entryName, const std::filesystem::path& source) {
    zip_.AddFile(entryName, source);
}

void PackageOutput::AddBytes(std::string_view entryName, std::vector<uint8_t> bytes) {
    zip_.AddBytes(entryName, std::move(bytes));
}

void PackageOutput::CommitTo(const std::filesystem::path& destination) {
    zip_.Commit();
    std::ifstream archive(archivePath_, std::ios::binary);
    if (!archive) throw formats::IOError("cannot read the package built in " + scratch_.Path().string());
    AtomicFileWriter out(destination);
    std::vector<char> buffer(1 << 20);
    while (archive) {
        archive.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and ends the loop, yet its bytes still count: 2.5
        // MiB arrives as two full blocks and a half one.
        if (archive.gcount() > 0) out.Write(buffer.data(), static_cast<size_t>(archive.gcount()));
    }
    // Tested before the commit, so a read error is not taken for the end of the archive.
    if (archive.bad()) throw formats::IOError("cannot read the package built in " + scratch_.Path().string());
    out.Commit();
}

}  // namespace ExporterImporter
