// `cubeharbor export <format> <creation-folder> [-o PATH]`: writes the creation in one of the formats of
// the table the app's export buttons use, opened the way the app opens it, so the command line writes
// exactly what the buttons write.
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "app/exports/ExportFormats.h"
#include "app/headless/OpenedCreation.h"
#include "formats/Errors.h"
#include "main/CommandRegistry.h"
#include "main/OutputPaths.h"
#include "storage/CreationFile.h"
#include "storage/Database.h"

namespace {

namespace fs = std::filesystem;

std::string FormatNames() {
    std::string list;
    for (const std::string& name : app::ExportFormatNames()) list += (list.empty() ? "" : " | ") + name;
    return list;
}

// The stored preview becomes a Bedrock world's icon, as when the main menu exports. Whatever is there is
// offered; the export takes only a real picture and warns about anything else.
std::optional<std::string> StoredPreview(const fs::path& folder) {
    std::optional<std::string> icon = Database::GetPreviewFilePath(folder.string(), true);
    std::error_code error;
    if (icon && !fs::exists(fs::symlink_status(*icon, error))) icon.reset();
    return icon;
}

// A package holds the folder's files as they are, so its cells are not opened; it is refused by the
// rules any opening follows: a creation file whose document reads, a build size the editor opens, metadata
// that reads (the kinds inside are the unpacking side's to check, as for any package).
void RequireOpenable(const fs::path& folder) {
    const std::string file = Database::GetBrixmoldFilePath(folder.string(), true);
    const std::optional<Vector3i> size = Database::LoadBrixmoldSizeFromAbsolutePath(folder.string());
    if (!size) throw formats::IOError("no creation file " + file);
    storage::RequireOpenableBuildSize(file, size->x);
    Database::LoadMetaData(folder.string(), true);
}

fs::path Write(const app::ExportFormat& format, const fs::path& folder, const fs::path& output) {
    if (format.packsWholeFolder) {
        RequireOpenable(folder);
        return format.Write(app::ExportSource{nullptr, folder, std::nullopt, std::nullopt}, output);
    }
    // Only a creation the editor can open is exported: this also names the problem.
    const app::OpenedCreation creation(folder, format.readsMeshes ? app::OpenedCreation::Meshes::OnDemand
                                                                  : app::OpenedCreation::Meshes::Skip);
    const app::ExportSource source{&creation.editor(), folder, StoredPreview(folder), std::nullopt};
    return format.Write(source, output);
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {"-o"});
    if (a.positional.size() != 2) throw cli::UsageError("export needs a format and a creation folder");
    const app::ExportFormat* format = app::FindExportFormat(a.positional[0]);
    if (!format)
        throw cli::UsageError("unknown export format \"" + a.positional[0] + "\" (one of: " + FormatNames() +
                              ")");
    const fs::path folder = a.positional[1];
    const fs::path output =
        cli::OutputPath(a, [&] { return cli::DefaultFileName(folder, std::string(format->suffix)); });
    cli::RefuseOutputInsideCreation(output, folder, format->packsWholeFolder);
    const fs::path written = Write(*format, folder, output);
    // Standard output carries the export itself when it is the destination. Otherwise it says what was
    // written: the file, or the folder of a set of files.
    if (!cli::IsStandardOutput(output)) std::cout << written.string() << "\n";
    return 0;
}

// Initialising this constant is what registers the command; its value is not read here.
const bool registered = cli::RegisterCommand(
    {"export", "export <format> <creation-folder> [-o PATH]   write the creation in a file format", Run});

}  // namespace
