// Exports killed at every moment (the calls that change names under the destination's folder, counted
// by the kill library): the destination is at every moment the earlier export whole or the new one whole,
// a single file or a set of files alike, and the next export into the folder sweeps whatever the kill
// left there.
#include <gtest/gtest.h>

#include <map>

#include "support/KillAt.h"
#include "support/app/CommandLineTestSupport.h"

namespace cli::test {
namespace {

// Every file below `folder` with its bytes, by relative path.
using Tree = std::map<std::string, std::vector<uint8_t>>;
Tree ReadTree(const fs::path& folder) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            tree[entry.path().lexically_relative(folder).string()] = ReadBytes(entry.path());
    return tree;
}

// A checkerboard of glass and `kind`, on the cells whose coordinates add up to an odd or an even number.
fs::path MakeMixed(const fs::path& folder, ColorCode kind, int size, int parity) {
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            for (int z = 0; z < size; ++z)
                if ((x + y + z) % 2 == parity) blocks.push_back({(x % 3) ? kind : ColorCode::Glass, x, y, z});
    return WriteCreationFolder(folder, blocks, size, "Castle");
}

struct KillCase {
    const char* format;
    const char* file;
    int size;  // 60: tiles; 64: a function in parts
};

const KillCase kCases[] = {
    {"obj", "Castle.obj", 12},
    {"ply", "Castle.ply", 12},
    {"stl", "Castle.stl", 12},
    {"nbt", "Castle.nbt", 60},
    {"mcfunction", "Castle.mcfunction", 64},
};

class KilledExport : public ::testing::TestWithParam<KillCase> {
  protected:
    RunResult Export(const fs::path& creation, RunOptions options = {}) const {
        return Cubeharbor(
            {"export", GetParam().format, creation.string(), "-o", (out_ / GetParam().file).string()},
            std::move(options));
    }
    // out_ emptied and given the earlier export, of the creation in stone.
    void StartWithEarlierExport() {
        fs::remove_all(out_);
        fs::create_directories(out_);
        const RunResult r = Export(earlier_);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    TempFolder dir_;
    const fs::path out_ = dir_ / "out";
    const fs::path earlier_ = MakeMixed(dir_ / "stone", ColorCode::Stone, GetParam().size, 0);
    const fs::path later_ = MakeMixed(dir_ / "dirt", ColorCode::Dirt, GetParam().size, 1);
};

TEST_P(KilledExport, AtEveryMomentTheDestinationIsTheEarlierOrTheLaterExportWhole) {
    StartWithEarlierExport();
    const Tree before = ReadTree(out_);
    const fs::path trace = dir_ / "moments.txt";
    ASSERT_EQ(Export(later_, TracingMoments({}, out_, trace)).exitCode, 0);
    const Tree after = ReadTree(out_);
    ASSERT_NE(before, after);
    const std::vector<std::string> moments = ReadKillMoments(trace);
    ASSERT_FALSE(moments.empty());

    for (size_t at = 1; at <= moments.size(); ++at) {
        SCOPED_TRACE("killed before " + moments[at - 1]);
        StartWithEarlierExport();
        const RunResult killed = Export(later_, KilledAt({}, "any", static_cast<long>(at), out_));
        ASSERT_TRUE(WasKilled(killed)) << killed.err;
        const Tree left = ReadTree(out_);
        // Scratch names aside, which the next writer sweeps.
        Tree seen;
        for (const auto& [path, bytes] : left)
            if (path.find(".cubeharbor-") == std::string::npos) seen[path] = bytes;
        EXPECT_TRUE(seen == before || seen == after) << "a mix of the earlier and the later export";
        ASSERT_EQ(Export(later_).exitCode, 0);
        EXPECT_EQ(ReadTree(out_), after) << "the next export left nothing of the killed one";
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, KilledExport, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.format); });

}  // namespace
}  // namespace cli::test
