// What `cubeharbor` takes as wrong usage (exit status 2 with the usage text), and what its help lists.
#include <gtest/gtest.h>

#include "support/app/CommandLineTestSupport.h"

namespace cli::test {
namespace {

// Checks the rules that hold across the commands: which arguments are refused with exit 2 and the
// usage text, what --help and --version print, and which outputs an export must refuse with exit
// 1. The first test runs in its TempFolder, so a file written to a default place would be counted
// there. The export test keeps copies of the creation's files and compares them after the refused
// runs. An empty argument counts as wrong usage, as does --headless without a script or a folder
// given as the script.
TEST(Usage, WrongUsageExitsWithTwoAndTheUsage) {
    TempFolder dir;
    const fs::path creation = MakeCreation(dir / "c", "C");
    fs::create_directories(dir / "scripts");
    const std::vector<std::vector<std::string>> cases = {
        {"--version", "extra"},
        {"--help", "extra"},
        {"info", ""},
        {"export", "stl", ""},
        {"export", "stl", creation.string(), "-o", ""},
        {"import", ""},
        {"render", creation.string(), "-o", ""},
        {"--script", (dir / "scripts").string()},
        {"--headless"},
        {"--headless", "--size", "64x64"},
        {"--script", ""},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const RunResult r = Cubeharbor(args, RunOptions().InFolder(dir.Path()));
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find("--script FILE"), std::string::npos) << r.err;
    }
    // Nothing was written: the creation folder with its two files, and the scripts folder.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.Path()), {}), 4);
    EXPECT_FALSE(fs::exists(dir / "New Creation.stl"));
    EXPECT_FALSE(fs::exists(dir / "C.stl"));
}

TEST(Usage, HelpListsEveryCommandFormatAndAppOption) {
    const RunResult r = Cubeharbor({"--help"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Plain substrings are looked for, so the help's layout and wording can change freely as long
    // as each of these still appears.
    for (const char* part :
         {"cubeharbor info", "cubeharbor export", "cubeharbor import", "cubeharbor render", "stl-print",
          "mcfunction", "mcworld", "mcharbor", "--data DIR", "--cache DIR", "--assets DIR", "--language NAME",
          "--size WxH", "--seed N", "--headless", "--script FILE", "--verbose"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    // The version macro is a string literal that the compiler joins with its neighbours, so the
    // program must report the version this test was built with.
    EXPECT_EQ(Cubeharbor({"--version"}).out, "cubeharbor " CUBEHARBOR_VERSION "\n");
}

// The export reads the creation it would overwrite: that is refused before anything is written.
TEST(Usage, AnExportNeverWritesOverItsOwnCreation) {
    TempFolder dir;
    const fs::path creation = MakeCreation(dir / "c", "C");
    // Gives the folder a third file, which the "nbt" case needs as its target and the count at the
    // end includes.
    WriteText(creation / "Preview.png", "picture");
    // The link lies outside the creation but leads to its data file, so a check that only compared
    // path names would miss it.
    fs::create_symlink(creation / "Data.brixmold", dir / "link");
    const std::vector<std::string> before = {ReadText(creation / "Data.brixmold"),
                                             ReadText(creation / "MetaData.xml")};
    // A package may not go anywhere into the folder it packs, not even under a new name such as
    // shared.mcharbor; the other formats are refused where the output is one of the creation's own
    // files.
    struct Case {
        const char* format;
        fs::path output;
    } cases[] = {
        {"mcharbor", creation / "Data.brixmold"},
        {"mcharbor", creation / "shared.mcharbor"},
        {"mcharbor", creation / "."},
        {"stl", creation / "MetaData.xml"},
        {"nbt", creation / "Preview.png"},
        {"obj", dir / "link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const RunResult r = Cubeharbor({"export", c.format, creation.string(), "-o", c.output.string()});
        EXPECT_EQ(r.exitCode, 1);
        ExpectOneErrorLine(r, "cannot write");
    }
    EXPECT_EQ(ReadText(creation / "Data.brixmold"), before[0]);
    EXPECT_EQ(ReadText(creation / "MetaData.xml"), before[1]);
    EXPECT_EQ(ReadText(creation / "Preview.png"), "picture");
    // Still three entries, so no refused export left a new or half-written file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(creation), {}), 3);
    // Another file in the folder is the user's to choose.
    EXPECT_EQ(
        Cubeharbor({"export", "stl", creation.string(), "-o", (creation / "model.stl").string()}).exitCode,
        0);
}

}  // namespace
}  // namespace cli::test
