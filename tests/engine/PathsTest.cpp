// The default folders: the XDG variables when absolute, the home from $HOME or the user database, the data
// folder of earlier versions taken over, and a private folder of the user's own without any home.
#include "engine/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
namespace Paths = engine::Paths;
using test_support::TempFolder;

// Sets (or with nullopt unsets) environment variables while it lives.
class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(const std::map<std::string, std::optional<std::string>>& variables) {
        for (const auto& [name, value] : variables) {
            // Points into the environment, which the change below may overwrite, so the value is
            // copied into saved_ first.
            const char* old = std::getenv(name.c_str());
            // An unset variable is saved as nullopt, apart from an empty one, so the destructor
            // can unset it again.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Apply(name, value);
        }
    }
    // Restores just the variables named at construction. Nested instances unwind in reverse order,
    // each putting back what it found.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Apply(name, value);
    }

  private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// getpwuid gives null when the user has no entry; the result is then empty and the paths built on
// it are relative.
std::string DatabaseHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? entry->pw_dir : "";
}

TEST(Paths, DefaultsFollowTheXdgRulesWithTheHomeFromTheUserDatabaseWithoutHome) {
    TempFolder dir;
    struct Case {
        std::optional<std::string> home, dataHome, cacheHome;
        fs::path data, cache;
    };
    // The folders need not exist, as the cases compare paths alone.
    const std::string h = (dir / "h").string();
    const Case cases[] = {
        {h, std::nullopt, std::nullopt, dir / "h/.local/share/cubeharbor", dir / "h/.cache/cubeharbor"},
        {h, (dir / "x").string(), (dir / "y").string(), dir / "x/cubeharbor", dir / "y/cubeharbor"},
        // A relative variable is ignored, as the base-directory specification says.
        {h, std::string("relative/data"), std::string("relative/cache"), dir / "h/.local/share/cubeharbor",
         dir / "h/.cache/cubeharbor"},
        {std::nullopt, std::nullopt, std::nullopt, fs::path(DatabaseHome()) / ".local/share/cubeharbor",
         fs::path(DatabaseHome()) / ".cache/cubeharbor"},
        {std::string(""), std::nullopt, std::nullopt, fs::path(DatabaseHome()) / ".local/share/cubeharbor",
         fs::path(DatabaseHome()) / ".cache/cubeharbor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home.value_or("(no HOME)") + " " + c.dataHome.value_or("-"));
        // Lives for one pass of the loop, so the old values are back before the next case. Setting
        // all three variables keeps the runner's own environment out of the result.
        const ScopedEnvironment environment(
            {{"HOME", c.home}, {"XDG_DATA_HOME", c.dataHome}, {"XDG_CACHE_HOME", c.cacheHome}});
        EXPECT_EQ(Paths::PersistentDataPath(), c.data);
        EXPECT_EQ(Paths::TemporaryCachePath(), c.cache);
    }
}

TEST(Paths, TheDataFolderOfEarlierVersionsIsTakenOverWithItsCreations) {
    TempFolder dir;
    const ScopedEnvironment environment({{"XDG_DATA_HOME", dir.Path().string()}});
    // Differs from the current folder name only in the case of its first letter, so the test needs
    // a file system that tells the two apart.
    fs::create_directories(dir / "Cubeharbor" / "Models" / "Local" / "20-01-01 10-00-00");
    test_support::WriteText(dir / "Cubeharbor" / "settings.json", "{\"AppLaunchCount\": 4}");
    // This call does the take-over itself; the two checks below depend on it having run.
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "cubeharbor");
    EXPECT_TRUE(fs::is_directory(dir / "cubeharbor" / "Models" / "Local" / "20-01-01 10-00-00"));
    EXPECT_EQ(test_support::ReadText(dir / "cubeharbor" / "settings.json"), "{\"AppLaunchCount\": 4}");
    // Once both exist, the current one is used and the other left alone.
    fs::create_directories(dir / "Cubeharbor");
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "cubeharbor");
    EXPECT_TRUE(fs::exists(dir / "Cubeharbor"));
}

TEST(Paths, WithoutAHomeTheRuntimeFolderIsOneOfTheUsersOwn) {
    TempFolder dir;
    {
        // The inner block ends this environment before the next one saves and changes the same
        // variable.
        const ScopedEnvironment environment({{"XDG_RUNTIME_DIR", (dir / "run").string()}});
        EXPECT_EQ(Paths::RuntimeFolder(), dir / "run" / "cubeharbor");
    }
    const ScopedEnvironment environment({{"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", dir.Path().string()}});
    // The user's number in the name keeps users who share one temporary folder apart.
    const fs::path own = dir / ("cubeharbor-" + std::to_string(::getuid()));
    EXPECT_EQ(Paths::RuntimeFolder(), own);
    struct stat info {};
    ASSERT_EQ(::stat(own.c_str(), &info), 0);
    // The mask strips the file type bits from st_mode and leaves the permissions; 0700 gives
    // access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "private";
    // A folder others can enter, or a link planted under the name, is never used.
    fs::permissions(own, fs::perms(0755));
    EXPECT_THROW(Paths::RuntimeFolder(), std::runtime_error);
    // Frees the name for the link. It works because the folder is still empty, as remove does not
    // delete a folder with contents.
    fs::remove(own);
    // The link leads to a real folder, so merely asking whether the name is a directory would
    // accept it; the link itself has to be noticed.
    fs::create_directory_symlink(dir.Path(), own);
    EXPECT_THROW(Paths::RuntimeFolder(), std::runtime_error);
}

}  // namespace
