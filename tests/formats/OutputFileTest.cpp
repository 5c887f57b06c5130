// Where written bytes end up for each kind of destination, and what reads refuse.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/OutputFile.h"
#include "formats/Scratch.h"
#include "formats/support/FormatsTestSupport.h"

namespace formats {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sends small byte strings through OutputFile to regular paths, symbolic links, a FIFO, a device
// and destinations that must be refused, then compares both the bytes that arrived and the names
// left in the folder. Most cases go through the helper Write, which constructs, writes and commits
// in that order; one test leaves out the commit on purpose. Later tests cover what ReadFile
// refuses and the sweep of scratch entries whose process is gone. Each test has its own temporary
// folder, so comparing List() exactly also catches a forgotten temporary.
const std::vector<uint8_t> kBytes = {'n', 'e', 'w'};

// An exception from any of the three steps passes straight to the caller, which the refusal test
// relies on.
void Write(const fs::path& destination, const std::vector<uint8_t>& bytes = kBytes) {
    OutputFile file(destination);
    file.Write(bytes);
    file.Commit();
}

// The mask can only be read by setting it, so it is 0 for a moment and then put back. It belongs
// to the whole process: call this while no other thread is creating files.
mode_t Umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// ASSERT_EQ needs a function returning void, and a failure ends only this helper, not the test
// that called it.
void MakeFifo(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
}

// Bound to a path, a socket is a special file that is neither a stream node nor replaceable.
class BoundSocket {
  public:
    explicit BoundSocket(const fs::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path has to fit sun_path with its terminator; snprintf cuts a longer one instead of
        // running past the array.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
    }
    // Closing does not unlink the name, so the socket's entry stays until its folder is removed.
    ~BoundSocket() { ::close(fd_); }

  private:
    int fd_;
};

TEST(OutputFile, ReplacesARegularFileAndLeavesNothingElse) {
    test::TempFolder folder;
    const fs::path path = folder / "model.stl";
    test::WriteBytes(path, {'o', 'l', 'd'});
    Write(path);
    EXPECT_EQ(test::ReadBytes(path), kBytes);
    EXPECT_EQ(folder.List(), std::vector<std::string>{"model.stl"});
}

TEST(OutputFile, NewFilesTakeTheUsersPermissions) {
    test::TempFolder folder;
    Write(folder / "fresh");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "fresh").c_str(), &info), 0);
    // With a umask of 022 this expects 0666 & ~022 = 0644; a file left with a private mode such as
    // 0600 would fail.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~Umask());
}

TEST(OutputFile, UntilCommitNothingNamedExistsAndWithoutCommitNothingRemains) {
    test::TempFolder folder;
    test::WriteBytes(folder / "kept", {'o', 'l', 'd'});
    {
        OutputFile file(folder / "kept");
        file.Write(kBytes);
        // A kill here leaves no file behind: the new bytes have no name yet.
        EXPECT_EQ(folder.List(), std::vector<std::string>{"kept"});
    }
    // The uncommitted file has been destroyed by now, and the old content must still be under its
    // name.
    EXPECT_EQ(folder.List(), std::vector<std::string>{"kept"});
    EXPECT_EQ(test::ReadBytes(folder / "kept"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST(OutputFile, LongNamesDoNotFailForTheTemporarysSake) {
    test::TempFolder folder;
    // 251 + 4 = 255 bytes, so a temporary named by adding even one character to this name could
    // not be created.
    const fs::path path = folder / (std::string(251, 'n') + ".stl");  // the longest name a folder holds
    Write(path);
    EXPECT_EQ(test::ReadBytes(path), kBytes);
    EXPECT_EQ(folder.List().size(), 1u);
    WriteFileAtomically(path, kBytes);
    EXPECT_LT(TemporarySiblingPath(path).filename().string().size(), 64u);
}

TEST(OutputFile, WritesThroughSymbolicLinksBesideTheirTargets) {
    test::TempFolder links, targets;
    test::WriteBytes(targets / "real.stl", {'o', 'l', 'd'});
    fs::create_symlink(targets / "real.stl", links / "absolute");
    fs::create_symlink("absolute", links / "chained");
    // A relative target is resolved from the folder holding the link, so this relies on both
    // temporary folders having the same parent. Nothing exists at the target yet: the write has to
    // create it there, not beside the link.
    fs::create_symlink("../" + targets.Path().filename().string() + "/dangling.stl", links / "dangling");
    struct Case {
        const char* link;
        const char* target;
    } cases[] = {{"absolute", "real.stl"}, {"chained", "real.stl"}, {"dangling", "dangling.stl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The second byte is the link's first letter. "absolute" and "chained" both end at
        // real.stl, so without it the first write could pass for the second.
        Write(links / c.link, {'v', static_cast<uint8_t>(c.link[0])});
        EXPECT_TRUE(fs::is_symlink(links / c.link));
        EXPECT_EQ(test::ReadBytes(targets / c.target),
                  (std::vector<uint8_t>{'v', static_cast<uint8_t>(c.link[0])}));
    }
    EXPECT_EQ(links.List(), (std::vector<std::string>{"absolute", "chained", "dangling"}));
    EXPECT_EQ(targets.List(), (std::vector<std::string>{"dangling.stl", "real.stl"}));
}

TEST(OutputFile, StreamsIntoAFifoThatStaysAFifo) {
    test::TempFolder folder;
    const fs::path fifo = folder / "pipe";
    MakeFifo(fifo);
    // Opening either end of a FIFO blocks until the other end is opened, so the reader needs a
    // thread of its own, started before the write.
    std::future<std::vector<uint8_t>> reader =
        std::async(std::launch::async, [&] { return test::ReadBytes(fifo); });
    std::vector<uint8_t> big(3 << 20, 'x');  // more than a pipe buffers
    Write(fifo, big);
    // The reader finishes only at end of file, so this also shows that the writing end was closed.
    ASSERT_EQ(reader.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(reader.get(), big);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"pipe"});
}

TEST(OutputFile, StreamsIntoACharacterDeviceWithoutReplacingIt) {
    test::TempFolder folder;
    fs::create_symlink("/dev/null", folder / "null");
    Write(folder / "null");
    Write("/dev/null");
    // Given enough rights, a writer that renames a temporary over its destination would have
    // turned the device into a regular file.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(folder / "null"));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"null"});
}

TEST(OutputFile, RefusesFoldersAndOtherSpecialFiles) {
    test::TempFolder folder;
    fs::create_directory(folder / "folder");
    BoundSocket socket(folder / "socket");
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {{"folder", "is a folder"}, {"socket", "special file"}, {"missing/file", "No such file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Write(folder / c.name);
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << "written";
        } catch (const IOError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Refused writes leave no temporary, and the absent folder "missing" is not created for the
    // file's sake.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"folder", "socket"}));
}

// A read that would wait on its input is ended by writing to the FIFO, so a failure here never hangs.
TEST(ReadFile, RefusesFifosDevicesAndFoldersWithoutWaiting) {
    test::TempFolder folder;
    MakeFifo(folder / "Data.brixmold");
    fs::create_directory(folder / "MetaData.xml");
    // An endless source: reading to its end would never finish.
    fs::create_symlink("/dev/zero", folder / "Preview.png");
    for (const char* name : {"Data.brixmold", "MetaData.xml", "Preview.png"}) {
        SCOPED_TRACE(name);
        const fs::path path = folder / name;
        std::future<std::string> read = std::async(std::launch::async, [&]() -> std::string {
            try {
                ReadFile(path, 1 << 20);
                // This text lacks the expected message, so a read that succeeds fails the check
                // below.
                return "read";
            } catch (const IOError& e) {
                return e.what();
            }
        });
        if (read.wait_for(5s) != std::future_status::ready) {
            // Opening the writing end frees a reader stuck in open, and closing it gives that
            // reader end of file. O_NONBLOCK makes this open fail at once when no reader is there,
            // where it would otherwise block in turn.
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        const std::string outcome = read.get();
        EXPECT_NE(outcome.find("is not a regular file"), std::string::npos) << outcome;
    }
}

TEST(ReadFile, RefusesSymbolicLinksWhenAskedTo) {
    test::TempFolder folder;
    test::WriteBytes(folder / "real", kBytes);
    fs::create_symlink("real", folder / "link");
    EXPECT_EQ(ReadFile(folder / "link"), kBytes);
    EXPECT_THROW(ReadFile(folder / "link", SIZE_MAX, Links::Refuse), IOError);
    // Refuse concerns links only; a regular file named directly still reads.
    EXPECT_EQ(ReadFile(folder / "real", SIZE_MAX, Links::Refuse), kBytes);
}

TEST(Scratch, SweepsWhatAGoneProcessLeftAndNothingElse) {
    test::TempFolder folder;
    // Made by this running process, so the sweep has to spare it.
    const fs::path mine = MakeScratchFolder(folder.Path(), "import");
    // A process id that is certainly gone: a child that has exited and been waited for.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    // Until it is waited for, an exited child remains a zombie and its id is still in use.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string gone = ".cubeharbor-import-" + std::to_string(child) + "-abcdef";
    // The inner folder makes the sweep remove a tree, not just an empty folder.
    fs::create_directories(folder / gone / "inner");
    // Same dead process but another kind, so a sweep for "import" must pass it by.
    const std::string otherKind = ".cubeharbor-mcworld-" + std::to_string(child) + "-x";
    const std::string notOurs = "import-" + std::to_string(child);
    test::WriteBytes(folder / otherKind, kBytes);
    test::WriteBytes(folder / notOurs, kBytes);
    SweepStaleScratch(folder.Path(), "import");
    std::vector<std::string> expected = {otherKind, mine.filename().string(), notOurs};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.List(), expected);
}

}  // namespace
}  // namespace formats
