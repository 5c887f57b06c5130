// Every command reads a creation folder through the editor's one loader: each reports and exports the
// cells of the block grid (entries outside it, at any position, are dropped everywhere), and each refuses
// the same build sizes.
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

// The same creation folder is given to one command after another, and the answers must agree:
// first on which cells count, then on which build sizes are refused. The helper puts the
// executable's path in front of the arguments and runs it without a display. It takes the list by
// value, so the caller's list stays as it was.
RunResult Cubeharbor(std::vector<std::string> args) {
    args.insert(args.begin(), CubeharborExecutable().string());
    return RunWithoutDisplay(args);
}

// Empty lines are left out of the count, so a blank line at the end of a file does not change the
// result.
size_t Lines(const fs::path& file) {
    std::istringstream text(ReadText(file));
    size_t count = 0;
    for (std::string line; std::getline(text, line);) count += !line.empty();
    return count;
}

TEST(CommandLoader, EveryCommandSeesOnlyTheCellsOfTheGrid) {
    TempFolder dir;
    // Three cells of an 8-cell grid; the lava entries lie outside it, some at the ends of the integer
    // range where arithmetic on them would overflow.
    const fs::path creation = WriteCreationFolder(dir / "stray",
                                                  {{ColorCode::Stone, 0, 0, 0},
                                                   {ColorCode::Stone, 7, 7, 7},
                                                   {ColorCode::Glass, 3, 1, 4},
                                                   {ColorCode::Lava, 8, 0, 0},
                                                   {ColorCode::Lava, -1, 0, 0},
                                                   {ColorCode::Lava, INT_MAX, 0, INT_MIN},
                                                   {ColorCode::Lava, INT_MIN, INT_MAX, 3}},
                                                  8);
    const RunResult info = Cubeharbor({"info", creation.string()});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const nlohmann::json described = nlohmann::json::parse(info.out);
    // Seven entries are stored, and four lie outside 0 to 7 on some axis; x = 8 is the first
    // position past the end. That leaves three, and no Lava may appear among the kinds.
    EXPECT_EQ(described["blocks"], 3);
    EXPECT_EQ(described["kinds"], nlohmann::json::parse(R"({"Stone": 2, "Glass": 1})"));
    EXPECT_EQ(described["size"], nlohmann::json::parse("[8, 8, 8]"));

    for (const char* format :
         {"stl", "stl-print", "obj", "ply", "nbt", "mcfunction", "mcworld", "mcharbor"}) {
        SCOPED_TRACE(format);
        const fs::path output = dir / (std::string("out.") + format);
        const RunResult run = Cubeharbor({"export", format, creation.string(), "-o", output.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(fs::is_regular_file(output));
    }
    // No two of the three cells are neighbours, so no command can cover two of them as one run.
    EXPECT_EQ(Lines(dir / "out.mcfunction"), 3u) << "one command a cell of the grid";
    const RunResult render = Cubeharbor({"render", creation.string(), "-o", (dir / "out.png").string()});
    EXPECT_EQ(render.exitCode, 0) << render.err;
}

TEST(CommandLoader, EveryCommandRefusesTheSameBuildSizes) {
    TempFolder dir;
    const std::vector<std::vector<std::string>> commands = {{"info"},
                                                            {"export", "stl"},
                                                            {"export", "nbt"},
                                                            {"export", "mcfunction"},
                                                            {"export", "mcworld"},
                                                            {"export", "mcharbor"},
                                                            {"render"}};
    // The block at the origin is the same each time, so only the stored size can cause the
    // refusal, and the message must repeat that size.
    for (const int size : {0, 257, 100000}) {
        const fs::path creation =
            WriteCreationFolder(dir / ("size " + std::to_string(size)), {{ColorCode::Stone, 0, 0, 0}}, size);
        // The arguments are copied because the steps below extend them, while the command list is
        // used again for the next size.
        for (std::vector<std::string> args : commands) {
            // The label is taken before the folder is appended, while the last argument is still
            // the format or the command's name.
            SCOPED_TRACE(args.back() + " of size " + std::to_string(size));
            args.push_back(creation.string());
            // A picture's name must say its format.
            const fs::path out = dir / (args.front() == "render" ? "out.png" : "out");
            args.insert(args.end(), {"-o", out.string()});
            // The info command is run without an output, so the pair just added is cut off again:
            // {"info", folder, "-o", out} becomes {"info", folder}. This relies on the folder
            // being its second argument.
            if (args.front() == "info") args.resize(2);
            ExpectOneErrorLine(Cubeharbor(args), "build size " + std::to_string(size));
            EXPECT_FALSE(fs::exists(out));
        }
    }
}

}  // namespace
}  // namespace app::test
