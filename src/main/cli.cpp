// The `cubeharbor` command line: parses arguments and calls the subsystems through the registered
// commands (commands/). With no arguments it starts the app.
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/exports/ExportFormats.h"
#include "engine/Application.h"
#include "engine/backend/ExecutablePath.h"
#include "main/CommandRegistry.h"
#include "platform/DesktopEntry.h"

// Takes the full argv, program name included, and returns the exit status.
int RunApp(int argc, char** argv);

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: cubeharbor [app options]           start the app\n"
           "       cubeharbor FILE.mcharbor [app options]   open a creation package in the app\n"
           "       cubeharbor --install-desktop-entry   let the desktop open .mcharbor files with the app\n"
           "       cubeharbor --version | --help\n";
    // The table is a map keyed by name, so the commands are listed in alphabetical order.
    for (auto& [name, command] : cli::Commands()) out << "       cubeharbor " << command.usage << "\n";
    out << "Export formats:";
    for (const std::string& name : app::ExportFormatNames()) out << " " << name;
    out << "\nEvery command also takes --verbose (diagnostic lines on standard error).\n"
           "App options:\n"
        << engine::AppOptionsHelp();
}

// Any other argument with two dashes goes to the app, so a mistyped one is reported by the app's
// own option parser. "-h" has a single dash and stays with main.
bool IsAppOption(const std::string& arg) {
    return arg.rfind("--", 0) == 0 && arg != "--version" && arg != "--help" &&
           arg != "--install-desktop-entry";
}

// A creation package handed over by the desktop (`cubeharbor FILE.mcharbor`) opens in the app.
bool IsPackage(const std::string& arg) {
    const std::string extension = ".mcharbor";
    // The size test keeps the subtraction from wrapping around and refuses a bare ".mcharbor": the
    // extension has 9 characters, so "a.mcharbor" with 10 is the shortest name of its kind to
    // pass. Case matters.
    return arg.size() > extension.size() &&
           arg.compare(arg.size() - extension.size(), extension.size(), extension) == 0;
}

int InstallDesktopEntry() {
    const std::filesystem::path self = engine::backend::ExecutablePath();
    // The desktop entry has to name the program to start, so without its path nothing is
    // installed.
    if (self.empty()) {
        std::cerr << "cubeharbor: cannot find the running executable\n";
        return 1;
    }
    for (const std::filesystem::path& file : platform::InstallDesktopEntry(platform::UserShareFolder(), self))
        std::cout << file.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that goes away (`cubeharbor export stl x -o - | head`) is a write error, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The first argument alone decides. "import x.mcharbor" therefore reaches the import command,
    // while "x.mcharbor" by itself opens the app.
    if (args.empty() || IsAppOption(args[0]) || IsPackage(args[0])) return RunApp(argc, argv);
    if (args[0] == "--version" || args[0] == "--help" || args[0] == "-h" ||
        args[0] == "--install-desktop-entry") {
        // These options stand alone: "--version x" prints the usage and ends with status 2 instead
        // of ignoring the x.
        if (args.size() > 1) {
            std::cerr << "cubeharbor " << args[0] << ": takes no arguments, not \"" << args[1] << "\"\n";
            PrintUsage(std::cerr);
            return 2;
        }
        // Installing can fail on the file system, and this branch lies outside the try around the
        // commands, so it turns exceptions into status 1 itself.
        if (args[0] == "--install-desktop-entry") try {
                return InstallDesktopEntry();
            } catch (const std::exception& e) {
                std::cerr << "cubeharbor --install-desktop-entry: " << e.what() << "\n";
                return 1;
            }
        if (args[0] == "--version")
            std::cout << "cubeharbor " << CUBEHARBOR_VERSION << "\n";
        else
            PrintUsage(std::cout);
        return 0;
    }
    auto it = cli::Commands().find(args[0]);
    if (it == cli::Commands().end()) {
        std::cerr << "cubeharbor: unknown command \"" << args[0] << "\"\n";
        PrintUsage(std::cerr);
        return 2;
    }
    try {
        // The command gets what follows its name, so "export stl x" passes "stl" and "x". Its
        // return value becomes the exit status.
        return it->second.run(std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const cli::UsageError& e) {
        // This handler has to come before the one for std::exception, from which UsageError
        // derives; the other way round, wrong usage would end with status 1 and no usage text.
        std::cerr << "cubeharbor " << args[0] << ": " << e.what() << "\n";
        PrintUsage(std::cerr);
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "cubeharbor " << args[0] << ": " << e.what() << "\n";
        return 1;
    }
}
