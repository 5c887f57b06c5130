#pragma once
// Unpacking a Java world archive (the "javaworld" export: one world folder zipped) into the Minecraft
// Java Edition saves folder of a desktop user, where the game lists it with the user's own worlds.
//
// Care: the saves folder holds the user's worlds, and nothing there may be followed or replaced. The
// archive is unpacked into a fresh private folder of our own inside it (whose entries are checked to stay
// inside it, links refused), and that folder is renamed to the world's name only where nothing exists
// under that name, not even a dangling link; a world of the same name gets " (2)", " (3)", ... as the
// game's own copies do. A failure part way removes the private folder and leaves the saves as they were.
#include <filesystem>
#include <optional>
#include <string>

namespace storage {

// The name of the user this process runs as. Throws formats::IOError when the system cannot tell.
std::string CurrentUserName();

// Unpacks into the saves folder `saves`; returns the new world's folder. Throws formats::FormatError for
// an archive that is not one world folder, and formats::IOError when unpacking fails.
std::filesystem::path UnpackWorldInto(const std::filesystem::path& worldArchive,
                                      const std::filesystem::path& saves);

// The same into the user's saves folder; none when the user has none (no Java Edition on this desktop, or
// a platform without one).
std::optional<std::filesystem::path> UnpackIntoJavaSaves(const std::filesystem::path& worldArchive,
                                                         const std::string& user);

}  // namespace storage
