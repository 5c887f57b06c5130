#pragma once
// The creation package ".mcharbor": a whole creation folder in one gzip stream. Its decompressed content
// is a run of file records with nothing before, between or after them:
//   int32 LE  N        the relative path's length in UTF-16 code units
//   2N bytes           the relative path, UTF-16 LE, '/' between folders
//   int32 LE  L        the file's size
//   L bytes            the file's content
// Unpacking is all-or-nothing: every record is read and checked (lengths within what the stream still
// holds and within what a creation's file of that name can hold, at most 1024 records, paths relative
// and inside the target)
// before the first file is written, so a damaged or hostile package writes nothing. A package whose last
// record, the preview picture, is cut short keeps the picture zero-filled to its stated length (the
// creation is whole without it); any other record cut short is refused.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Compression.h"

namespace ExporterImporter {

inline constexpr const char* kPackageExtension = ".mcharbor";

// Receives each file's relative path: before the file is packed, after its name is unpacked.
using ProgressDelegate = std::function<void(const std::string& relativePath)>;

// compress: packs the folder `sourcePath` into cache + "/" + compressedFilename + ".mcharbor";
// otherwise unpacks the package file `sourcePath` into the folder cache + "/" + compressedFilename, which
// replaces a folder of that name whole (none of its earlier files stay).
// Returns the path made. Any error is logged as "Compression/Decompression error: <message>" and gives
// an empty result. compressedFilename must be a plain file name (no separators, not "." or "..").
std::optional<std::string> CompressionHandler(const std::string& sourcePath, bool compress,
                                              const std::string& compressedFilename);

// Writes (atomically) one record per file of sInDir and its sub-folders, sorted by relative path so the
// same folder always packs to the same bytes. Symbolic links are left out. Throws formats::IOError or
// formats::FormatError (a name that is not UTF-8, a file over 2 GiB).
void CompressDirectory(const std::string& sInDir, const std::string& sOutFile,
                       const ProgressDelegate& progress = {});

// Writes each record's file below sDir, creating folders as needed and replacing files of the same name;
// other files already in sDir stay. The files are not synced one by one: a caller that keeps the folder
// syncs it once (formats::SyncFolder). Throws formats::FormatError for a damaged package (bad gzip, a
// record cut short, a negative or oversized length, a path that is absolute or leads out with "..") before
// anything is written, and formats::IOError when writing fails.
void DecompressToDirectory(const std::string& sCompressedFile, const std::string& sDir,
                           const ProgressDelegate& progress = {});

}  // namespace ExporterImporter

namespace storage {

struct PackageRecord {
    std::string relativePath;  // UTF-8, checked with ValidatePackagePath
    size_t offset = 0;         // of the content within UnpackedPackage::content
    size_t size = 0;
};

struct UnpackedPackage {
    std::vector<uint8_t> content;  // the decompressed stream
    std::vector<PackageRecord> records;
    std::span<const uint8_t> Bytes(const PackageRecord& record) const {
        return std::span(content).subspan(record.offset, record.size);
    }
};

// Throws formats::FormatError unless `path` is relative (no leading '/' or '\\', no drive letter) and
// made of non-empty parts other than "." and ".." (split at '/' and '\\'), without NUL.
void ValidatePackagePath(std::string_view path);

// Decompresses and checks a whole package file (see DecompressToDirectory for what is refused).
// maxContentSize bounds the decompressed stream.
UnpackedPackage ReadPackage(std::span<const uint8_t> packageFile,
                            const ExporterImporter::ProgressDelegate& progress = {},
                            size_t maxContentSize = formats::kDefaultMaxDecompressedSize);

// The decompressed record stream of these files (path, content), in the order given.
struct PackageFile {
    std::string relativePath;
    std::span<const uint8_t> content;
};
std::vector<uint8_t> EncodePackageRecords(std::span<const PackageFile> files);

}  // namespace storage
