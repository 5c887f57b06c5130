// `cubeharbor java-worlds <creation-folder> [--user NAME]`: the creation's structure file copied into
// every Minecraft Java Edition world of a desktop user (the current one unless named), where a structure
// block loads it by the creation's name.
#include <pwd.h>
#include <unistd.h>

#include <iostream>

#include "app/headless/OpenedCreation.h"
#include "editing/Editor.h"
#include "engine/Log.h"
#include "formats/Errors.h"
#include "main/CommandRegistry.h"
#include "storage/Database.h"

namespace {

std::string CurrentUser() {
    const passwd* entry = ::getpwuid(::geteuid());
    if (!entry || !entry->pw_name)
        throw formats::IOError("cannot tell who the current user is; name one with --user");
    return entry->pw_name;
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {"--user"});
    if (a.positional.size() != 1) throw cli::UsageError("java-worlds needs one creation folder");
    const std::string user = a.Has("--user") ? a.Get("--user") : CurrentUser();
    if (user.empty()) throw cli::UsageError("--user needs a name");

    // Standard error is for the one line a failure prints.
    engine::Log::SetQuiet(true);
    app::OpenedCreation creation(a.positional[0], app::OpenedCreation::Meshes::Skip);
    Editor& editor = creation.editor();
    if (!editor.MetaData.name || editor.MetaData.name->empty())
        throw formats::FormatError("the creation has no name for its structure file");
    const std::optional<std::string> saves = Database::MinecraftSavesFolder(user);
    const Database::WorldCopies copies = editor.ExportToStructuresFolder(user);
    // A world left out is said on standard error, and the others are written all the same.
    for (const std::string& skipped : copies.skipped)
        std::cerr << "cubeharbor java-worlds: skipped " << skipped << "\n";
    if (copies.written.empty())
        throw formats::IOError("no Minecraft Java Edition worlds" + (saves ? " in " + *saves : "") +
                               " for user " + user +
                               (copies.skipped.empty() ? "" : " that could be written"));
    for (const std::string& copy : copies.written) std::cout << copy << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"java-worlds",
     "java-worlds <creation-folder> [--user NAME]   copy the structure into the user's Java Edition worlds",
     Run});

}  // namespace
