/*
 * Runs external tools through the shell and locates the build's files, so that tests can compare
 * an exported world with the blocks they expect. Archives are unpacked first, then JudgeWorld
 * writes the expectation lines to a file and passes it with the world folder to a node script.
 * Both steps go through RunCommand with quoted paths. The ExportTest fixture sets the engine's
 * global asset root and cache path before a test and clears them afterwards.
 */
#include "BedrockTest.h"

#include <stdlib.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/Assets.h"
#include "engine/Paths.h"
#include "model/Palette.h"

namespace bedrock_test {

namespace fs = std::filesystem;

// mkdtemp replaces the X's inside the string's own buffer, so `pattern` holds the real path only
// after the call.
TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cubeharbor-bedrock-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

// The error_code overload keeps a failed removal from throwing, which would end the process in a
// destructor.
TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// An exit code of -1 means that the shell could not be started or was ended by a signal. A program
// the shell cannot find gives 127 instead.
CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> chunk;
    size_t read;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        result.output.append(chunk.data(), read);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A single quote closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
std::string ShellQuote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path BuildBinFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

fs::path BuiltAssetRoot() {
    return BuildBinFolder() / "assets";
}

// The halving drops the remainder and z runs backwards: cell (4, 0, 2) at size 5 gives (-15, 68,
// 115).
WorldPosition WorldPositionOf(const Vector3i& p, int size) {
    return {p.x - size / 2 - 17, p.y + 68, size - p.z + 112};
}

CommandResult JudgeWorld(const fs::path& worldFolder, const std::vector<std::string>& expectations) {
    const fs::path list = worldFolder.parent_path() / (worldFolder.filename().string() + ".expected");
    {
        // The inner scope closes the file, so its lines are on disk before node reads them.
        std::ofstream out(list);
        for (const std::string& line : expectations) out << line << "\n";
    }
    const std::string judge = CUBEHARBOR_SOURCE_DIR "/tests/judges/mcworld-blocks.mjs";
    return RunCommand("node " + ShellQuote(judge) + " check " + ShellQuote(worldFolder.string()) + " " +
                      ShellQuote(list.string()));
}

std::string ExpectBlock(const WorldPosition& at, ColorCode kind) {
    const MinecraftBlockType& type = Palette::Instance()->GetMinecraftBlockType(kind);
    return "block " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z) + " " +
           std::to_string(type.PocketEditionID) + " " + std::to_string(type.PocketEditionData);
}

std::string ExpectAir(const WorldPosition& at) {
    return "block " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z) + " 0 0";
}

void Unzip(const fs::path& archive, const fs::path& folder) {
    const CommandResult result =
        RunCommand("unzip -q -o " + ShellQuote(archive.string()) + " -d " + ShellQuote(folder.string()));
    // This ASSERT returns from Unzip only; the calling test carries on with a failure recorded.
    ASSERT_EQ(result.exitCode, 0) << "unzip failed on " << archive;
}

void ExportTest::SetUp() {
    ASSERT_TRUE(fs::exists(BuiltAssetRoot() / "InfiniteWorld" / "level.dat"))
        << "the template world is not built: build the `assets` target first (" << BuiltAssetRoot() << ")";
    engine::Assets::SetRoot(BuiltAssetRoot());
    engine::Paths::SetTemporaryCachePath(Cache());
}

void ExportTest::TearDown() {
    engine::Assets::SetRoot({});
    engine::Paths::SetTemporaryCachePath({});
}

}  // namespace bedrock_test
