#include "storage/CreationPackage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/Progress.h"
#include "formats/Scratch.h"
#include "storage/CreationFile.h"
#include "storage/Database.h"
#include "storage/FolderNames.h"
#include "storage/Utf16.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using formats::FormatError;

constexpr size_t kMaxRecordLength = static_cast<size_t>(std::numeric_limits<int32_t>::max());
// A file in a package beside the creation's three (a later version's, a note) is small, or not ours, and
// a creation's folder holds a handful of them, not thousands.
constexpr size_t kMaxOtherRecordSize = size_t{1} << 20;
constexpr size_t kMaxRecords = 1024;

// The most a record of this path can hold: what the creation's reader of that file takes.
size_t MaxRecordSize(std::string_view path) {
    if (path == Database::kBrixmoldFileName) return kMaxCreationNbtSize;
    if (path == Database::kMetaDataFileName) return Database::kMaxMetaDataFileSize;
    if (path == Database::kPreviewFileName) return Database::kMaxPreviewFileSize;
    return kMaxOtherRecordSize;
}

// Lowest byte first, whatever the machine's own byte order: 258 (0x102) is written as 02 01 00 00.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

// Reads the record stream front to back; every length is checked against what remains before use.
class RecordReader {
  public:
    explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ == bytes_.size(); }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }

    // Rebuilds the value from four little-endian bytes: 02 01 00 00 gives 258, while FF FF FF FF
    // gives -1 and is refused. The result is therefore never negative, which lets ReadPackage cast
    // it to size_t.
    int32_t ReadLength(const std::string& record, const char* what) {
        if (Remaining() < 4) throw FormatError(record + " is cut short: the package ends inside its " + what);
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        const auto value = static_cast<int32_t>(bits);
        if (value < 0)
            throw FormatError(record + " has the negative " + std::string(what) + " " +
                              std::to_string(value));
        return value;
    }

    void Need(size_t count, const std::string& record, const char* what) const {
        // Compared with what remains rather than added to pos_, so a huge count cannot wrap around
        // and pass.
        if (count > Remaining())
            throw FormatError(record + " is cut short: its " + what + " needs " + std::to_string(count) +
                              " bytes, the package holds " + std::to_string(Remaining()) + " more");
    }

    // Does no bounds check itself: call Need(2 * units) first, since each code unit takes two
    // bytes.
    std::u16string ReadUtf16(size_t units) {
        std::u16string text(units, u'\0');
        for (size_t i = 0; i < units; ++i)
            text[i] = static_cast<char16_t>(bytes_[pos_ + 2 * i] | (bytes_[pos_ + 2 * i + 1] << 8));
        pos_ += 2 * units;
        return text;
    }

    // Also unchecked. Moving past the end would make Remaining() wrap to a huge number and AtEnd()
    // stay false, so Need must have accepted the same count before.
    void Skip(size_t count) { pos_ += count; }

  private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

std::vector<std::string> SplitParts(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the last character so that the final part is added too. Empty parts are
    // kept: "a//b" gives "a", "", "b" and "a/" gives "a", "", which ValidatePackagePath relies on
    // to refuse them.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            parts.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The files of a folder and its sub-folders as (relative path, full path), sorted by relative path.
std::vector<std::pair<std::string, fs::path>> ListFiles(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw formats::IOError("no folder to pack at " + folder.string());
    std::vector<std::pair<std::string, fs::path>> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // is_regular_file follows links, so a link to a file would pass it; the second test is
        // what leaves links out.
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        // generic_string puts '/' between folders on every platform, as the record format wants.
        files.emplace_back(it->path().lexically_relative(folder).generic_string(), it->path());
    }
    // An iterator error also ends the loop, so without this check a partial list would be packed
    // as if it were the whole folder.
    if (error) throw formats::IOError("cannot list " + folder.string() + ": " + error.message());
    std::sort(files.begin(), files.end());
    return files;
}

// The path as it can be shown in a message: control characters (a NUL would end the message) as \xNN.
std::string Printable(std::string_view path) {
    std::string out;
    for (char c : path) {
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative there, count as below 0x20 and be escaped.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void ValidatePackagePath(std::string_view path) {
    // Throws on every call, so each check below may assume that the earlier ones passed;
    // path.front(), for instance, is reached only with a non-empty path.
    const auto refuse = [&](const char* why) {
        throw FormatError("package path \"" + Printable(path) + "\" " + why);
    };
    if (path.empty()) refuse("is empty");
    if (path.find('\0') != std::string_view::npos) refuse("holds a NUL character");
    if (path.front() == '/' || path.front() == '\\' ||
        (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':'))
        refuse("is absolute");
    for (const std::string& part : SplitParts(path)) {
        // Whole parts are compared, so "a..b" is accepted, while "a/../b" is refused even though
        // it would end up inside the folder.
        if (part == "..") refuse("leads out of the target folder");
        if (part.empty() || part == ".") refuse("has an empty or \".\" part");
    }
}

UnpackedPackage ReadPackage(std::span<const uint8_t> packageFile,
                            const ExporterImporter::ProgressDelegate& progress, size_t maxContentSize) {
    UnpackedPackage package;
    package.content = formats::GzipDecompress(packageFile, maxContentSize);
    RecordReader reader(package.content);
    while (!reader.AtEnd()) {
        if (package.records.size() == kMaxRecords)
            throw FormatError("the package holds more than " + std::to_string(kMaxRecords) +
                              " files, more than a creation's folder");
        const std::string record = "record " + std::to_string(package.records.size() + 1);
        const size_t nameUnits = static_cast<size_t>(reader.ReadLength(record, "name length"));
        reader.Need(2 * nameUnits, record, "name");
        std::string path = Utf16ToUtf8(reader.ReadUtf16(nameUnits));
        ValidatePackagePath(path);
        if (progress) progress(path);
        const std::string named = record + " (\"" + Printable(path) + "\")";
        const size_t size = static_cast<size_t>(reader.ReadLength(named, "content length"));
        if (size > MaxRecordSize(path))
            throw FormatError(named + " holds " + std::to_string(size) + " bytes, more than the " +
                              std::to_string(MaxRecordSize(path)) +
                              " a creation's file of that name can hold");
        // A cut-off picture is zero-filled to its length, and the package ends there: the creation itself is
        // whole. Any other file cut short is refused, since zeros there could read as a creation with parts
        // silently missing.
        if (path == Database::kPreviewFileName && size > reader.Remaining()) {
            const size_t at = reader.Position();
            if (at + size > maxContentSize)
                throw FormatError(named +
                                  " is cut short, and filled up it would pass the package's limit of " +
                                  std::to_string(maxContentSize) + " bytes");
            package.content.resize(at + size, 0);
            package.records.push_back({std::move(path), at, size});
            break;
        }
        reader.Need(size, named, "content");
        package.records.push_back({std::move(path), reader.Position(), size});
        reader.Skip(size);
    }
    return package;
}

// A file "a" with three content bytes becomes 01 00 00 00, 61 00, 03 00 00 00 and then the
// content, 13 bytes in all.
std::vector<uint8_t> EncodePackageRecords(std::span<const PackageFile> files) {
    std::vector<uint8_t> out;
    for (const PackageFile& file : files) {
        const std::u16string name = Utf8ToUtf16(file.relativePath);
        // The name limit is halved because each unit takes two bytes, which keeps the byte length
        // of the name within int32 too.
        if (name.size() > kMaxRecordLength / 2 || file.content.size() > kMaxRecordLength)
            throw FormatError("\"" + file.relativePath + "\" is too large for a package record");
        PutInt32(out, static_cast<int32_t>(name.size()));
        for (char16_t unit : name) {
            out.push_back(static_cast<uint8_t>(unit & 0xFF));
            out.push_back(static_cast<uint8_t>(unit >> 8));
        }
        PutInt32(out, static_cast<int32_t>(file.content.size()));
        out.insert(out.end(), file.content.begin(), file.content.end());
    }
    return out;
}

}  // namespace storage

namespace ExporterImporter {

namespace fs = std::filesystem;

// Gzip adds a few bytes per 64 KiB to data it cannot shrink: a package within the content bound is never
// more than this.
constexpr size_t kMaxPackageFileSize = formats::kDefaultMaxDecompressedSize + (size_t{1} << 20);

void CompressDirectory(const std::string& sInDir, const std::string& sOutFile,
                       const ProgressDelegate& progress) {
    const auto listed = storage::ListFiles(sInDir);
    std::vector<std::vector<uint8_t>> contents;
    std::vector<storage::PackageFile> files;
    contents.reserve(listed.size());
    for (const auto& [relativePath, path] : listed) {
        if (progress) progress(relativePath);
        contents.push_back(formats::ReadFile(path));
        files.push_back({relativePath, contents.back()});
    }
    // A package is made while the user waits, and its creation file is compressed already.
    formats::WriteFileAtomically(sOutFile, formats::FastGzipCompress(storage::EncodePackageRecords(files)));
}

void DecompressToDirectory(const std::string& sCompressedFile, const std::string& sDir,
                           const ProgressDelegate& progress) {
    const storage::UnpackedPackage package =
        storage::ReadPackage(formats::ReadFile(sCompressedFile, kMaxPackageFileSize), progress);
    // Not synced file by file: whoever keeps the folder syncs it once (formats::SyncFolder).
    for (const storage::PackageRecord& record : package.records) {
        const fs::path target = fs::path(sDir) / record.relativePath;
        formats::CreateFolders(target.parent_path());
        formats::WriteFileAtomically(target, package.Bytes(record), {.sync = false});
    }
}

std::optional<std::string> CompressionHandler(const std::string& sourcePath, bool compress,
                                              const std::string& compressedFilename) {
    const ProgressDelegate log = [](const std::string& path) { engine::Log::Info(path); };
    try {
        storage::ValidateFolderName(compressedFilename, "package name");
        const std::string cache = engine::Paths::TemporaryCachePath().string();
        formats::CreateFolders(cache);
        if (compress) {
            std::string output = cache + "/" + compressedFilename + kPackageExtension;
            CompressDirectory(sourcePath, output, log);
            return output;
        }
        // Unpacked beside the folder and swapped in only when whole, so nothing of an earlier package of
        // the same name (an old preview) survives, and a bad package keeps the earlier folder.
        std::string folder = cache + "/" + compressedFilename;
        formats::ScratchFolder unpacked(cache, "unpack");
        DecompressToDirectory(sourcePath, unpacked.Path().string(), log);
        // A file of that name gives way; a folder is exchanged whole, so a kill leaves the old or the new.
        if (!fs::is_directory(fs::symlink_status(folder))) formats::RemoveAll(folder);
        unpacked.Replace(folder);
        return folder;
    } catch (const formats::Cancelled&) {
        throw;  // the user stopped it: no compression error, and the caller says so
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Compression/Decompression error: ") + error.what());
        return std::nullopt;
    }
}

}  // namespace ExporterImporter
