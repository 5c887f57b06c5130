// The ZIP writer, judged by the system's unzip.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "formats/Errors.h"
#include "formats/Progress.h"
#include "formats/Zip.h"
#include "formats/support/FormatsTestSupport.h"

namespace formats {
namespace {

using test::RunOptions;
using test::RunProgram;

// Entry name -> method column of `unzip -v`.
std::map<std::string, std::string> ListEntries(const std::filesystem::path& archive) {
    test::RunResult listing = RunProgram({"unzip", "-v", archive.string()});
    // An EXPECT, since gtest's ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    EXPECT_EQ(listing.exitCode, 0) << listing.out;
    std::map<std::string, std::string> entries;
    std::istringstream lines(listing.out);
    std::string line;
    // Rows look like: "  Length  Method  Size  Cmpr  Date  Time  CRC-32  Name".
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string length, method, size, ratio, date, time, crc, name;
        // Title and totals lines have too few fields and drop out here.
        if (!(fields >> length >> method >> size >> ratio >> date >> time >> crc)) continue;
        // The heading and the dashed rules do have enough fields, but their first one is not a
        // number.
        if (length.find_first_not_of("0123456789") != std::string::npos || crc.size() != 8) continue;
        // The rest of the line is the name, so a name with spaces stays whole; the padding before
        // it is skipped.
        std::getline(fields >> std::ws, name);
        entries[name] = method;
    }
    return entries;
}

void MakeWorldLikeTree(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "db");
    std::filesystem::create_directories(root / "cache");  // an empty folder gives no entry
    test::WriteBytes(root / "level.dat", std::vector<uint8_t>(600, 7));
    test::WriteBytes(root / "levelname.txt", {'C', 'u', 'b', 'e'});
    test::WriteBytes(root / "db" / "CURRENT", {'M', 'A', 'N', '\n'});
    std::vector<uint8_t> table(100000);
    // The bytes repeat every 251 positions, so the table compresses well, yet a misplaced or
    // missing block would still show in the comparison.
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i % 251);
    test::WriteBytes(root / "db" / "000005.ldb", table);
}

TEST(Zip, DirectoryTreeIsDeflatedWithEntriesAtTheRoot) {
    test::TempFolder folder;
    MakeWorldLikeTree(folder / "World");
    auto archive = folder / "Cubeharbor.mcworld";
    ZipDirectory(folder / "World", archive);

    std::map<std::string, std::string> entries = ListEntries(archive);
    std::vector<std::string> names;
    for (const auto& [name, method] : entries) {
        names.push_back(name);
        // unzip adds a level letter after the method, as in Defl:N, so only the start is compared.
        // This holds for the four-byte CURRENT as well: small files are deflated too.
        EXPECT_EQ(method.rfind("Defl", 0), 0u) << name << " stored with " << method;
    }
    // The names carry no World/ in front, and the empty cache folder is absent. The map has
    // already sorted them, with digits before capitals.
    EXPECT_EQ(names, (std::vector<std::string>{"db/000005.ldb", "db/CURRENT", "level.dat", "levelname.txt"}));
    EXPECT_EQ(RunProgram({"unzip", "-tq", archive.string()}).exitCode, 0);
    auto content = RunProgram({"unzip", "-p", archive.string(), "db/000005.ldb"});
    std::vector<uint8_t> original = test::ReadBytes(folder / "World" / "db" / "000005.ldb");
    // Compared as a plain truth value, so a mismatch does not print 100000 bytes.
    EXPECT_TRUE(content.out == std::string(original.begin(), original.end()));
    // Only the archive and its source remain: no temporary file stays beside them.
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"Cubeharbor.mcworld", "World"}));
}

TEST(Zip, EqualInputsGiveEqualArchives) {
    test::TempFolder folder;
    MakeWorldLikeTree(folder / "World");
    ZipWriter::Options options;
    // ZIP entries carry a modification time, so a fixed one keeps the clock out of the comparison.
    options.modificationTime = 1700000000;
    ZipDirectory(folder / "World", folder / "a.zip", options);
    ZipDirectory(folder / "World", folder / "b.zip", options);
    EXPECT_EQ(test::ReadBytes(folder / "a.zip"), test::ReadBytes(folder / "b.zip"));
}

TEST(Zip, BytesFromMemory) {
    test::TempFolder folder;
    auto archive = folder / "out.zip";
    ZipWriter writer(archive);
    writer.AddBytes("MetaData.xml", {'<', 'M', '/', '>'});
    writer.AddBytes("sub/dir/file.bin", std::vector<uint8_t>(5000, 1));
    EXPECT_FALSE(std::filesystem::exists(archive));  // nothing appears before Commit
    writer.Commit();
    EXPECT_EQ(RunProgram({"unzip", "-p", archive.string(), "MetaData.xml"}).out, "<M/>");
    // Two entries only: the folders sub and sub/dir get none of their own.
    EXPECT_EQ(ListEntries(archive).size(), 2u);
}

TEST(Zip, FailureLeavesTheDestinationUntouched) {
    test::TempFolder folder;
    auto archive = folder / "out.mcworld";
    test::WriteBytes(archive, {'o', 'l', 'd'});
    test::WriteBytes(folder / "vanishing", {1, 2, 3});
    {
        ZipWriter writer(archive);
        writer.AddBytes("kept.txt", {'k'});
        // Adding works while the file exists; its loss is noticed only in Commit, after another
        // entry was already accepted.
        writer.AddFile("vanishing", folder / "vanishing");
        std::filesystem::remove(folder / "vanishing");  // disappears before the archive is written
        EXPECT_THROW(writer.Commit(), IOError);
    }
    EXPECT_EQ(test::ReadBytes(archive), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"out.mcworld"});
}

// The archive is written in one call: its progress is reported to the work's state, and a request to stop
// ends it with the destination as it was.
TEST(Zip, WritingReportsItsProgressAndStopsWhenAsked) {
    test::TempFolder folder;
    const auto archive = folder / "out.mcworld";
    test::WriteBytes(archive, {'o', 'l', 'd'});
    // The stopped pass has to come first: it expects the old bytes at the destination, which the
    // second pass replaces.
    for (const bool stop : {true, false}) {
        ProgressState state;
        state.cancelRequested = stop;
        // The writer is not handed the state; Commit reaches it through this scope, which
        // therefore has to be in place before the call.
        const ProgressScope scope(state);
        ZipWriter writer(archive);
        for (int i = 0; i < 4; ++i)
            writer.AddBytes("part" + std::to_string(i), std::vector<uint8_t>(200000, 7));
        if (stop) {
            EXPECT_THROW(writer.Commit(), Cancelled);
            EXPECT_EQ(test::ReadBytes(archive), (std::vector<uint8_t>{'o', 'l', 'd'}));
            // The writer is still alive here, so a cancelled Commit has cleaned up by itself,
            // without waiting for the destructor.
            EXPECT_EQ(folder.List(), std::vector<std::string>{"out.mcworld"});
        } else {
            writer.Commit();
            EXPECT_FLOAT_EQ(state.done, 1.0f);
            EXPECT_EQ(ListEntries(archive).size(), 4u);
        }
    }
}

TEST(Zip, AbandonedWriterLeavesNothing) {
    test::TempFolder folder;
    {
        ZipWriter writer(folder / "never.zip");
        // An entry is added but Commit is never called, so neither the archive nor a temporary
        // file may remain.
        writer.AddBytes("a", {1});
    }
    EXPECT_TRUE(folder.List().empty());
}

TEST(Zip, BadEntriesAreRefused) {
    test::TempFolder folder;
    ZipWriter writer(folder / "out.zip");
    // Refused are an empty name, an absolute path, empty, dot and dot-dot segments, a backslash
    // and a trailing slash. These would leave the target folder, or name no plain file, when
    // unpacked.
    for (const char* name : {"", "/etc/passwd", "../up", "a/../b", "a//b", "./a", "a\\b", "dir/"}) {
        EXPECT_THROW(writer.AddBytes(name, {1}), FormatError) << name;
    }
    writer.AddBytes("once", {1});
    EXPECT_THROW(writer.AddBytes("once", {2}), FormatError);
    EXPECT_THROW(writer.AddFile("missing", folder / "missing"), IOError);
    EXPECT_THROW(writer.AddDirectoryTree(folder / "missing"), IOError);
    // The refused calls have not spoiled the writer: it still commits the one good entry.
    writer.Commit();
    // The first content, byte 1, is kept; the refused duplicate did not replace it with 2.
    EXPECT_EQ(RunProgram({"unzip", "-p", (folder / "out.zip").string(), "once"}).out, "\x01");
    // After Commit the writer takes no more entries, and reports this as an IOError, not as a bad
    // name.
    EXPECT_THROW(writer.AddBytes("late", {1}), IOError);
}

TEST(Zip, EmptyTreeGivesAnEmptyArchive) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "empty");
    ZipDirectory(folder / "empty", folder / "empty.zip");
    // The error stream is merged in, so the message is found whichever stream unzip writes it to.
    auto listing =
        RunProgram({"unzip", "-l", (folder / "empty.zip").string()}, RunOptions().ErrorsIntoOutput());
    EXPECT_NE(listing.out.find("zipfile is empty"), std::string::npos) << listing.out;
}

TEST(Zip, LevelOutsideOneToNineIsRefused) {
    test::TempFolder folder;
    ZipWriter::Options options;
    options.compressionLevel = 0;
    // The constructor itself refuses the level, before any entry is added.
    EXPECT_THROW(ZipWriter(folder / "x.zip", options), FormatError);
}

}  // namespace
}  // namespace formats
