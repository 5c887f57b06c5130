// `cubeharbor java-worlds`: the structure file lands in every Java Edition world of the named user, whose
// home folder comes from the system's user database (here a fake one through nss_wrapper, with a home
// that is not "/home/" + user); with --world the creation becomes a world of its own in the user's saves.
#include <gtest/gtest.h>

#include <algorithm>

#include "storage/Database.h"
#include "support/app/AppTestSupport.h"

namespace app::test {
namespace {

// The command runs for a made-up user whose home lies in a temporary folder, so the worlds it
// finds are those the test planted there. A test fills the saves folder, writes a creation, runs
// the command through FakeUsers and then compares the printed paths and messages with the files on
// disk. The user lookup is replaced by a preloaded library at this fixed path, and every test is
// skipped where that library is absent.
constexpr const char* kNssWrapper = "/usr/lib/x86_64-linux-gnu/libnss_wrapper.so";

// The order of the members matters: home is built from dir and saves from home, and members are
// initialised in the order they are declared. The constructor does not create the saves folder, so
// a test can also run with none. The space and the apostrophe in the home path check that it is
// carried through unaltered.
struct FakeUsers {
    TempFolder dir;
    fs::path home = dir / "homes" / "steve's place";
    fs::path saves = home / ".minecraft" / "saves";

    FakeUsers() {
        WriteText(dir / "passwd", "steve:x:4242:4242:Steve:" + home.string() + ":/bin/sh\n");
        WriteText(dir / "group", "steve:x:4242:\n");
    }
    // The preload and the two wrapper variables are set for the child process, which then looks
    // users up in the files written by the constructor. The lookups of the test process itself are
    // not redirected.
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

// The folder is written first, then its name. The two blocks are the count that the import check
// further down expects.
fs::path NamedCreation(const fs::path& folder, const std::string& name) {
    WriteCreationFolder(folder, {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Glass, 1, 2, 1}}, 8);
    Database::SaveMetaDataToAbsolutePath(folder.string(), {name, {}});
    return folder;
}

TEST(JavaWorldsCommand, CopiesTheStructureIntoEveryWorldOfTheUser) {
    if (!fs::exists(kNssWrapper)) GTEST_SKIP() << "libnss-wrapper is not installed";
    FakeUsers users;
    // World A has no structures folder and World B already has one, so both the creating and the
    // reusing of it are covered.
    fs::create_directories(users.saves / "World A");
    fs::create_directories(users.saves / "World B" / "structures");
    WriteText(users.saves / "options.txt", "not a world");
    const fs::path creation = NamedCreation(users.dir / "creation", "My House!");

    const RunResult run = users.Run({"java-worlds", creation.string(), "--user", "steve"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The reference file comes from the export command for the same creation, so each copy must
    // match it byte for byte.
    const RunResult structure =
        users.Run({"export", "nbt", creation.string(), "-o", (users.dir / "expected.nbt").string()});
    ASSERT_EQ(structure.exitCode, 0) << structure.err;
    for (const char* world : {"World A", "World B"}) {
        // The exclamation mark of "My House!" becomes an underscore in the file name, while the
        // space stays.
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
    // No saves folder is made in this test, which is what the first case needs. The "../steve"
    // case must be refused for the form of the name, unlike "nobody-here", which is well formed
    // but not in the user file.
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
    // This has to run before the saves folder is created below, because it expects the refusal for
    // a missing one.
    ExpectOneErrorLine(users.Run({"java-worlds", creation.string(), "--user", "steve", "--world"}),
                       "no Minecraft Java Edition saves folder in");
    fs::create_directories(users.saves / "Old World");
    // The same command runs twice, so the order of the names matters: the first run takes the
    // plain name, and the second finds it in use and adds " (2)".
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

// Links planted inside the saves folder never send a write elsewhere: each world that holds one is left
// out with its reason, and the worlds beside it are written all the same.
TEST(JavaWorldsCommand, NoLinkInsideTheSavesFolderIsFollowedAndOneBadWorldSparesTheOthers) {
    if (!fs::exists(kNssWrapper)) GTEST_SKIP() << "libnss-wrapper is not installed";
    FakeUsers users;
    // The folder lies outside the saves and has the shape of a world with structures, so a write
    // that followed a link would succeed and leave a trace there.
    const fs::path victim = users.dir / "victim";
    fs::create_directories(victim / "world" / "structures");
    WriteText(victim / "precious.txt", "keep me");
    // This must match the name given to the creation below, because two of the cases plant an
    // entry at exactly the path the command wants to write.
    const std::string file = "Tower.nbt";
    // The plant member is a plain function pointer, so its lambdas cannot capture anything and get
    // the paths as parameters. The cases differ in which part of the path is bad: the world, its
    // structures folder or the file itself.
    struct Case {
        const char* world;
        void (*plant)(const fs::path& world, const fs::path& victim, const std::string& file);
        const char* reason;  // nullptr: written
    } cases[] = {
        {"A linked world",
         [](const fs::path& w, const fs::path& v, const std::string&) {
             fs::create_directory_symlink(v / "world", w);
         },
         "a symbolic link"},
        {"B linked structures",
         [](const fs::path& w, const fs::path& v, const std::string&) {
             fs::create_directories(w);
             fs::create_directory_symlink(v / "world" / "structures", w / "structures");
         },
         "a symbolic link"},
        {"C linked file",
         [](const fs::path& w, const fs::path& v, const std::string& f) {
             fs::create_directories(w / "structures");
             fs::create_symlink(v / "precious.txt", w / "structures" / f);
         },
         "a symbolic link"},
        {"D folder in the file's place",
         [](const fs::path& w, const fs::path&, const std::string& f) {
             fs::create_directories(w / "structures" / f);
         },
         "not a regular file"},
        {"E plain world",
         [](const fs::path& w, const fs::path&, const std::string&) { fs::create_directories(w); }, nullptr},
    };
    // The saves folder must exist before the planting, since creating a link does not create its
    // parent folders.
    fs::create_directories(users.saves);
    for (const Case& c : cases) c.plant(users.saves / c.world, victim, file);
    const fs::path creation = NamedCreation(users.dir / "creation", "Tower");

    const RunResult run = users.Run({"java-worlds", creation.string(), "--user", "steve"});
    // Skipped worlds do not make the command fail as long as another world could be written.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        const fs::path copy = users.saves / c.world / "structures" / file;
        if (!c.reason) {
            // The whole output is compared, so the skipped worlds must not be listed among the
            // written files.
            EXPECT_EQ(run.out, copy.string() + "\n");
            // The status of the entry itself is taken, because a plain is_regular_file on the path
            // would follow a link and accept its target.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy)));
            continue;
        }
        const std::string line = "skipped " + std::string(c.world) + ": ";
        const size_t at = run.err.find(line);
        ASSERT_NE(at, std::string::npos) << run.err;
        // The reason is sought only within this world's line, up to its newline. Three cases share
        // the same reason, so a search of the whole text would let one world's line vouch for
        // another. Without a newline the length is still large, and substr stops at the end of the
        // text.
        EXPECT_NE(run.err.substr(at, run.err.find('\n', at) - at).find(c.reason), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(ReadText(victim / "precious.txt"), "keep me");
    // This covers the linked world and the linked structures folder, which both lead here; the
    // text file above covers the linked file.
    EXPECT_TRUE(fs::is_empty(victim / "world" / "structures")) << "nothing written through a link";
    EXPECT_TRUE(fs::is_symlink(users.saves / "C linked file" / "structures" / file))
        << "the link is left alone";
}

// A creation wider than a structure block loads goes into the worlds as its tiles, each under its own name.
TEST(JavaWorldsCommand, ALargeCreationIsCopiedAsItsTiles) {
    if (!fs::exists(kNssWrapper)) GTEST_SKIP() << "libnss-wrapper is not installed";
    FakeUsers users;
    fs::create_directories(users.saves / "World");
    const fs::path creation = users.dir / "wide";
    // A tile spans 48 cells, so the block at 0 falls in tile 0 and the one at 59 in tile 59 / 48 =
    // 1 along x and z. The tiles 0_0_1 and 1_0_0 hold no block and get no file.
    WriteCreationFolder(creation, {{ColorCode::Stone, 0, 0, 0}, {ColorCode::Stone, 59, 0, 59}}, 60);
    Database::SaveMetaDataToAbsolutePath(creation.string(), {"Wide", {}});
    const RunResult run = users.Run({"java-worlds", creation.string(), "--user", "steve"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(users.saves / "World" / "structures"))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Wide_0_0_0.nbt", "Wide_1_0_1.nbt"}));
}

}  // namespace
}  // namespace app::test
