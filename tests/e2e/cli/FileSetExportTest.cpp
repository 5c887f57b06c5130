// Exports that need several files (a structure wider than a structure block loads, in tiles; a function
// past the command-chain limit, in parts): the set goes whole into a folder named after the file, the
// command prints that folder, and streams and devices, which cannot take a set, are refused with one line.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>

#include "support/app/CommandLineTestSupport.h"

namespace cli::test {
namespace {

// A 60-cell creation, wider than a structure block's 48: three tiles.
fs::path MakeWideCreation(const fs::path& folder, ColorCode kind) {
    return WriteCreationFolder(folder, {{kind, 0, 0, 0}, {kind, 0, 50, 49}, {kind, 59, 0, 59}}, 60, "Wide");
}

// A checkerboard of 64^3 cells: no two neighbours alike, one command each, past the 65,536 of a chain.
fs::path MakeBusyCreation(const fs::path& folder, ColorCode kind) {
    std::vector<PositionBlock> blocks;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y)
            for (int z = 0; z < 64; ++z)
                if ((x + y + z) % 2 == 0) blocks.push_back({kind, x, y, z});
    return WriteCreationFolder(folder, blocks, 64, "Busy");
}

struct SetCase {
    const char* format;
    const char* file;  // the -o file name the set is named after
    fs::path (*make)(const fs::path&, ColorCode);
    std::vector<std::string> names;  // of the set's files
};

const SetCase kSets[] = {
    {"nbt", "Wide.nbt", MakeWideCreation, {"Wide.txt", "Wide_0_0_0.nbt", "Wide_0_1_1.nbt", "Wide_1_0_1.nbt"}},
    {"mcfunction",
     "Busy.mcfunction",
     MakeBusyCreation,
     {"Busy.mcfunction", "busy_1.mcfunction", "busy_2.mcfunction", "busy_3.mcfunction", "busy_4.mcfunction"}},
};

class FileSetExport : public ::testing::TestWithParam<SetCase> {
  protected:
    void SetUp() override { creation_ = GetParam().make(dir_ / "c", ColorCode::Stone); }
    RunResult Export(const std::string& output) const {
        return Cubeharbor({"export", GetParam().format, creation_.string(), "-o", output});
    }
    TempFolder dir_;
    fs::path creation_;
};

TEST_P(FileSetExport, TheSetGoesIntoAFolderNamedAfterTheFileAndThatFolderIsPrinted) {
    fs::create_directories(dir_ / "out");
    const RunResult r = Export((dir_ / "out" / GetParam().file).string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const fs::path set = dir_ / "out" / fs::path(GetParam().file).stem();
    EXPECT_EQ(r.out, set.string() + "\n") << "what it wrote";
    EXPECT_EQ(ListNames(dir_ / "out"), std::vector<std::string>{set.filename().string()});
    EXPECT_EQ(ListNames(set), GetParam().names);
    // A folder as -o gets the default name inside it, and the set beside that.
    const RunResult intoFolder = Export((dir_ / "out").string() + "/");
    ASSERT_EQ(intoFolder.exitCode, 0) << intoFolder.err;
    EXPECT_EQ(intoFolder.out, set.string() + "\n");
}

TEST_P(FileSetExport, StreamsAndDevicesAreRefusedWithOneLineAndNothingBeside) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe.out").c_str(), 0600), 0) << std::strerror(errno);
    for (const std::string& output :
         {std::string("-"), std::string("/dev/full"), (dir_ / "pipe.out").string()}) {
        SCOPED_TRACE(output);
        const RunResult r = Export(output);
        EXPECT_EQ(r.exitCode, 1);
        ExpectOneErrorLine(r, "several files");
    }
    EXPECT_EQ(ListNames(dir_.Path()), (std::vector<std::string>{"c", "pipe.out"}));
    EXPECT_FALSE(fs::exists("/dev/full_0_0_0.nbt"));
}

TEST_P(FileSetExport, AFolderOfOtherFilesIsNeverReplaced) {
    const fs::path folder = dir_.Path() / fs::path(GetParam().file).stem();
    fs::create_directories(folder);
    WriteText(folder / "notes.txt", "mine");
    const RunResult r = Export((dir_ / GetParam().file).string());
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "notes.txt");
    EXPECT_EQ(ListNames(folder), std::vector<std::string>{"notes.txt"});
}

INSTANTIATE_TEST_SUITE_P(Sets, FileSetExport, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.format); });

}  // namespace
}  // namespace cli::test
