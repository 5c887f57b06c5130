// A Java world archive unpacked into a saves folder: the world under its own name, or the first free
// "name (n)" beside worlds of the same name and anything else that takes the name (a dangling link is not
// followed or replaced); an archive that is not one world folder is refused and the saves stay as they were.
#include <gtest/gtest.h>

#include "formats/Errors.h"
#include "formats/Zip.h"
#include "storage/JavaWorldInstall.h"
#include "support/storage/StorageTestSupport.h"

namespace storage::test {
namespace {

fs::path Archive(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    formats::ZipWriter zip(file);
    for (const auto& [name, text] : entries)
        zip.AddBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
    zip.Commit();
    return file;
}

const std::vector<std::pair<std::string, std::string>> kWorld = {
    {"House/level.dat", "level"}, {"House/icon.png", "icon"}, {"House/region/r.0.0.mca", "region"}};

TEST(JavaWorldInstall, TheWorldGetsItsNameOrTheFirstFreeOneAfterIt) {
    TempFolder dir;
    const fs::path saves = dir / "saves";
    fs::create_directories(saves / "House (2)");
    fs::create_symlink(dir / "nowhere", saves / "House (3)");
    const fs::path archive = Archive(dir / "world.zip", kWorld);
    const std::vector<std::string> expected = {"House", "House (4)", "House (5)"};
    for (const std::string& name : expected) {
        EXPECT_EQ(UnpackWorldInto(archive, saves), saves / name);
        EXPECT_EQ(ReadText(saves / name / "level.dat"), "level");
        EXPECT_EQ(ReadText(saves / name / "region" / "r.0.0.mca"), "region");
        EXPECT_EQ(ReadText(saves / name / "icon.png"), "icon");
    }
    EXPECT_TRUE(fs::is_symlink(saves / "House (3)")) << "the link is left as it was";
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_EQ(ListTree(saves / "House (2)"), std::vector<std::string>{});
    // Nothing of ours is left in the saves folder besides the worlds.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(saves)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"House", "House (2)", "House (3)", "House (4)", "House (5)"}));
}

TEST(JavaWorldInstall, WhatIsNotOneWorldFolderIsRefusedAndLeavesTheSavesAlone) {
    TempFolder dir;
    const fs::path saves = dir / "saves";
    fs::create_directories(saves);
    const struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        const char* message;
    } cases[] = {
        {"two folders", {{"A/level.dat", "a"}, {"B/level.dat", "b"}}, "more than one folder"},
        {"a file at the root", {{"level.dat", "a"}}, "outside its world folder"},
        {"no level.dat", {{"A/region/r.0.0.mca", "a"}}, "no world folder with a level.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path archive = Archive(dir / (std::string(c.name) + ".zip"), c.entries);
        try {
            UnpackWorldInto(archive, saves);
            ADD_FAILURE() << "unpacked";
        } catch (const formats::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_TRUE(fs::is_empty(saves));
    }
}

}  // namespace
}  // namespace storage::test
