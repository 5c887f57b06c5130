// `cubeharbor java-worlds`: the structure file lands in every Java Edition world of the named user, whose
// home folder comes from the system's user database (here a fake one through nss_wrapper, with a home
// that is not "/home/" + user); with --world the creation becomes a world of its own in the user's saves.
#include <gtest/gtest.h>

#include "storage/Database.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

constexpr const char* kNssWrapper = "/usr/lib/x86_64-linux-gnu/libnss_wrapper.so";

struct FakeUsers {
    TempFolder dir;
    fs::path home = dir / "homes" / "steve's place";
    fs::path saves = home / ".minecraft" / "saves";

    FakeUsers() {
        WriteText(dir / "passwd", "steve:x:4242:4242:Steve:" + home.string() + ":/bin/sh\n");
        WriteText(dir / "group", "steve:x:4242:\n");
    }
    RunResult Run(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {CubeharborExecutable().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, RunOptions()
                                    .WithoutVariable("DISPLAY")
                                    .WithVariable("LD_PRELOAD", kNssWrapper)
                                    .WithVariable("NSS_WRAPPER_PASSWD", (dir / "passwd").string())
                                    .WithVariable("NSS_WRAPPER_GROUP", (dir / "group").string())
                                    // The preloaded library comes before the sanitizers' runtime.
                                    .WithVariable("ASAN_OPTIONS", "verify_asan_link_order=0"));
    }
};

fs::path NamedCreation(const fs::path& folder, const std::string& name) {
    WriteCreationFolder(folder, {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Glass, 1, 2, 1}}, 8);
    Database::SaveMetaDataToAbsolutePath(folder.string(), {name, {}});
    return folder;
}

TEST(JavaWorldsCommand, CopiesTheStructureIntoEveryWorldOfTheUser) {
    if (!fs::exists(kNssWrapper)) GTEST_SKIP() << "libnss-wrapper is not installed";
    FakeUsers users;
    fs::create_directories(users.saves / "World A");
    fs::create_directories(users.saves / "World B" / "structures");
    WriteText(users.saves / "options.txt", "not a world");
    const fs::path creation = NamedCreation(users.dir / "creation", "My House!");

    const RunResult run = users.Run({"java-worlds", creation.string(), "--user", "steve"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const RunResult structure =
        users.Run({"export", "nbt", creation.string(), "-o", (users.dir / "expected.nbt").string()});
    ASSERT_EQ(structure.exitCode, 0) << structure.err;
    for (const char* world : {"World A", "World B"}) {
        const fs::path copy = users.saves / world / "structures" / "My House_.nbt";
        EXPECT_NE(run.out.find(copy.string()), std::string::npos) << run.out;
        EXPECT_EQ(ReadText(copy), ReadText(users.dir / "expected.nbt")) << world;
    }
    EXPECT_FALSE(fs::exists(users.saves / "options.txt" / "structures"));
}

TEST(JavaWorldsCommand, RefusesWhatItCannotPlace) {
    if (!fs::exists(kNssWrapper)) GTEST_SKIP() << "libnss-wrapper is not installed";
    FakeUsers users;
    const fs::path named = NamedCreation(users.dir / "named", "Tower");
    WriteCreationFolder(users.dir / "unnamed", {{ColorCode::Stone, 0, 0, 0}}, 8);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"java-worlds", named.string(), "--user", "steve"}, "no Minecraft Java Edition worlds in"},
        {{"java-worlds", named.string(), "--user", "nobody-here"}, "for user nobody-here"},
        {{"java-worlds", named.string(), "--user", "../steve"}, "user name"},
        {{"java-worlds", (users.dir / "unnamed").string(), "--user", "steve"}, "has no name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[3] + " " + c.args[1]);
        ExpectOneErrorLine(users.Run(c.args), c.message);
    }
}

TEST(JavaWorldsCommand, WithWorldTheCreationJoinsTheSavesAsAWorldOfItsOwn) {
    if (!fs::exists(kNssWrapper)) GTEST_SKIP() << "libnss-wrapper is not installed";
    FakeUsers users;
    const fs::path creation = NamedCreation(users.dir / "creation", "My House!");
    ExpectOneErrorLine(users.Run({"java-worlds", creation.string(), "--user", "steve", "--world"}),
                       "no Minecraft Java Edition saves folder in");
    fs::create_directories(users.saves / "Old World");
    for (const char* name : {"My House_", "My House_ (2)"}) {
        const RunResult run = users.Run({"java-worlds", creation.string(), "--user", "steve", "--world"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, (users.saves / name).string() + "\n");
        EXPECT_TRUE(fs::is_regular_file(users.saves / name / "level.dat"));
        EXPECT_TRUE(fs::is_regular_file(users.saves / name / "region" / "r.0.0.mca"));
    }
    EXPECT_TRUE(fs::is_empty(users.saves / "Old World")) << "the other worlds are left alone";
    // The world holds the creation: `import` takes it back from the saves.
    const RunResult back =
        users.Run({"import", (users.saves / "My House_").string(), "-o", (users.dir / "back").string()});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_NE(back.out.find("2 blocks in a build size of"), std::string::npos) << back.out;
}

}  // namespace
}  // namespace app::test
