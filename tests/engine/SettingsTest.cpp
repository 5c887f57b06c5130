#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

namespace Settings = engine::Settings;
namespace fs = std::filesystem;
using test_support::ReadText;
using test_support::TempFolder;
using test_support::WriteText;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { log.emplace_back(line); });
        engine::Paths::SetPersistentDataPath(folder.Path());
    }
    void TearDown() override {
        // The sink captures this, so it has to be replaced before the fixture is destroyed.
        engine::Log::SetSink(previous_);
        engine::Paths::SetPersistentDataPath({});
        // Opening a file that does not exist leaves the store empty, so no value of this test
        // reaches the next.
        Settings::Open(folder / "unused.json");
    }
    // Reads the disk afresh on each call and so shows what was written, not what the store holds.
    // Invalid JSON throws and fails the test.
    nlohmann::json File() const { return nlohmann::json::parse(ReadText(folder / "settings.json")); }

    TempFolder folder;
    std::vector<std::string> log;

  private:
    engine::Log::Sink previous_;
};

TEST_F(SettingsTest, AMissingFileIsAnEmptyStoreAndEachChangeIsWrittenAtOnce) {
    Settings::Open();
    EXPECT_EQ(Settings::FilePath(), folder / "settings.json");
    EXPECT_EQ(Settings::GetInt("PlaySounds", 1), 1);
    EXPECT_FALSE(Settings::HasKey("PlaySounds"));
    // Asking for a value and getting the default must not create the file; the first Set does.
    EXPECT_FALSE(fs::exists(folder / "settings.json"));
    Settings::SetInt("AppLaunchCount", 1);
    Settings::SetString("LastName", "Castle \"Ö\"");
    EXPECT_EQ(File(), nlohmann::json({{"AppLaunchCount", 1}, {"LastName", "Castle \"Ö\""}}));
    Settings::Open();  // read back, as the next start does
    EXPECT_EQ(Settings::GetInt("AppLaunchCount"), 1);
    EXPECT_EQ(Settings::GetString("LastName"), "Castle \"Ö\"");
    Settings::DeleteKey("LastName");
    EXPECT_EQ(File(), nlohmann::json({{"AppLaunchCount", 1}}));
    EXPECT_TRUE(log.empty());
    // Only the settings file was written: no temporary sibling is left behind.
    EXPECT_EQ(folder.List(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsTest, TextThatIsNotUtf8IsWrittenWithReplacementCharactersInsteadOfFailing) {
    Settings::Open();
    Settings::SetString("LastName", "Castle \xff\xfe end");
    Settings::SetString("Key \xc3", "kept");
    // The bytes ff and fe never occur in UTF-8 and become one U+FFFD each. The c3 opens a two-byte
    // character that the key ends before completing, so it becomes one too.
    EXPECT_EQ(File(), nlohmann::json({{"Key \uFFFD", "kept"}, {"LastName", "Castle \uFFFD\uFFFD end"}}));
    EXPECT_EQ(Settings::GetString("LastName"), "Castle \xff\xfe end");  // this run keeps what it was given
}

TEST_F(SettingsTest, AHandWrittenFileIsHonouredAndItsUnusableMembersAreSkippedWithALogLine) {
    WriteText(folder / "settings.json",
              "{ \"PlaySounds\": 0, \"Name\": \"Anna\", \"Scale\": 1.5, \"On\": true, \"Big\": 9999999999,\n"
              "  \"Nested\": {\"a\": 1} }");
    Settings::Open();
    EXPECT_EQ(Settings::GetInt("PlaySounds", 1), 0);
    EXPECT_EQ(Settings::GetString("Name"), "Anna");
    // A fraction, a bool, a number above the 32-bit limit of 2147483647 and an object: each is
    // dropped as if absent and accounts for one of the four log lines.
    for (const char* key : {"Scale", "On", "Big", "Nested"}) {
        EXPECT_FALSE(Settings::HasKey(key)) << key;
        EXPECT_EQ(Settings::GetInt(key, 7), 7) << key;
    }
    EXPECT_EQ(log.size(), 4u);
    // A string is no integer and the other way round: the default answers.
    EXPECT_EQ(Settings::GetInt("Name", 3), 3);
    EXPECT_EQ(Settings::GetString("PlaySounds", "x"), "x");
}

TEST_F(SettingsTest, ACorruptFileIsReportedAndReplacedByDefaultsWithoutTouchingTheCreationsBesideIt) {
    // In turn an object cut off before its brace, valid JSON that is no object, an empty file and
    // binary data.
    for (const char* corrupt : {"{\"AppLaunchCount\": 3", "[1, 2]", "", "\x89PNG garbage"}) {
        log.clear();
        WriteText(folder / "settings.json", corrupt);
        WriteText(folder / "Creation.txt", "keep me");
        Settings::Open();
        // Zero shows that nothing of the cut-off object was taken, and in later rounds that
        // opening also dropped the 1 set in the round before.
        EXPECT_EQ(Settings::GetInt("AppLaunchCount"), 0) << corrupt;
        ASSERT_EQ(log.size(), 1u) << corrupt;
        EXPECT_NE(log[0].find("settings.json"), std::string::npos);
        Settings::SetInt("AppLaunchCount", 1);
        EXPECT_EQ(File(), nlohmann::json({{"AppLaunchCount", 1}}));
        EXPECT_EQ(ReadText(folder / "Creation.txt"), "keep me");
    }
}

TEST_F(SettingsTest, AnUnreadableOrUnwritableFileKeepsTheValuesInMemoryAndSaysSo) {
    // A folder of that name blocks both reading and replacing the file, even for a user whom file
    // permissions would not stop.
    fs::create_directory(folder / "settings.json");  // a folder where the file should be
    Settings::Open();
    EXPECT_EQ(log.size(), 1u);
    Settings::SetInt("PlaySounds", 0);
    EXPECT_EQ(Settings::GetInt("PlaySounds", 1), 0);
    // One line came from the failed read and the second from the failed write.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(fs::is_directory(folder / "settings.json"));
}

TEST_F(SettingsTest, TheDataFolderIsMadeOnTheFirstWrite) {
    // Two levels are missing, so the parent folders have to be created as well.
    Settings::Open(folder / "new" / "data" / "settings.json");
    Settings::SetInt("AppLaunchCount", 1);
    EXPECT_TRUE(fs::exists(folder / "new" / "data" / "settings.json"));
}

// What stands under the file's name decides whether it is read at all: only a regular file of bounded
// size is, so a link to an endless device, a FIFO without a writer or a huge file cost nothing and the
// store starts from defaults (and writing never streams into them either).
TEST_F(SettingsTest, OnlyARegularFileOfBoundedSizeIsReadOrWritten) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
    } cases[] = {
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"two mebibytes of a valid object",
         [](const fs::path& f) {
             WriteText(f, "{\"AppLaunchCount\": 3, \"Pad\": \"" + std::string(size_t{2} << 20, 'x') + "\"}");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        fs::remove(folder / "settings.json");
        c.make(folder / "settings.json");
        Settings::Open();
        EXPECT_EQ(Settings::GetInt("AppLaunchCount", 0), 0);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("settings.json"), std::string::npos) << log[0];
        Settings::SetInt("PlaySounds", 0);  // not written into a device or a FIFO, kept in memory
        EXPECT_EQ(Settings::GetInt("PlaySounds", 1), 0);
    }
}

// A value that does not parse costs its own member only.
TEST_F(SettingsTest, OneBadMemberDropsThatMemberAndKeepsTheOthers) {
    for (const char* bad : {"1e400", "-1e999", "tru", "[[[[[[[[[[1]]]]]]]]]]", "\"\\ud800\"", "01"}) {
        SCOPED_TRACE(bad);
        log.clear();
        WriteText(folder / "settings.json",
                  std::string("{\"PlaySounds\": 0, \"Bad\": ") + bad + ", \"Name\": \"Anna\"}");
        Settings::Open();
        EXPECT_EQ(Settings::GetInt("PlaySounds", 1), 0);
        EXPECT_EQ(Settings::GetString("Name"), "Anna");
        EXPECT_FALSE(Settings::HasKey("Bad"));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("\"Bad\""), std::string::npos) << log[0];
    }
}

// NUL bytes after the object (a file a crash left padded) end the text, as the JSON parser reads them.
TEST_F(SettingsTest, NulBytesEndTheText) {
    WriteText(folder / "settings.json", std::string("{\"PlaySounds\": 0}\n\0\0 e.", 22));
    Settings::Open();
    EXPECT_EQ(Settings::GetInt("PlaySounds", 1), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(SettingsTest, ACounterStopsAtTheLargestNumberInsteadOfWrapping) {
    WriteText(folder / "settings.json", "{\"AppLaunchCount\": 2147483646}");
    Settings::Open();
    EXPECT_EQ(Settings::Increment("AppLaunchCount"), 2147483647);
    EXPECT_EQ(Settings::Increment("AppLaunchCount"), 2147483647);
    EXPECT_EQ(Settings::Increment("MainMenuAwakeCount"), 1) << "an absent counter starts at 0";
    EXPECT_EQ(File()["AppLaunchCount"], 2147483647);
}

}  // namespace
