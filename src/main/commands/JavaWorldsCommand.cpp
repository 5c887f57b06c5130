// `cubeharbor java-worlds <creation-folder> [--user NAME] [--world]`: the creation's structure file copied
// into every Minecraft Java Edition world of a desktop user (the current one unless named), where a
// structure block loads it by the creation's name; with --world the creation as a Java world of its own
// (the javaworld export) unpacked into the user's saves instead, where the game lists it.
#include <filesystem>
#include <iostream>

#include "app/headless/OpenedCreation.h"
#include "editing/Editor.h"
#include "engine/Log.h"
#include "formats/Errors.h"
#include "formats/Scratch.h"
#include "main/CommandRegistry.h"
#include "storage/Database.h"
#include "storage/JavaWorldInstall.h"

namespace {

namespace fs = std::filesystem;

std::string CurrentUser() {
    try {
        return storage::CurrentUserName();
    } catch (const formats::IOError& error) {
        throw formats::IOError(std::string(error.what()) + "; name one with --user");
    }
}

std::string NoSaves(const std::optional<std::string>& saves, const std::string& user) {
    return (saves ? " in " + *saves : "") + " for user " + user;
}

int CopyStructure(Editor& editor, const std::string& user) {
    if (!editor.MetaData.name || editor.MetaData.name->empty())
        throw formats::FormatError("the creation has no name for its structure file");
    const std::optional<std::string> saves = Database::MinecraftSavesFolder(user);
    const Database::WorldCopies copies = editor.ExportToStructuresFolder(user);
    // A world left out is said on standard error, and the others are written all the same.
    for (const std::string& skipped : copies.skipped)
        std::cerr << "cubeharbor java-worlds: skipped " << skipped << "\n";
    if (copies.written.empty())
        throw formats::IOError("no Minecraft Java Edition worlds" + NoSaves(saves, user) +
                               (copies.skipped.empty() ? "" : " that could be written"));
    for (const std::string& copy : copies.written) std::cout << copy << "\n";
    return 0;
}

int InstallWorld(const Editor& editor, const std::string& user, const fs::path& folder) {
    const std::optional<std::string> saves = Database::MinecraftSavesFolder(user);
    std::error_code error;
    if (!saves || !fs::is_directory(*saves, error))
        throw formats::IOError("no Minecraft Java Edition saves folder" + NoSaves(saves, user));
    const formats::ScratchFolder scratch(fs::temp_directory_path(), "javaworld");
    const fs::path archive = scratch.Path() / "world.zip";
    // The stored preview, when there is one, is the world's icon.
    std::optional<std::string> icon = Database::GetPreviewFilePath(folder.string(), true);
    if (!fs::exists(fs::symlink_status(*icon, error))) icon.reset();
    editor.ExportJavaWorldTo(archive, icon);
    std::cout << storage::UnpackWorldInto(archive, *saves).string() << "\n";
    return 0;
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {"--user"}, {"--world"});
    if (a.positional.size() != 1) throw cli::UsageError("java-worlds needs one creation folder");
    const std::string user = a.Has("--user") ? a.Get("--user") : CurrentUser();
    if (user.empty()) throw cli::UsageError("--user needs a name");

    // Standard error is for the one line a failure prints.
    engine::Log::SetQuiet(true);
    app::OpenedCreation creation(a.positional[0], app::OpenedCreation::Meshes::Skip);
    return a.Has("--world") ? InstallWorld(creation.editor(), user, a.positional[0])
                            : CopyStructure(creation.editor(), user);
}

const bool registered =
    cli::RegisterCommand({"java-worlds",
                          "java-worlds <creation-folder> [--user NAME] [--world]   copy the structure into "
                          "the user's Java Edition "
                          "worlds, or with --world add the creation as a world of its own",
                          Run});

}  // namespace
