/*
 * Reads go through InputFile and writes through OutputFile, and the text overload and the copy
 * both end in the byte-span overload of WriteFileAtomically. The std::filesystem calls that touch
 * the disk take an error_code, so that a failure leaves here as an IOError.
 */
#include "formats/Files.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "formats/Errors.h"
#include "formats/OutputFile.h"
#include "formats/Scratch.h"

namespace formats {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path, size_t maxSize, Links links) {
    InputFile file(path, links);
    std::vector<uint8_t> bytes;
    bytes.reserve(std::min<uint64_t>(file.Size(), maxSize));  // one allocation, unless the file grows
    uint8_t buffer[64 * 1024];
    while (const size_t got = file.Read(buffer, sizeof buffer)) {
        // The subtraction cannot wrap, because bytes never holds more than maxSize. With maxSize
        // 100000, a first read of 65536 leaves 34464, so a second read of more than that throws
        // before anything is appended.
        if (got > maxSize - bytes.size())
            throw IOError("\"" + path.string() + "\" is larger than " + std::to_string(maxSize) + " bytes");
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::filesystem::path TemporarySiblingPath(const std::filesystem::path& destination) {
    return ScratchPath(destination.has_parent_path() ? destination.parent_path() : ".", "partial");
}

void WriteFileAtomically(const std::filesystem::path& destination, std::span<const uint8_t> bytes,
                         OutputFile::Options options) {
    OutputFile file(destination, options);
    file.Write(bytes);
    // Commit comes last: if Write throws, the destructor drops the new bytes and an existing
    // regular file stays as it was.
    file.Commit();
}

void WriteFileAtomically(const std::filesystem::path& destination, std::string_view text,
                         OutputFile::Options options) {
    WriteFileAtomically(destination, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                        options);
}

void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    WriteFileAtomically(to, ReadFile(from));
}

void MoveFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (!error) return;
    if (error != std::errc::cross_device_link)
        throw IOError("cannot move " + from.string() + " to " + to.string() + ": " + error.message(), error);
    // The source goes only once the copy is in place, so a failed copy leaves it whole; a failed
    // removal leaves both files and throws.
    CopyFileAtomically(from, to);
    std::filesystem::remove(from, error);
    if (error) throw IOError("cannot remove " + from.string() + ": " + error.message(), error);
}

void CreateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories returns false for a folder that is already there, so only the error code
    // decides.
    if (error) throw IOError("cannot create folder " + folder.string() + ": " + error.message(), error);
}

void RemoveAll(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    // Gone already (another run of the app tidied the same cache) is what removing wants.
    if (error && error != std::errc::no_such_file_or_directory)
        throw IOError("cannot remove " + path.string() + ": " + error.message(), error);
}

}  // namespace formats
