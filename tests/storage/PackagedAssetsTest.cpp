// The engine's folders and packaged asset reader, and the store's copies of packaged creations.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/Assets.h"
#include "engine/Paths.h"
#include "formats/Errors.h"
#include "storage/Database.h"
#include "storage/StreamingAssets.h"
#include "support/storage/StorageTestSupport.h"

namespace {

using namespace storage::test;

// Sets an environment variable while it lives.
class ScopedEnv {
  public:
    // A null value removes the variable instead of setting it. The old value is copied first,
    // because setenv may invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty old_ means the variable did not exist before, so it is removed again rather than
    // set to an empty string.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Paths, DefaultsFollowXdgThenHome) {
    ScopedEnv home("HOME", "/home/tester");
    {
        ScopedEnv data("XDG_DATA_HOME", nullptr), cache("XDG_CACHE_HOME", nullptr);
        EXPECT_EQ(engine::Paths::PersistentDataPath(), "/home/tester/.local/share/cubeharbor");
        EXPECT_EQ(engine::Paths::TemporaryCachePath(), "/home/tester/.cache/cubeharbor");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", "/xdg/data"), cache("XDG_CACHE_HOME", "/xdg/cache");
        EXPECT_EQ(engine::Paths::PersistentDataPath(), "/xdg/data/cubeharbor");
        EXPECT_EQ(engine::Paths::TemporaryCachePath(), "/xdg/cache/cubeharbor");
    }
    {
        // A relative XDG value counts as unset, so the path under HOME applies again.
        ScopedEnv data("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(engine::Paths::PersistentDataPath(), "/home/tester/.local/share/cubeharbor");
    }
}

TEST(Paths, SetPathsAreAbsoluteWithoutTrailingSeparatorUntilReset) {
    ScopedEnv home("HOME", "/home/tester"), data("XDG_DATA_HOME", nullptr);
    engine::Paths::SetPersistentDataPath("/srv/store/");
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/srv/store");
    engine::Paths::SetTemporaryCachePath("rel/cache");
    // The relative path comes back joined to the working directory.
    EXPECT_EQ(engine::Paths::TemporaryCachePath(), fs::current_path() / "rel/cache");
    // An empty path drops the override. Without this the settings, which are not tied to any
    // object here, would reach later tests.
    engine::Paths::SetPersistentDataPath({});
    engine::Paths::SetTemporaryCachePath({});
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/home/tester/.local/share/cubeharbor");
}

TEST(Assets, DefaultRootIsTheFolderBesideTheExecutable) {
    engine::Assets::SetRoot({});
    EXPECT_EQ(engine::Assets::Root(), fs::read_symlink("/proc/self/exe").parent_path() / "assets");
}

TEST(Assets, ReadsListsAndTellsExistence) {
    ScopedStore store;
    fs::create_directories(store.Assets() / "Models/House");
    WriteText(store.Assets() / "Models/House/Data.brixmold", "bytes");
    WriteText(store.Assets() / "lang.xml", "<x/>");
    EXPECT_EQ(engine::Assets::Read("Models/House/Data.brixmold"),
              (std::vector<uint8_t>{'b', 'y', 't', 'e', 's'}));
    EXPECT_TRUE(engine::Assets::Exists("Models/House"));
    EXPECT_TRUE(engine::Assets::Exists("lang.xml"));
    EXPECT_FALSE(engine::Assets::Exists("nothing.txt"));
    // The empty path lists the root. Names come back in byte order, so the capital M of Models
    // precedes the l of lang.xml.
    EXPECT_EQ(engine::Assets::List(""), (std::vector<std::string>{"Models", "lang.xml"}));
    EXPECT_EQ(engine::Assets::List("Models"), std::vector<std::string>{"House"});
    EXPECT_TRUE(engine::Assets::List("absent").empty());
    EXPECT_THROW(engine::Assets::Read("nothing.txt"), engine::AssetError);
    EXPECT_THROW(engine::Assets::Read("Models"), engine::AssetError);  // a folder
}

TEST(Assets, PathsThatLeaveTheRootAreRefused) {
    ScopedStore store;
    // This file really exists one level above the assets, so "../secret.txt" cannot be refused
    // merely for naming nothing.
    WriteText(store.Root() / "secret.txt", "outside the assets");
    // Some of these, such as a//b and ./lang.xml, would stay inside the root: the rule is about
    // the form of the path, not just where it ends. The last entry gives its length, 3, because a
    // plain literal would stop at the zero byte and become "a".
    const std::string refused[] = {
        "../secret.txt", "Models/../../secret.txt", "/etc/passwd", "..", "a//b", "./lang.xml", "a\\..\\b",
        "trailing/",     std::string("a\0b", 3)};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_THROW(engine::Assets::Read(path), engine::AssetError);
        // A refused path throws here too; the answer false is kept for well-formed paths that name
        // nothing.
        EXPECT_THROW(engine::Assets::Exists(path), engine::AssetError);
        EXPECT_THROW(engine::Assets::List(path), engine::AssetError);
    }
}

// Lays out one packaged creation as three files: Data.brixmold, MetaData.xml and Preview.png. The
// folder is made first because WriteText creates none.
void PackageCreation(const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    const Database::CreationContent c = SampleCreation();
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), c.activeBlocks, c.size, c.shapes);
    WriteText(folder / "MetaData.xml", "<MetaData><name>" + name + "</name></MetaData>");
    WriteText(folder / "Preview.png", "png of " + name);
}

TEST(StreamingAssets, FeaturedCreationsAreListedInReverseAndCopiedAfresh) {
    ScopedStore store;
    EXPECT_TRUE(Database::GetAllFeaturedStorageIDs().empty());  // nothing packaged
    fs::create_directories(store.Assets() / "FeaturedModels");
    // The list mixes in a comment line, a CRLF ending and a blank line, none of which may show up
    // in the names. The file order Pingis, Castle, Ship comes back as Ship, Castle, Pingis.
    WriteText(store.Assets() / "FeaturedModels/FeaturedModels.txt",
              "# shown last first\nPingis\r\nCastle\n\nShip\n");
    for (const char* id : {"Pingis", "Castle", "Ship"})
        PackageCreation(store.Assets() / "FeaturedModels" / id, id);
    EXPECT_EQ(Database::GetAllFeaturedStorageIDs(), (std::vector<std::string>{"Ship", "Castle", "Pingis"}));

    // Stale plays the part of an earlier copy: copying has to clear the whole folder, not just
    // overwrite the creations asked for.
    fs::create_directories(store.Cache() / "FeaturedModels/Stale");
    Utilities::CopyStreamingAssetsFeaturedModels({"Ship", "Pingis"});
    EXPECT_EQ(ListTree(store.Cache() / "FeaturedModels"),
              (std::vector<std::string>{"Pingis/Data.brixmold", "Pingis/MetaData.xml", "Pingis/Preview.png",
                                        "Ship/Data.brixmold", "Ship/MetaData.xml", "Ship/Preview.png"}));
    // ListTree reports only regular files, so an empty leftover folder would not show in the
    // comparison above and needs its own check.
    EXPECT_FALSE(fs::exists(store.Cache() / "FeaturedModels/Stale"));
    const std::string ship = Database::GetAbsolutePathFromFeaturedStorageID("Ship");
    EXPECT_EQ(Database::LoadBrixmoldFileFromAbsolutePath(ship), SampleCreation());
    EXPECT_EQ(Database::LoadMetaData(ship, true)->name, "Ship");

    // A file where the folder belongs is replaced too.
    fs::remove_all(store.Cache() / "FeaturedModels");
    WriteText(store.Cache() / "FeaturedModels", "in the way");
    Utilities::CopyStreamingAssetsFeaturedModels({"Castle"});
    EXPECT_EQ(ListTree(store.Cache() / "FeaturedModels").size(), 3u);
}

TEST(StreamingAssets, FeaturedNamesThatAreNoFolderNamesAreRefused) {
    ScopedStore store;
    fs::create_directories(store.Assets() / "FeaturedModels");
    // One bad name fails the whole list; Good is not returned on its own.
    WriteText(store.Assets() / "FeaturedModels/FeaturedModels.txt", "Good\n../../escape\n");
    EXPECT_THROW(Database::GetAllFeaturedStorageIDs(), formats::FormatError);
    // The copy checks the names it is given, since a caller can pass ones that never came from the
    // list.
    EXPECT_THROW(Utilities::CopyStreamingAssetsFeaturedModels({"../x"}), formats::FormatError);
}

TEST(StreamingAssets, MenuAndObjectModelsGetAFreshFolderHoldingOnlyTheCreationFile) {
    ScopedStore store;
    PackageCreation(store.Assets() / "MenuModels/Island", "Island");
    PackageCreation(store.Assets() / "ObjectModels/Tree", "Tree");
    fs::create_directories(store.Cache() / "MenuModel");
    WriteText(store.Cache() / "MenuModel/leftover.txt", "old");

    // The trailing slash is accepted here, although engine::Assets refuses such a path. The copy
    // lands in the fixed folder MenuModel, whatever the model is called.
    const std::string menu = Utilities::GetStreamingAssetMenuModel("MenuModels/Island/");
    EXPECT_EQ(menu, (store.Cache() / "MenuModel").string());
    EXPECT_EQ(ListTree(menu), std::vector<std::string>{"Data.brixmold"});
    EXPECT_EQ(Database::LoadBrixmoldFileFromAbsolutePath(menu), SampleCreation());

    const std::string object = Utilities::GetStreamingAssetObjectModel("ObjectModels/Tree");
    EXPECT_EQ(object, (store.Cache() / "ObjectModel").string());
    EXPECT_EQ(ListTree(object), std::vector<std::string>{"Data.brixmold"});

    // A missing model fails and leaves the previous copy alone.
    EXPECT_THROW(Utilities::GetStreamingAssetObjectModel("ObjectModels/Missing"), formats::IOError);
    EXPECT_EQ(ListTree(object), std::vector<std::string>{"Data.brixmold"});
    EXPECT_THROW(Utilities::GetStreamingAssetObjectModel("../../outside"), formats::IOError);
}

TEST(StreamingAssets, SingleFileIsCopiedUnderItsOwnName) {
    ScopedStore store;
    fs::create_directories(store.Assets() / "Text");
    WriteText(store.Assets() / "Text/lang.xml", "<strings/>");
    // A non-empty folder occupies the name of the copy, so removing a single entry would not make
    // room for it.
    fs::create_directories(store.Cache() / "lang.xml/in the way");
    const std::string copy = Utilities::GetStreamingAssetFile("Text/lang.xml");
    // Only the last part of the path is kept: Text/lang.xml lands directly in the cache as
    // lang.xml.
    EXPECT_EQ(copy, (store.Cache() / "lang.xml").string());
    EXPECT_EQ(ReadText(copy), "<strings/>");
    EXPECT_THROW(Utilities::GetStreamingAssetFile("/etc/hostname"), formats::IOError);
}

}  // namespace
