// Where `cubeharbor export` writes without -o and with -o naming a folder: the creation's name made safe,
// with the format's own suffix, for every format.
#include <gtest/gtest.h>

#include "support/app/CommandLineTestSupport.h"

namespace cli::test {
namespace {

struct FormatCase {
    const char* format;
    const char* suffix;
    bool packsFolder;  // may not write inside the creation folder
};

// Runs each test once for every format in the list below, each time in a fresh temporary folder.
class ExportNames : public ::testing::TestWithParam<FormatCase> {
  protected:
    // The suffix can be more than an extension: "Ship" becomes "Ship-print.stl" for stl-print.
    std::string Named(const std::string& name) const { return name + GetParam().suffix; }
    TempFolder dir;
};

TEST_P(ExportNames, DefaultNameComesFromTheCreationsName) {
    // The folder is called something else than the creation, so a file named after the folder
    // would fail here. '#' and ':' each become '_', while the spaces stay.
    const fs::path creation = MakeCreation(dir / "folder name", "Castle #1: keep");
    fs::create_directories(dir / "work");
    const RunResult r =
        Cubeharbor({"export", GetParam().format, creation.string()}, RunOptions().InFolder(dir / "work"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Without -o the program prints the bare file name, relative to the folder it ran in, and a
    // newline.
    EXPECT_EQ(r.out, Named("Castle _1_ keep") + "\n");
    EXPECT_TRUE(fs::is_regular_file(dir / "work" / Named("Castle _1_ keep")));

    // With no name stored, the export falls back to "New Creation", not to the folder's name.
    const fs::path unnamed = MakeCreation(dir / "unnamed", std::nullopt);
    const RunResult u =
        Cubeharbor({"export", GetParam().format, unnamed.string()}, RunOptions().InFolder(dir / "work"));
    ASSERT_EQ(u.exitCode, 0) << u.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "work" / Named("New Creation")));
}

TEST_P(ExportNames, AFolderGetsTheDefaultNameInside) {
    const fs::path creation = MakeCreation(dir / "c", "Ship");
    fs::create_directories(dir / "out");
    // The folder is given with and without a slash at its end; both must mean "inside this
    // folder".
    for (const std::string& given : {(dir / "out").string(), (dir / "out").string() + "/"}) {
        SCOPED_TRACE(given);
        // Without this the file from the first round would still be there, and the check of the
        // second would pass even if nothing was written. In the first round there is nothing to
        // remove, which is no error.
        fs::remove_all(dir / "out" / Named("Ship"));
        const RunResult r = Cubeharbor({"export", GetParam().format, creation.string(), "-o", given});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Cuts off the newline at the end of the output and normalises the path, so that a doubled
        // slash between folder and name makes no difference.
        EXPECT_EQ(fs::path(r.out.substr(0, r.out.size() - 1)).lexically_normal(),
                  dir / "out" / Named("Ship"));
        EXPECT_TRUE(fs::is_regular_file(dir / "out" / Named("Ship")));
    }
}

// "." names the creation folder: the file is named after the creation, never a hidden "..stl".
TEST_P(ExportNames, RunInsideTheCreationFolder) {
    const fs::path creation = MakeCreation(dir / "c", "Tower");
    const RunResult r = Cubeharbor({"export", GetParam().format, "."}, RunOptions().InFolder(creation));
    // A format that packs the folder itself would be writing its output into what it is packing,
    // so it has to refuse. The others may put their file beside the creation's own.
    if (GetParam().packsFolder) {
        EXPECT_EQ(r.exitCode, 1);
        ExpectOneErrorLine(r, "inside the creation folder");
    } else {
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::is_regular_file(creation / Named("Tower")));
    }
    // Checked after a refusal as well as after a success: neither may leave a name starting with
    // two dots.
    for (const auto& entry : fs::directory_iterator(creation))
        EXPECT_NE(entry.path().filename().string().substr(0, 2), "..") << entry.path();
}

// A name of 300 characters would make a file name past the file system's 255 bytes: it is shortened, so
// the default-named export is written all the same.
TEST_P(ExportNames, AVeryLongNameIsShortenedToFit) {
    const fs::path creation = MakeCreation(dir / "c", std::string(300, 'x'));
    fs::create_directories(dir / "work");
    const RunResult r =
        Cubeharbor({"export", GetParam().format, creation.string()}, RunOptions().InFolder(dir / "work"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 200 characters of the name are kept before the suffix is added. The longest suffix here,
    // ".mcstructure", has 12, which makes 212 and stays below 255.
    EXPECT_EQ(r.out, Named(std::string(200, 'x')) + "\n");
    EXPECT_TRUE(fs::is_regular_file(dir / "work" / Named(std::string(200, 'x'))));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, ExportNames,
    ::testing::Values(FormatCase{"stl", ".stl", false}, FormatCase{"stl-print", "-print.stl", false},
                      FormatCase{"obj", ".obj", false}, FormatCase{"ply", ".ply", false},
                      FormatCase{"nbt", ".nbt", false}, FormatCase{"mcfunction", ".mcfunction", false},
                      FormatCase{"mcworld", ".mcworld", false}, FormatCase{"mcharbor", ".mcharbor", true},
                      FormatCase{"schem", ".schem", false}, FormatCase{"litematic", ".litematic", false},
                      FormatCase{"mcstructure", ".mcstructure", false}, FormatCase{"vox", ".vox", false}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in the name of a parameter, so
        // "stl-print" has to become "stl_print".
        std::string name = info.param.format;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

// Both formats write STL under the same creation name into the same folder; only the "-print" in
// the suffix keeps the second from overwriting the first.
TEST(ExportNames, StlAndStlPrintDoNotReplaceEachOther) {
    TempFolder dir;
    const fs::path creation = MakeCreation(dir / "c", "Cup");
    ASSERT_EQ(Cubeharbor({"export", "stl", creation.string()}, RunOptions().InFolder(dir.Path())).exitCode,
              0);
    ASSERT_EQ(
        Cubeharbor({"export", "stl-print", creation.string()}, RunOptions().InFolder(dir.Path())).exitCode,
        0);
    EXPECT_NE(ReadBytes(dir / "Cup.stl"), ReadBytes(dir / "Cup-print.stl"));
}

}  // namespace
}  // namespace cli::test
