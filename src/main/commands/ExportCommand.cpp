// `cubeharbor export <format> <creation-folder> [-o PATH]`: runs a registered export format.
#include <iostream>

#include "main/CommandRegistry.h"

namespace {

std::string FormatNames() {
    std::string names;
    for (auto& [name, format] : cli::ExportFormats()) names += (names.empty() ? "" : " | ") + name;
    return names;
}

int Run(const std::vector<std::string>& args) {
    const cli::Arguments a = cli::ParseArguments(args, {"-o"});
    if (a.positional.size() != 2) throw cli::UsageError("export needs a format and a creation folder");
    auto it = cli::ExportFormats().find(a.positional[0]);
    if (it == cli::ExportFormats().end())
        throw cli::UsageError("unknown export format \"" + a.positional[0] + "\" (one of: " + FormatNames() +
                              ")");
    // "creation/" names the same folder as "creation".
    const std::filesystem::path folder = std::filesystem::path(a.positional[1]).lexically_normal();
    const std::filesystem::path folderName =
        folder.has_filename() ? folder.filename() : folder.parent_path().filename();
    std::filesystem::path output = a.Get("-o");
    if (output.empty())
        output = it->second.defaultFileName ? it->second.defaultFileName(folder)
                                            : folderName.string() + it->second.extension;
    it->second.run(folder, output);
    std::cout << output.string() << "\n";
    return 0;
}

const bool registered = cli::RegisterCommand(
    {"export", "export <format> <creation-folder> [-o PATH]   write the creation in a file format", Run});

}  // namespace
