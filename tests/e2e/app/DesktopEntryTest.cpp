// `cubeharbor --install-desktop-entry`: the desktop entry and the MIME type land in the user's share folder
// only, and the desktop's own MIME tool reads the type so that a .mcharbor file maps to the app.
#include <gtest/gtest.h>

#include "platform/DesktopEntry.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

TEST(DesktopEntry, InstallsTheEntryAndTheTypeIntoXdgDataHome) {
    TempFolder dir;
    const RunResult run = RunProgram({CubeharborExecutable().string(), "--install-desktop-entry"},
                                     RunOptions()
                                         .WithVariable("XDG_DATA_HOME", (dir / "share").string())
                                         .WithoutVariable("DISPLAY")
                                         .WithoutVariable("WAYLAND_DISPLAY"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string entry = ReadText(dir / "share" / "applications" / "cubeharbor.desktop");
    EXPECT_NE(entry.find("Exec=\"" + fs::canonical(CubeharborExecutable()).string() + "\" %f"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("MimeType=application/x-cubeharbor-package;"), std::string::npos);
    EXPECT_NE(ReadText(dir / "share" / "mime" / "packages" / "cubeharbor.xml").find("*.mcharbor"),
              std::string::npos);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"share"}) << "nothing outside the share folder";

    // The desktop's MIME database, built from our type by its own tool, knows the extension.
    const RunResult database = RunProgram({"update-mime-database", (dir / "share" / "mime").string()});
    ASSERT_EQ(database.exitCode, 0) << database.err;
    EXPECT_NE(ReadText(dir / "share" / "mime" / "globs2").find("application/x-cubeharbor-package:*.mcharbor"),
              std::string::npos);
}

TEST(DesktopEntry, TheExecutablePathIsQuotedForTheExecKey) {
    EXPECT_NE(platform::DesktopEntryText("/opt/my apps/cube\"harbor")
                  .find("Exec=\"/opt/my apps/cube\\\"harbor\" %f"),
              std::string::npos);
}

}  // namespace
}  // namespace app::test
