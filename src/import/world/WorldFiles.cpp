/*
 * Gives one view of a world kept in a folder or in a ZIP archive. The constructor decides which it
 * is, finds the world's root and tells the edition from the first byte of level.dat. After that,
 * zip_ being set is what sends each call to the archive. Read takes bytes straight from either
 * place, while Local and LocalFolder unpack archive entries into a scratch folder on demand.
 */
#include "import/world/WorldFiles.h"

#include <system_error>

#include "formats/Errors.h"
#include "formats/Files.h"

namespace importing {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelDat = "level.dat";
constexpr uint8_t kGzipFirstByte = 0x1F;
// What one file of a world may be: a region file of a thousand chunks of at most a MiB each, or a
// database table far larger than the game writes.
constexpr uint64_t kMaxWorldFileSize = uint64_t{1} << 30;

// Where level.dat lies in the archive: at its root or in one folder ("My World/level.dat").
std::string RootOf(const formats::ZipReader& zip, const std::string& name) {
    // Optional, because an empty string is a real answer: the world lies at the archive's root.
    std::optional<std::string> root;
    for (const formats::ZipReader::Entry& entry : zip.Entries()) {
        if (entry.folder) continue;
        const size_t slash = entry.name.find('/');
        const bool atRoot = entry.name == kLevelDat;
        // Cuts at the first slash, so "My World/level.dat" matches but "a/b/level.dat" leaves
        // "b/level.dat" and is passed over.
        const bool inFolder = slash != std::string::npos && entry.name.substr(slash + 1) == kLevelDat;
        if (!atRoot && !inFolder) continue;
        // Keeps the slash ("My World/"), so a path in the world can be appended directly.
        const std::string found = atRoot ? "" : entry.name.substr(0, slash + 1);
        if (root && *root != found) throw formats::FormatError(name + " holds more than one world");
        root = found;
    }
    if (!root)
        throw formats::FormatError(name + " holds no world (no level.dat at its root or in one folder)");
    return *root;
}

}  // namespace

WorldFiles::WorldFiles(const fs::path& world) {
    std::error_code error;
    // With an error code, a path that does not exist just counts as no folder and goes on to the
    // ZIP reader, which has to report it.
    if (fs::is_directory(world, error)) {
        folder_ = world;
        if (!fs::is_regular_file(folder_ / kLevelDat, error))
            throw formats::FormatError(world.string() + " is no world: it holds no level.dat");
    } else {
        zip_ = std::make_unique<formats::ZipReader>(world);
        root_ = RootOf(*zip_, world.filename().string());
    }
    // Java Edition keeps level.dat gzip-compressed; Bedrock puts its format version in front of plain NBT.
    const std::vector<uint8_t> first = Read(kLevelDat, kMaxLevelDatSize, 1);
    // An empty level.dat has no first byte to look at and counts as Bedrock.
    kind_ = !first.empty() && first[0] == kGzipFirstByte ? WorldKind::Java : WorldKind::Bedrock;
}

WorldFiles::~WorldFiles() = default;

// For archives only, since zip_ is used without a check.
std::optional<size_t> WorldFiles::EntryOf(const std::string& path) const {
    return zip_->Find(root_ + path);
}

bool WorldFiles::Has(const std::string& path) const {
    if (zip_) return EntryOf(path).has_value();
    std::error_code error;
    return fs::is_regular_file(folder_ / path, error);
}

// The size limit applies to the whole file, even when only a prefix is wanted: the bytes are read
// first and cut afterwards.
std::vector<uint8_t> WorldFiles::Read(const std::string& path, size_t maxSize, size_t prefix) const {
    std::vector<uint8_t> bytes;
    if (zip_) {
        const std::optional<size_t> entry = EntryOf(path);
        if (!entry) throw formats::FormatError("the world has no " + path);
        bytes = zip_->Read(*entry, maxSize);
    } else {
        bytes = formats::ReadFile(folder_ / path, maxSize);
    }
    if (bytes.size() > prefix) bytes.resize(prefix);
    return bytes;
}

// Called only for archives. It points folder_ at the scratch folder, which for a world folder
// would replace the world's own path.
const fs::path& WorldFiles::Unpacked() {
    if (!unpacked_) {
        unpacked_.emplace(fs::temp_directory_path(), "worldimport");
        folder_ = unpacked_->Path();
    }
    return folder_;
}

fs::path WorldFiles::Local(const std::string& path) {
    if (!zip_) return folder_ / path;
    const fs::path file = Unpacked() / path;
    std::error_code error;
    // A file unpacked by an earlier call is used again, so asking twice costs one extraction.
    if (fs::exists(file, error)) return file;
    const std::optional<size_t> entry = EntryOf(path);
    if (!entry) throw formats::FormatError("the world has no " + path);
    // The archive path may have folders of its own, such as "region/", which must exist before the
    // file is written.
    fs::create_directories(file.parent_path(), error);
    if (error)
        throw formats::IOError("cannot create " + file.parent_path().string() + ": " + error.message());
    zip_->Extract(*entry, file, kMaxWorldFileSize);
    return file;
}

fs::path WorldFiles::LocalFolder(const std::string& path) {
    if (!zip_) return folder_ / path;
    const std::string prefix = root_ + path + "/";
    // Unpacks only what lies directly in the folder: "db/CURRENT" is taken and "db/lost/x" is not.
    // The root is cut off the name because Local puts it back when it looks up the entry.
    for (const formats::ZipReader::Entry& entry : zip_->Entries())
        if (!entry.folder && entry.name.rfind(prefix, 0) == 0 &&
            entry.name.find('/', prefix.size()) == std::string::npos)
            Local(entry.name.substr(root_.size()));
    return Unpacked() / path;
}

}  // namespace importing
