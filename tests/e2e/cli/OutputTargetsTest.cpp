// What `-o` does with each kind of destination, what reads refuse, and what interrupted runs leave.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "storage/Database.h"
#include "support/app/CommandLineTestSupport.h"

namespace cli::test {
namespace {

using namespace std::chrono_literals;

// Returns nothing because ASSERT_ macros need a void function. A failure here ends this helper
// only, not the test that called it.
void MakeFifo(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
}

// Each test exports the same small creation in one format to some kind of destination, and
// compares the result with the plain file that SetUp wrote.
class OutputTargets : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        creation_ = MakeCreation(dir_ / "c", "Boat");
        // The same export to a plain file, to compare with (world archives carry the time: only their start).
        const RunResult plain =
            Cubeharbor({"export", GetParam(), creation_.string(), "-o", (dir_ / "plain").string()});
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        expected_ = ReadBytes(dir_ / "plain");
    }
    // A world archive is a zip, which starts with "PK"; the size check comes first so that the two
    // bytes exist. For the other formats every byte has to match.
    void ExpectExported(const std::vector<uint8_t>& bytes) const {
        if (std::string(GetParam()) == "mcworld") {
            ASSERT_GE(bytes.size(), 4u);
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "PK");
        } else {
            EXPECT_EQ(bytes, expected_);
        }
    }
    RunResult Export(const fs::path& output) const {
        return Cubeharbor({"export", GetParam(), creation_.string(), "-o", output.string()});
    }

    TempFolder dir_;
    fs::path creation_;
    std::vector<uint8_t> expected_;
};

TEST_P(OutputTargets, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    // The target lies in a folder of its own, so that the listing at the end shows anything left
    // beside it. Renaming a finished file over the link would replace the link and leave "old" in
    // the target.
    TempFolder elsewhere;
    WriteText(elsewhere / "target", "old");
    fs::create_symlink(elsewhere / "target", dir_ / "link");
    const RunResult r = Export(dir_ / "link");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    ExpectExported(ReadBytes(elsewhere / "target"));
    EXPECT_EQ(elsewhere.List(), std::vector<std::string>{"target"});
}

TEST_P(OutputTargets, AFifoIsStreamedInto) {
    MakeFifo(dir_ / "pipe");
    // Opening a FIFO for writing waits until someone opens it for reading, and a pipe holds only a
    // limited amount. The reader therefore runs in its own thread and is started before the
    // export.
    std::future<std::vector<uint8_t>> reader =
        std::async(std::launch::async, [&] { return ReadBytes(dir_ / "pipe"); });
    const RunResult r = Export(dir_ / "pipe");
    // The reader sees the end of the data only once the program has closed the pipe, so a time
    // limit here catches an export that never opened or closed it.
    ASSERT_EQ(reader.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ExpectExported(reader.get());
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir_ / "pipe")));
}

TEST_P(OutputTargets, DashIsStandardOutputAndDevicesStayDevices) {
    const RunResult r = Export("-");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // All of standard output is compared, so a single message printed among the data would break
    // the match.
    ExpectExported(std::vector<uint8_t>(r.out.begin(), r.out.end()));
    // Renaming a finished file over this path, where the user's rights allow it, would turn the
    // device into a plain file.
    const RunResult null = Export("/dev/null");
    EXPECT_EQ(null.exitCode, 0) << null.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_P(OutputTargets, OtherSpecialFilesAreRefused) {
    // bind() is what creates the socket file. The socket is kept open until the export has run,
    // and the file stays in the folder after it is closed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (dir_ / "socket").c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const RunResult r = Export(dir_ / "socket");
    ::close(fd);
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "special file");
}

TEST_P(OutputTargets, LongNamesNeedNoRoomForATemporarySuffix) {
    // 240 + 4 = 244 bytes is a valid name but leaves only 11 of the usual 255, so a scratch name
    // made by adding more than that to the full name could not be created.
    const fs::path output = dir_ / (std::string(240, 'x') + ".out");
    const RunResult r = Export(output);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectExported(ReadBytes(output));
}

INSTANTIATE_TEST_SUITE_P(Formats, OutputTargets,
                         ::testing::Values("stl", "obj", "nbt", "mcworld", "mcharbor"));

// A FIFO or a device under one of the creation's names is refused at once: nothing waits for a writer.
TEST(Inputs, SpecialFilesUnderTheCreationsNamesAreRefusedWithoutWaiting) {
    // format is null for info, which takes neither a format nor -o here.
    struct Case {
        const char* file;
        const char* command;
        const char* format;
    } cases[] = {
        {"Data.brixmold", "info", nullptr},      {"MetaData.xml", "info", nullptr},
        {"Data.brixmold", "export", "mcharbor"}, {"MetaData.xml", "export", "mcharbor"},
        {"Data.brixmold", "export", "mcworld"},
    };
    for (const Case& c : cases) {
        // The two kinds would hang a careless reader differently: opening a FIFO waits for a
        // writer, while /dev/zero opens at once and never ends. The device is reached through a
        // symbolic link, so the check has to look at what the link points to.
        for (const bool device : {false, true}) {
            SCOPED_TRACE(std::string(c.file) + (device ? " as /dev/zero" : " as a FIFO") + " for " +
                         c.command);
            TempFolder dir;
            const fs::path creation = MakeCreation(dir / "c", "C");
            // The regular file must go first, since neither a link nor a FIFO can be made under a
            // name that is taken.
            fs::remove(creation / c.file);
            if (device)
                fs::create_symlink("/dev/zero", creation / c.file);
            else
                MakeFifo(creation / c.file);
            // Gives "info <creation>" or "export <format> <creation> -o <out>".
            std::vector<std::string> args = {c.command};
            if (c.format) args.push_back(c.format);
            args.insert(args.end(), {creation.string()});
            if (c.format) args.insert(args.end(), {"-o", (dir / "out").string()});
            const auto program = StartCubeharbor(args);
            // Started without waiting, so that a program that hangs fails this case after 20
            // seconds and doesn't stall the whole run.
            const std::optional<RunResult> r = program->Wait(20s);
            ASSERT_TRUE(r) << "it waited on the special file";
            EXPECT_EQ(r->exitCode, 1);
            ExpectOneErrorLine(*r, "is not a regular file");
            EXPECT_FALSE(fs::exists(dir / "out"));
        }
    }
}

// A creation of many faces, so that its OBJ takes a while to write.
fs::path MakeLargeCreation(const fs::path& folder) {
    fs::create_directories(folder);
    std::vector<PositionBlock> blocks;
    // Half of the 40 x 40 x 40 cells are filled, which is 32000 blocks. Neighbouring cells differ
    // by one in their sum, so no two blocks touch by a face and all 192000 faces are exposed.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            for (int z = 0; z < 40; ++z)
                if ((x + y + z) % 2 == 0) blocks.push_back({ColorCode::Stone, x, y, z});
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), blocks, Vector3i(40, 40, 40), {});
    return folder;
}

TEST(Interrupted, AKilledExportLeavesNothingBehind) {
    TempFolder dir;
    const fs::path creation = MakeLargeCreation(dir / "big");
    fs::create_directories(dir / "out");
    // Three delays, to hit the export at different stages. On a fast machine it may be done before
    // the kill, which the check below allows as well.
    for (const auto delay : {300ms, 700ms, 1500ms}) {
        SCOPED_TRACE(delay.count());
        const auto program =
            StartCubeharbor({"export", "obj", creation.string(), "-o", (dir / "out/big.obj").string()});
        std::this_thread::sleep_for(delay);
        ::kill(program->Pid(), SIGKILL);
        // The folder is looked at only after the process is gone, when nothing can change it any
        // more.
        ASSERT_TRUE(program->Wait(20s));
        // Either the whole export, or nothing: no partial file under any name.
        for (const auto& entry : fs::directory_iterator(dir / "out")) {
            EXPECT_EQ(entry.path().filename(), "big.obj");
            // Clears the folder, so that a whole export from this round isn't taken for the work
            // of the next.
            fs::remove(entry.path());
        }
    }
}

TEST(Import, AnImportedFolderHasTheUsersPermissions) {
    TempFolder dir;
    const fs::path creation = MakeCreation(dir / "c", "C");
    ASSERT_EQ(
        Cubeharbor({"export", "mcharbor", creation.string(), "-o", (dir / "p.mcharbor").string()}).exitCode,
        0);
    const RunResult r = Cubeharbor({"import", (dir / "p.mcharbor").string(), "-o", (dir / "in").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With a umask of 022 this is 0755 for the folder and 0644 for the file. A scratch folder made
    // with mkdtemp has 0700 and would keep it when renamed into place.
    EXPECT_EQ(static_cast<unsigned>(fs::status(dir / "in").permissions()), 0777u & ~Umask());
    EXPECT_EQ(static_cast<unsigned>(fs::status(dir / "in/Data.brixmold").permissions()), 0666u & ~Umask());
}

TEST(Interrupted, ScratchFoldersOfGoneRunsAreSweptByTheNext) {
    TempFolder dir;
    const fs::path creation = MakeCreation(dir / "c", "C");
    fs::create_directories(dir / "tmp");
    // The scratch names carry the process id of the run that made them; that is how a later run
    // tells leftovers from folders in use.
    const std::string gone = std::to_string(GonePid());
    const fs::path staleWorld = dir / "tmp" / (".cubeharbor-mcworld-" + gone + "-abcdef");
    // The stale folder has something in it, so removing it only works if its contents are removed
    // too.
    fs::create_directories(staleWorld / "InfiniteWorld");
    // Uses this test's own process id, which is certain to be alive while the export runs.
    const fs::path running = dir / "tmp" / (".cubeharbor-mcworld-" + std::to_string(::getpid()) + "-abcdef");
    fs::create_directories(running);
    const RunResult world =
        Cubeharbor({"export", "mcworld", creation.string(), "-o", (dir / "w.mcworld").string()},
                   RunOptions().WithVariable("TMPDIR", (dir / "tmp").string()));
    ASSERT_EQ(world.exitCode, 0) << world.err;
    EXPECT_FALSE(fs::exists(staleWorld));
    EXPECT_TRUE(fs::exists(running)) << "a run that is still going keeps its scratch";
    // The one entry left is the folder of the live process, so the export has also removed its own
    // scratch.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "tmp"), {}), 1);

    ASSERT_EQ(
        Cubeharbor({"export", "mcharbor", creation.string(), "-o", (dir / "p.mcharbor").string()}).exitCode,
        0);
    // An import is swept for beside its destination and not in TMPDIR, so the leftover is put into
    // the folder that will hold "in".
    const fs::path staleImport = dir / (".cubeharbor-import-" + gone + "-abcdef");
    fs::create_directories(staleImport);
    WriteText(staleImport / "Data.brixmold", "partial");
    const RunResult imported =
        Cubeharbor({"import", (dir / "p.mcharbor").string(), "-o", (dir / "in").string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_FALSE(fs::exists(staleImport));
}

}  // namespace
}  // namespace cli::test
