/*
 * Packs a world folder into an archive in the temporary cache folder and returns its path.
 * Ordinary failures end here as a log entry and an empty result, while a cancellation passes
 * through to the caller.
 */
#include "export/bedrock/WorldArchive.h"

#include <exception>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "formats/Errors.h"
#include "formats/Progress.h"
#include "formats/Zip.h"

namespace ExporterImporter {

namespace {

constexpr int kMCWorldCompressionLevel = 7;

}  // namespace

std::optional<std::string> CompressionHandlerMCWorld(const std::string& sourcePath,
                                                     const std::string& compressedFilename) {
    try {
        const std::filesystem::path name(compressedFilename);
        // The name is joined to the cache folder, so it must not carry a path of its own: "a/b" is
        // refused, "World" becomes "World.mcworld". The throw lands in the handler below, so the
        // caller sees an empty result.
        if (compressedFilename.empty() || name.has_parent_path() || compressedFilename == "." ||
            compressedFilename == "..")
            throw formats::IOError("\"" + compressedFilename + "\" is not a plain file name");
        const std::filesystem::path cache = engine::Paths::TemporaryCachePath();
        // An existing folder is no error here; a missing one is created before the archive is
        // written into it.
        std::filesystem::create_directories(cache);
        const std::filesystem::path archive = cache / (compressedFilename + ".mcworld");
        formats::ZipWriter::Options options;
        options.compressionLevel = kMCWorldCompressionLevel;
        formats::ZipDirectory(sourcePath, archive, options);
        return archive.string();
    } catch (const formats::Cancelled&) {
        throw;  // the user stopped it: no compression error, and the caller says so
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Compression/Decompression error: ") + error.what());
        return std::nullopt;
    }
}

}  // namespace ExporterImporter
