/*
 * Checks that a zipped world is one folder with a level.dat, unpacks it into a scratch folder
 * inside the saves folder, then publishes that under a free name. UnpackIntoJavaSaves finds the
 * user's saves folder and leaves the work to UnpackWorldInto. The layout is checked before the
 * scratch folder is made, so an archive of the wrong shape leaves the saves untouched, and the
 * final name is chosen after the last entry is extracted.
 */
#include "storage/JavaWorldInstall.h"

#include <pwd.h>
#include <unistd.h>

#include <system_error>

#include "engine/Log.h"
#include "formats/Errors.h"
#include "formats/Scratch.h"
#include "formats/ZipReader.h"
#include "storage/Database.h"
#include "storage/FolderNames.h"

namespace storage {

namespace {

namespace fs = std::filesystem;

// What one entry of a world may be: a region file of a thousand chunks of at most a MiB each.
constexpr uint64_t kMaxEntrySize = uint64_t{1} << 30;

// The one folder every entry lies in.
std::string WorldFolderOf(const formats::ZipReader& archive) {
    std::string folder;
    for (const formats::ZipReader::Entry& entry : archive.Entries()) {
        // "World/region/r.0.0.mca" gives "World"; a name without '/' is its own top, which only a
        // folder entry may be.
        const std::string top = entry.name.substr(0, entry.name.find('/'));
        if (entry.name == top && !entry.folder)
            throw formats::FormatError("the world archive holds a file outside its world folder: " +
                                       entry.name);
        if (folder.empty()) folder = top;
        if (top != folder) throw formats::FormatError("the world archive holds more than one folder");
    }
    // An archive without entries leaves `folder` empty. The name check follows because this name,
    // read from the archive, becomes part of a path in the saves folder.
    if (folder.empty() || !archive.Find(folder + "/level.dat"))
        throw formats::FormatError("the world archive holds no world folder with a level.dat");
    ValidateFolderName(folder, "world name");
    return folder;
}

// The world's name, or it with " (n)" for the first n under which nothing exists.
fs::path FreeName(const fs::path& saves, const std::string& name) {
    std::error_code error;
    fs::path candidate = saves / name;
    // With "World" and "World (2)" taken, n reaches 3 and "World (3)" is returned. symlink_status
    // looks at a link itself, so a dangling one counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(candidate, error)); ++n)
        candidate = saves / (name + " (" + std::to_string(n) + ")");
    return candidate;
}

}  // namespace

std::string CurrentUserName() {
    // getpwuid points into storage that a later call may overwrite, so the name is returned as a
    // copy.
    const passwd* entry = ::getpwuid(::geteuid());
    if (!entry || !entry->pw_name || !*entry->pw_name)
        throw formats::IOError("cannot tell who the current user is");
    return entry->pw_name;
}

fs::path UnpackWorldInto(const fs::path& worldArchive, const fs::path& saves) {
    const formats::ZipReader archive(worldArchive);
    const std::string folder = WorldFolderOf(archive);
    std::error_code error;
    formats::ScratchFolder unpacked(saves, "javaworld");
    for (size_t i = 0; i < archive.Entries().size(); ++i) {
        const formats::ZipReader::Entry& entry = archive.Entries()[i];
        // Drops the world's own folder: "World/region/r.0.0.mca" becomes "region/r.0.0.mca", so
        // the scratch folder itself can take the world's name.
        const fs::path inside = unpacked.Path() / fs::path(entry.name).lexically_relative(folder);
        fs::create_directories(entry.folder ? inside : inside.parent_path(), error);
        if (error) throw formats::IOError("cannot create " + inside.string() + ": " + error.message());
        if (!entry.folder) archive.Extract(i, inside, kMaxEntrySize);
    }
    const fs::path destination = FreeName(saves, folder);
    unpacked.Publish(destination);
    engine::Log::Info("Unpacked the Java world into " + destination.string());
    return destination;
}

std::optional<fs::path> UnpackIntoJavaSaves(const fs::path& worldArchive, const std::string& user) {
    const std::optional<std::string> saves = Database::MinecraftSavesFolder(user);
    std::error_code error;
    if (!saves || !fs::is_directory(*saves, error)) return std::nullopt;
    return UnpackWorldInto(worldArchive, *saves);
}

}  // namespace storage
