// Copying a structure file into the Java Edition worlds of a desktop user, where the game's structure
// blocks find it by name.
#include <filesystem>
#include <system_error>

#if defined(__linux__)
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

#include "engine/Log.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/FolderHandle.h"
#include "storage/Database.h"
#include "storage/FolderNames.h"

namespace Database {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
constexpr const char* kPlatform = "windows";
#elif defined(__APPLE__)
constexpr const char* kPlatform = "mac";
#else
constexpr const char* kPlatform = "linux";
#endif

#if defined(__linux__)
// The home folder the system's user database gives, which need not be "/home/" + user.
std::optional<std::string> HomeFolder(const std::string& user) {
    // sysconf gives -1 when it knows no limit, and the buffer then starts at 16384 bytes; ERANGE
    // means it is too small, so it doubles to 32768 and so on.
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(bufferSize > 0 ? static_cast<size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwnam_r(user.c_str(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    // An unknown user leaves `found` null without an error code. pw_dir points into `buffer`, so
    // the path must be copied out before returning.
    if (!found || !found->pw_dir || !*found->pw_dir) return std::nullopt;
    return std::string(found->pw_dir);
}
#endif

}  // namespace

// Names the folder without checking that it exists; CopyToMinecraftServer tests that itself. The
// user name becomes a path part on Windows and macOS, so it has to pass as a plain name first.
std::optional<std::string> MinecraftSavesFolder(const std::string& user) {
    storage::ValidateFolderName(user, "user name");
#if defined(_WIN32)
    return "C:/Users/" + user + "/AppData/Roaming/.minecraft/saves";
#elif defined(__APPLE__)
    return "/Users/" + user + "/Library/Application Support/minecraft/saves";
#elif defined(__linux__)
    const std::optional<std::string> home = HomeFolder(user);
    if (!home) return std::nullopt;
    return *home + "/.minecraft/saves";
#else
    return std::nullopt;
#endif
}

// Writes the structure files into the "structures" folder of each world folder it can open. A user
// without a saves folder gets an empty result, not an error.
WorldCopies CopyToMinecraftServer(std::span<const std::string> structureFiles, const std::string& user) {
    WorldCopies copies;
    const std::optional<std::string> saves = MinecraftSavesFolder(user);
    std::error_code error;
    if (!saves || !fs::is_directory(*saves, error)) {
        engine::Log::Info("no Minecraft saves folder for user " + user);
        return copies;
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // The sources are read before a world is touched: an exception from ReadFile leaves from here,
    // outside the per-world try, with nothing written. The worlds then share the same bytes.
    for (const std::string& file : structureFiles)
        files.emplace_back(fs::path(file).filename().string(), formats::ReadFile(file));
    // Everything below the saves folder is reached by name from an open folder, never through a link.
    const formats::FolderHandle savesFolder = formats::FolderHandle::Open(*saves);
    for (const std::string& world : savesFolder.Names()) {
        const formats::FolderHandle::Kind kind = savesFolder.KindOf(world);
        // Links are recorded so that the caller can report them, while plain files are passed over
        // silently.
        if (kind == formats::FolderHandle::Kind::Link) {
            copies.skipped.push_back(world + ": a symbolic link, not followed");
            continue;
        }
        if (kind != formats::FolderHandle::Kind::Folder) continue;  // options.txt and the like
        try {
            const formats::FolderHandle structures =
                savesFolder.OpenFolder(world, false).OpenFolder("structures", true);
            for (const auto& [name, bytes] : files) {
                structures.WriteFile(name, bytes);
                copies.written.push_back((structures.Path() / name).string());
            }
            engine::Log::Info(std::string("Copied nbt file to structure folder (") + kPlatform + ")");
        } catch (const formats::IOError& failure) {
            // One world's IOError does not stop the others. Files written before it stay in
            // `written`: if the second of two fails, the first copy is listed there and the world
            // in `skipped` as well.
            copies.skipped.push_back(world + ": " + failure.what());
        }
    }
    for (const std::string& skipped : copies.skipped) engine::Log::Warning("skipped the world " + skipped);
    return copies;
}

}  // namespace Database
