// What the build packaged: the featured creations, the demo models and every sprite the screens name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/menu/MenuModels.h"
#include "app/shell/SpriteNames.h"
#include "content/Catalogue.h"
#include "editing/CameraControl.h"
#include "engine/ImageCodec.h"
#include "storage/Database.h"
#include "storage/MetaDataXml.h"
#include "support/BuildTree.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;

// The folder is looked up on the first call and kept for the rest of the run.
const fs::path& Assets() {
    static const fs::path folder = test_support::BuiltAssetFolder();
    return folder;
}

// Turns a missing creation into an exception that names the folder. GoogleTest reports it as a
// failure and ends that test, so the names after it in a loop are not visited.
Database::CreationContent LoadStrictly(const fs::path& folder) {
    std::optional<Database::CreationContent> content =
        Database::LoadBrixmoldFileFromAbsolutePath(folder.string());
    if (!content) throw std::runtime_error("no creation file in " + folder.string());
    return *content;
}

// Reads the whole list in one go and leaves the splitting to the content module's own parser. If
// the file can't be opened, no error is raised here: the parser is handed an empty text.
std::vector<std::string> FeaturedNames() {
    std::ifstream in(Assets() / content::kFeaturedListFile);
    std::ostringstream text;
    text << in.rdbuf();
    return content::ParseFeaturedList(text.str());
}

TEST(FeaturedCreations, SeventeenAreListedWithPingisAmongThem) {
    const std::vector<std::string> names = FeaturedNames();
    EXPECT_EQ(names.size(), 17u);
    // A set drops duplicates, so the two sizes agree only when each name occurs once.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "a name listed twice";
    EXPECT_NE(std::find(names.begin(), names.end(), "Pingis"), names.end());
}

TEST(FeaturedCreations, EachHasItsThreeFilesANameAndAPreviewThatDecodes) {
    // Collected across all creations, because the checks after the loop concern the whole
    // selection and not a single creation.
    std::set<int> sizes;
    bool someHaveTubes = false;
    for (const std::string& name : FeaturedNames()) {
        SCOPED_TRACE(name);
        const fs::path folder = Assets() / "FeaturedModels" / name;
        const Database::CreationContent content = LoadStrictly(folder);
        EXPECT_FALSE(content.activeBlocks.empty());
        // Together the two comparisons require a cube; the limits on x below therefore hold for
        // all three sides.
        EXPECT_EQ(content.size.x, content.size.y);
        EXPECT_EQ(content.size.x, content.size.z);
        EXPECT_GE(content.size.x, 16);
        EXPECT_LE(content.size.x, 64);
        sizes.insert(content.size.x);
        someHaveTubes = someHaveTubes || !content.shapes.empty();
        const Database::MetaData meta =
            storage::DecodeMetaDataXml(test_support::ReadBytes(folder / "MetaData.xml"));
        // ASSERT rather than EXPECT, because the next line dereferences the optional: ASSERT
        // leaves the test when it is empty, EXPECT would go on.
        ASSERT_TRUE(meta.name);
        EXPECT_FALSE(meta.name->empty());
        ASSERT_TRUE(meta.description);
        EXPECT_FALSE(meta.description->empty());
        const engine::Image preview = engine::ImageCodec::LoadPng((folder / "Preview.png").string());
        EXPECT_EQ(preview.width, CameraControl::kPreviewSize);
        EXPECT_EQ(preview.height, CameraControl::kPreviewSize);
    }
    // Both extremes have to occur. This also catches an empty list, for which the loop above would
    // have checked nothing.
    EXPECT_TRUE(sizes.contains(16) && sizes.contains(64)) << "sizes from 16 to 64";
    EXPECT_TRUE(someHaveTubes) << "a creation drawn with freeform tubes";
}

TEST(DemoModels, EveryNameTheMenuPicksFromHasASmallCreation) {
    for (std::string_view name : app::kMenuModelNames) {
        SCOPED_TRACE(std::string(name));
        // Folder and name are joined as text, not with the path operator, so any separator between
        // them must already be part of kMenuModelFolder.
        const Database::CreationContent content =
            LoadStrictly(Assets() / (std::string(app::kMenuModelFolder) + std::string(name)));
        EXPECT_FALSE(content.activeBlocks.empty());
        // Only the footprint must be square, at most 16 by 16; the height is not checked.
        EXPECT_EQ(content.size.x, content.size.z);
        EXPECT_LE(content.size.x, 16);
        std::set<ColorCode> kinds;
        // Counts distinct kinds rather than blocks: a model of a hundred blocks in two kinds fails
        // the limit of three.
        for (const PositionBlock& b : content.activeBlocks) kinds.insert(b.ColorCode());
        EXPECT_GE(kinds.size(), 3u) << "colourful";
    }
}

TEST(Sprites, EveryNameInTheListIsPackagedAtOneAndTwoTimesItsSize) {
    const std::vector<std::string> names = app::SpriteNames::All();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "a name listed twice";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The second argument of AssetPath is the scale. Both files are loaded, so a sprite
        // packaged at only one size can't satisfy the size comparison below.
        const engine::Image one =
            engine::ImageCodec::LoadPng((Assets() / app::SpriteNames::AssetPath(name, 1)).string());
        const engine::Image two =
            engine::ImageCodec::LoadPng((Assets() / app::SpriteNames::AssetPath(name, 2)).string());
        EXPECT_EQ(two.width, 2 * one.width);
        EXPECT_EQ(two.height, 2 * one.height);
        bool drawn = false;
        // Pixels take four bytes with alpha last, so index 3 is the first alpha and steps of 4
        // visit the others. The scan stops at the first pixel that isn't fully clear, and looks
        // only at the single-size picture.
        for (size_t i = 3; i < one.rgba.size() && !drawn; i += 4) drawn = one.rgba[i] != 0;
        EXPECT_TRUE(drawn) << "an empty picture";
    }
}

TEST(Sprites, BlockSpritesAreTheAtlasIcons) {
    // Block sprites keep their name as the path, while the other name here is placed below
    // Resources. Without a scale the path has no suffix; scale 2 puts "@2x" before the extension.
    EXPECT_EQ(app::SpriteNames::AssetPath("Blocks/Stone"), "Blocks/Stone.png");
    EXPECT_EQ(app::SpriteNames::AssetPath("Minecraft/Draw Active", 2),
              "Resources/Minecraft/Draw Active@2x.png");
    EXPECT_TRUE(fs::is_regular_file(Assets() / app::SpriteNames::AssetPath("Blocks/GrassBlock")));
}

TEST(Sprites, TheListHoldsTheNamesTheScreensAskFor) {
    const std::vector<std::string> names = app::SpriteNames::All();
    // A set of strings, so that contains compares the text of the names below and not their
    // pointers.
    const std::set<std::string> all(names.begin(), names.end());
    for (const char* name :
         {"Minecraft/Draw Active", "Minecraft/Raise Ground Active", "Minecraft/Lower Ground Active",
          "Minecraft/Brushsizes/Cube 7 Active", "Minecraft/button_back_pressed", "Minecraft/back_button",
          "Minecraft/Sound_off", "Minecraft/Size Active", "Minecraft/new_icon_pressed", "pen_button_icon_1",
          "Buttons/rotate_button_icon_0", "GUI/palette2/color_mask_1", "Buttons/color_mask",
          "GUI/shapes2/heart_button_icon_1", "Buttons/shape_deactive", "Objects/TreePack/Oak",
          "Objects/MonsterPack/Goodzilla", "Onboarding/Page1"})
        EXPECT_TRUE(all.contains(name)) << name;
}

}  // namespace
