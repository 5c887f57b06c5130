// The folders a command uses by default: the app's own (the same rule), and nothing written into them that
// the command does not need (an export is no visit of the editor: no first-use creation is copied, no
// setting is changed).
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Paths.h"
#include "support/app/CommandLineTestSupport.h"

namespace cli::test {
namespace {

TEST(DefaultFolders, TheAppAndTheCommandLineShareOneRule) {
    const engine::AppOptions options = engine::ParseAppOptions({}, CubeharborExecutable().string());
    EXPECT_EQ(options.dataFolder, engine::Paths::PersistentDataPath().string());
    EXPECT_EQ(options.cacheFolder, engine::Paths::TemporaryCachePath().string());
    EXPECT_EQ(fs::path(options.dataFolder).filename(), "cubeharbor") << "as README says";
}

TEST(DefaultFolders, AnExportWritesNothingIntoTheUsersFoldersBesideItsFile) {
    TempFolder dir;
    const fs::path creation = MakeCreation(dir / "c", "Boat");
    for (const char* format : {"stl", "obj", "nbt", "mcfunction", "vox"}) {
        SCOPED_TRACE(format);
        const RunResult r = Cubeharbor({"export", format, creation.string(), "-o", (dir / "out").string()},
                                       RunOptions()
                                           .WithoutVariable("HOME")
                                           .WithVariable("XDG_DATA_HOME", (dir / "data").string())
                                           .WithVariable("XDG_CACHE_HOME", (dir / "cache").string()));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_FALSE(fs::exists(dir / "data")) << "no setting changed";
        EXPECT_FALSE(fs::exists(dir / "cache" / "cubeharbor" / "FeaturedModels")) << "no creation copied";
    }
}

}  // namespace
}  // namespace cli::test
