/*
 * Gives the storage tests an isolated store, a way to run programs and some file helpers.
 * ScopedStore redirects the engine's folders into a scratch folder and puts the defaults back
 * before that folder is deleted. Run sends a child's streams to files in a scratch folder of its
 * own and reads them back once the child has ended; JudgeDump builds on it.
 */
#include "StorageTestSupport.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Assets.h"
#include "engine/Paths.h"

namespace storage::test {

TempFolder::TempFolder() {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and path_ is
    // taken only afterwards.
    std::string pattern = (fs::temp_directory_path() / "cubeharbor-storage-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

ScopedStore::ScopedStore() {
    // Only the asset folder is created; the data and cache folders are merely named.
    fs::create_directories(Assets());
    engine::Paths::SetPersistentDataPath(Data());
    engine::Paths::SetTemporaryCachePath(Cache());
    engine::Assets::SetRoot(Assets());
}

ScopedStore::~ScopedStore() {
    // This body runs before the member root_ is destroyed, so the engine no longer points into the
    // folder when it is removed.
    engine::Paths::SetPersistentDataPath({});
    engine::Paths::SetTemporaryCachePath({});
    engine::Assets::SetRoot({});
}

RunResult Run(const std::vector<std::string>& argv, const fs::path& folder) {
    TempFolder streams;
    const fs::path out = streams / "out", err = streams / "err";
    const pid_t child = ::fork();
    // The child leaves only through exec or _exit, so it never returns into the test or runs its
    // exit handlers. Code 126 means the folder or streams could not be set up, 127 that the
    // program could not be started.
    if (child == 0) {
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
        if (!::freopen(out.c_str(), "w", stdout) || !::freopen(err.c_str(), "w", stderr)) ::_exit(126);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    RunResult result;
    // A child ended by a signal has no exit status and is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(out);
    result.err = ReadText(err);
    return result;
}

fs::path CubeharborExecutable() {
    // Two steps up from the test binary: <build>/tests/name gives <build>, and from there
    // bin/cubeharbor.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "cubeharbor";
}

std::string JudgeDump(const fs::path& file) {
    const fs::path script = fs::path(CUBEHARBOR_SOURCE_DIR) / "tests" / "judges" / "nbt-dump.mjs";
    const RunResult result = Run({"node", script.string(), file.string(), "big"});
    EXPECT_EQ(result.exitCode, 0) << "prismarine-nbt could not read " << file << ": " << result.err;
    return result.out;
}

void WriteBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

// A file that cannot be opened reads as an empty string. Run depends on this when the child exits
// before creating its stream files.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ListTree(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::exists(folder)) return files;
    // The iteration order is unspecified, so the paths are sorted below to make comparisons
    // stable.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

Database::CreationContent SampleCreation() {
    // The fractions are exact in binary floating point, so comparing a saved and reloaded creation
    // does not hinge on rounding. Coordinates 0 and 15 touch both ends of the 16-wide size.
    Database::CreationContent creation;
    creation.size = {16, 16, 16};
    creation.activeBlocks = {{ColorCode::GrassBlock, 0, 0, 0},
                             {ColorCode::BlockOfDiamond, 0, 1, 15},
                             {ColorCode::GlazedTerracottaBlack, 15, 2, 3}};
    creation.shapes = {
        {ColorCode::ConcreteRed,
         PolylineShape::Star,
         {{{0.5f, -0.25f, 1.0f}, 0.125f}, {{0.75f, 2.0f, -1.0f}, 0.5f}}},
        {ColorCode::Water, PolylineShape::Heart, {{{0.0f, 0.0f, 0.0f}, 1.0f}}},
    };
    return creation;
}

}  // namespace storage::test
