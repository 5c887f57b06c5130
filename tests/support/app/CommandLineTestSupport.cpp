/*
 * Runs the built executable with given arguments and no display variables, either to its end or in
 * the background, and makes small creations for it to work on.
 */
#include "CommandLineTestSupport.h"

#include <sys/stat.h>

#include "storage/Database.h"
#include "storage/MetaDataXml.h"

namespace cli::test {
namespace {

std::vector<std::string> Argv(const std::vector<std::string>& args) {
    // The program's path comes first as argv[0], so callers pass only the arguments.
    std::vector<std::string> argv = {CubeharborExecutable().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace

RunResult Cubeharbor(const std::vector<std::string>& args, RunOptions options) {
    return RunProgram(Argv(args), options.WithoutVariable("DISPLAY").WithoutVariable("WAYLAND_DISPLAY"));
}

std::unique_ptr<StartedProgram> StartCubeharbor(const std::vector<std::string>& args, RunOptions options) {
    return std::make_unique<StartedProgram>(
        Argv(args), options.WithoutVariable("DISPLAY").WithoutVariable("WAYLAND_DISPLAY"));
}

fs::path MakeCreation(const fs::path& folder, const std::optional<std::string>& name) {
    const std::vector<PositionBlock> blocks = {{ColorCode::Stone, 1, 0, 1}, {ColorCode::Stone, 2, 0, 1}};
    return WriteCreationFolder(folder, blocks, 8, name);
}

unsigned Umask() {
    // umask can only be read by setting it, so the old mask is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace cli::test
