#include "formats/Files.h"

#include <algorithm>
#include <string>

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
        if (got > maxSize - bytes.size())
            throw IOError("\"" + path.string() + "\" is larger than " + std::to_string(maxSize) + " bytes");
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::filesystem::path TemporarySiblingPath(const std::filesystem::path& destination) {
    return ScratchPath(destination.has_parent_path() ? destination.parent_path() : ".", "partial");
}

void WriteFileAtomically(const std::filesystem::path& destination, std::span<const uint8_t> bytes) {
    OutputFile file(destination, {.sync = true});
    file.Write(bytes);
    file.Commit();
}

}  // namespace formats
