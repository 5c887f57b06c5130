#pragma once
// A ZIP package of several parts (a 3MF, the textured OBJ's archive) put at any destination the exports
// accept (a regular file replaced only when complete, a FIFO or "-" streamed into; see AtomicFileWriter).
// Large parts are written by the caller into scratch files first, so the package never holds them in
// memory; the archive is built in a scratch folder that goes away with this object.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "formats/Scratch.h"
#include "formats/Zip.h"

namespace ExporterImporter {

class PackageOutput {
  public:
    explicit PackageOutput(std::string_view kind);

    // A fresh path in the scratch folder for the caller to write a part into.
    std::filesystem::path ScratchFile(std::string_view name) const;
    void AddFile(std::string_view entryName, const std::filesystem::path& source);
    void AddBytes(std::string_view entryName, std::vector<uint8_t> bytes);
    // Builds the archive and copies it to `destination`. Throws formats::IOError.
    void CommitTo(const std::filesystem::path& destination);

  private:
    formats::ScratchFolder scratch_;
    std::filesystem::path archivePath_;
    formats::ZipWriter zip_;
};

}  // namespace ExporterImporter
