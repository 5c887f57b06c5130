// Sharing on a desktop: the log lines, and showing the file's folder with the file manager only when
// allowed, through a fake "xdg-open" that records its arguments.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "export/support/MeshExportTestSupport.h"
#include "platform/DesktopReveal.h"
#include "platform/Share.h"

namespace {

namespace fs = std::filesystem;
namespace test = ExporterImporter::test;

// Captures log lines and keeps the environment the reveal decision reads, restoring both at the end.
class ShareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"PATH", "DISPLAY", "WAYLAND_DISPLAY", platform::kRevealSharedFilesVariable})
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
            else
                saved_.emplace_back(name, std::nullopt);
        previousSink_ = engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { lines_.emplace_back(line); });
        platform::SetRevealSharedFiles(std::nullopt);
        ::unsetenv(platform::kRevealSharedFilesVariable);
    }
    void TearDown() override {
        engine::Log::SetSink(previousSink_);
        platform::SetRevealSharedFiles(std::nullopt);
        for (auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

    // A fake file manager first on the search path: it writes its arguments, one a line, to `record`.
    void InstallFakeOpener() {
        const fs::path script = bin_ / "xdg-open";
        test::WriteText(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                    record().string() + ".partial\"\nmv \"" + record().string() +
                                    ".partial\" \"" + record().string() + "\"\n");
        fs::permissions(script, fs::perms::owner_all);
        const std::string path = bin_.Path().string() + ":" + std::getenv("PATH");
        ::setenv("PATH", path.c_str(), 1);
    }
    fs::path record() const { return bin_ / "opened"; }
    // The record appears when the background opener finishes; empty when it never ran.
    std::string WaitForRecord() const {
        for (int i = 0; i < 500 && !fs::exists(record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(record()) ? test::ReadText(record()) : "";
    }

    std::vector<std::string> lines_;
    test::TempFolder bin_;
    test::TempFolder files_;

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    engine::Log::Sink previousSink_;
};

TEST_F(ShareTest, DesktopLogsThePath) {
    platform::SetRevealSharedFiles(false);
    Utilities::ShareAnyFile("/cache/My House.stl");
    Utilities::ShareMCWorld("/cache/My House.mcworld");
    Utilities::ShareMCWorld("");  // a world export that produced nothing: only the line
    EXPECT_EQ(lines_,
              (std::vector<std::string>{"Shared file: /cache/My House.stl",
                                        "Shared MCWorld: /cache/My House.mcworld", "Shared MCWorld: "}));
}

TEST_F(ShareTest, RevealIsOffWithoutADisplayOrWhenSwitchedOff) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(platform::RevealSharedFilesEnabled());
    ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    EXPECT_TRUE(platform::RevealSharedFilesEnabled());
    ::setenv(platform::kRevealSharedFilesVariable, "0", 1);
    EXPECT_FALSE(platform::RevealSharedFilesEnabled());
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv(platform::kRevealSharedFilesVariable, "1", 1);
    EXPECT_TRUE(platform::RevealSharedFilesEnabled());
    platform::SetRevealSharedFiles(false);
    EXPECT_FALSE(platform::RevealSharedFilesEnabled());
}

TEST_F(ShareTest, RevealOpensTheFoldersAbsolutePathWithoutAShell) {
    InstallFakeOpener();
    platform::SetRevealSharedFiles(true);
    // A name a shell would act on: it must arrive as one plain argument.
    const fs::path folder = files_ / "-x; touch pwned $(id)";
    fs::create_directory(folder);
    const fs::path file = folder / "House.stl";
    test::WriteText(file, "solid");
    Utilities::ShareAnyFile(file.string());
    EXPECT_EQ(WaitForRecord(), folder.string() + "\n");
    EXPECT_FALSE(fs::exists(files_ / "pwned"));
    EXPECT_EQ(lines_, std::vector<std::string>{"Shared file: " + file.string()});
}

TEST_F(ShareTest, RevealCommandIsAbsolute) {
    const std::vector<std::string> command = platform::RevealCommand("exports/World.mcworld");
    ASSERT_EQ(command.size(), 2u);
    EXPECT_EQ(command[0], "xdg-open");
    EXPECT_EQ(command[1], (fs::current_path() / "exports").string());
}

TEST_F(ShareTest, NoRevealWhenSwitchedOffOrTheFolderIsMissing) {
    InstallFakeOpener();
    test::WriteText(files_ / "a.nbt", "x");
    ::setenv(platform::kRevealSharedFilesVariable, "0", 1);
    ::setenv("DISPLAY", ":0", 1);
    EXPECT_FALSE(platform::RevealInFileManager(files_ / "a.nbt"));
    ::unsetenv(platform::kRevealSharedFilesVariable);
    EXPECT_FALSE(platform::RevealInFileManager(files_ / "gone" / "a.nbt"));
    EXPECT_EQ(lines_.size(), 1u);  // the warning about the missing folder
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(ShareTest, OpenerThatCannotStartIsOnlyLogged) {
    ::setenv("PATH", bin_.Path().c_str(), 1);  // holds no xdg-open
    platform::SetRevealSharedFiles(true);
    EXPECT_FALSE(platform::RevealInFileManager(files_ / "a.ply"));
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("Cannot start xdg-open"), std::string::npos) << lines_[0];
}

}  // namespace
