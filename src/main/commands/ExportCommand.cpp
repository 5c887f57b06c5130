// `cubeharbor export <format> <creation-folder> [-o PATH]`: runs a registered export format.
#include <iostream>

#include "main/CommandRegistry.h"
#include "main/OutputPaths.h"

namespace {

std::string FormatNames() {
    std::string names;
    // The separator goes in front of each name but the first, so two formats "nbt" and "obj" read
    // "nbt | obj".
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
    const cli::ExportFormat& format = it->second;
    const std::filesystem::path folder = a.positional[1];
    // The default name is handed over as a callback that joins the folder with the format's
    // suffix, which is why "stl-print" can use "-print.stl" and not overwrite the plain STL.
    const std::filesystem::path output =
        cli::OutputPath(a, [&] { return cli::DefaultFileName(folder, format.suffix); });
    // This has to come before the format runs, since afterwards the output may already sit among
    // the files being packed.
    cli::RefuseOutputInsideCreation(output, folder, format.packsWholeFolder);
    format.run(folder, output);
    // Standard output carries the export itself when it is the destination.
    if (!cli::IsStandardOutput(output)) std::cout << output.string() << "\n";
    return 0;
}

// Initialising this constant is what registers the command; its value is not read here.
const bool registered = cli::RegisterCommand(
    {"export", "export <format> <creation-folder> [-o PATH]   write the creation in a file format", Run});

}  // namespace
