// Creation packages: the record layout, round trips, and every way a package can be damaged or hostile.
#include "storage/CreationPackage.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "formats/Compression.h"
#include "formats/Errors.h"
#include "storage/Database.h"
#include "support/storage/StorageTestSupport.h"

namespace {

using namespace storage::test;

// Little-endian record stream written by hand, independent of the encoder under test.
class Records {
  public:
    // Appends four bytes, lowest first: 5 becomes 05 00 00 00. The cast to unsigned makes the
    // shifts plain for negative values too, so -1 becomes FF FF FF FF and can serve as a damaged
    // length.
    Records& Int(int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        return *this;
    }
    // Writes each UTF-16 unit low byte first, so 0x00E9 becomes E9 00. Surrogates are not checked
    // for pairs, which lets a test write a broken name.
    Records& Units(std::u16string_view units) {
        for (char16_t u : units) bytes_.insert(bytes_.end(), {uint8_t(u & 0xFF), uint8_t(u >> 8)});
        return *this;
    }
    // Adds no length of its own, so a caller can place content that disagrees with the length
    // written before it.
    Records& Raw(std::string_view raw) {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
        return *this;
    }
    // One whole record. The name's length counts UTF-16 units, not bytes or characters: "🚀.bin" is
    // written with 6, as the rocket takes two units. The content's length counts bytes.
    Records& File(std::u16string_view name, std::string_view content) {
        return Int(static_cast<int32_t>(name.size()))
            .Units(name)
            .Int(static_cast<int32_t>(content.size()))
            .Raw(content);
    }
    // Shortens the stream from its end but leaves the lengths already written, so the last record
    // promises more than is there. The count must not exceed the bytes held, as the subtraction is
    // unsigned.
    Records& Cut(size_t count) {
        bytes_.resize(bytes_.size() - count);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    // Compresses whatever the stream holds, so damaged records arrive inside a sound gzip stream
    // and the record reader, not the decompressor, has to notice them.
    std::vector<uint8_t> Gzip() const { return formats::GzipCompress(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

// Collects the log lines written while the given function runs. The sink refers to a local vector,
// so the earlier sink has to be back in place before this returns.
std::vector<std::string> Logged(const std::function<void()>& run) {
    std::vector<std::string> lines;
    const auto previous =
        engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    run();
    engine::Log::SetSink(previous);
    return lines;
}

TEST(Package, RecordsHoldUtf16NamesAndLittleEndianLengthsSortedByPath) {
    TempFolder dir;
    fs::create_directories(dir / "creation/sub");
    WriteText(dir / "creation/Data.brixmold", "abc");
    WriteText(dir / "creation/sub/é.txt", "x");
    WriteText(dir / "creation/🚀.bin", "");
    std::vector<std::string> progress;
    ExporterImporter::CompressDirectory((dir / "creation").string(), (dir / "out.mcharbor").string(),
                                        [&](const std::string& path) { progress.push_back(path); });

    const std::vector<uint8_t> file = ReadBytes(dir / "out.mcharbor");
    // Stops the test here on a shorter file, as the next checks index the first two bytes, gzip's
    // signature.
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file[0], 0x1f);
    EXPECT_EQ(file[1], 0x8b);
    // The files were created in the same order as they sort, with the rocket after the plain
    // letters. An empty file still gets a record, with content length 0.
    const Records expected =
        Records().File(u"Data.brixmold", "abc").File(u"sub/\u00e9.txt", "x").File(u"\xD83D\xDE80.bin", "");
    // Compares the unpacked records because the compressed bytes may differ between compressors
    // and settings.
    EXPECT_EQ(formats::GzipDecompress(file), expected.Bytes());
    // Progress gives each path relative to the packed folder, in UTF-8 and in record order.
    EXPECT_EQ(progress, (std::vector<std::string>{"Data.brixmold", "sub/é.txt", "🚀.bin"}));
}

// Uses a creation saved by the database itself, so the packed Data.brixmold has real content that
// must load again as an equal creation.
TEST(Package, CreationFolderRoundTrips) {
    TempFolder dir;
    const fs::path creation = dir / "creation";
    fs::create_directories(creation);
    const Database::CreationContent c = SampleCreation();
    Database::SaveBrixmoldFileToAbsolutePath(creation.string(), c.activeBlocks, c.size, c.shapes);
    WriteText(creation / "MetaData.xml", "<MetaData><name>Round trip</name></MetaData>");
    WriteText(creation / "Preview.png", "not really a picture");
    ExporterImporter::CompressDirectory(creation.string(), (dir / "p.mcharbor").string());

    std::vector<std::string> progress;
    ExporterImporter::DecompressToDirectory((dir / "p.mcharbor").string(), (dir / "unpacked").string(),
                                            [&](const std::string& path) { progress.push_back(path); });
    EXPECT_EQ(progress, (std::vector<std::string>{"Data.brixmold", "MetaData.xml", "Preview.png"}));
    EXPECT_EQ(Database::LoadBrixmoldFileFromAbsolutePath((dir / "unpacked").string()), c);
    EXPECT_EQ(Database::LoadMetaData((dir / "unpacked").string(), true),
              (Database::MetaData{"Round trip", std::nullopt}));
    // The loaders could overlook a small change in a file, so the bytes are compared as well.
    for (const char* file : {"Data.brixmold", "MetaData.xml", "Preview.png"})
        EXPECT_EQ(ReadBytes(dir / "unpacked" / file), ReadBytes(creation / file)) << file;
}

TEST(Package, EmptyFolderPacksToNoRecordsAndUnpacksToNothing) {
    TempFolder dir;
    fs::create_directories(dir / "empty");
    ExporterImporter::CompressDirectory((dir / "empty").string(), (dir / "e.mcharbor").string());
    // No header or count stands before the records, so an empty folder gives a gzip stream with
    // nothing inside.
    EXPECT_TRUE(formats::GzipDecompress(ReadBytes(dir / "e.mcharbor")).empty());
    ExporterImporter::DecompressToDirectory((dir / "e.mcharbor").string(), (dir / "target").string());
    // The target folder is not even created when there is no record to put in it.
    EXPECT_FALSE(fs::exists(dir / "target"));
}

// Unpacking straight into a folder merges: a record replaces the file of its name, missing parent
// folders are made, and other files stay. The handler further down replaces the whole folder
// instead.
TEST(Package, UnpackingReplacesRecordsButKeepsOtherFiles) {
    TempFolder dir;
    fs::create_directories(dir / "target");
    WriteText(dir / "target/old.txt", "stays");
    WriteText(dir / "target/Data.brixmold", "old");
    WriteBytes(dir / "p.mcharbor", Records().File(u"Data.brixmold", "new").File(u"a/b/deep.txt", "d").Gzip());
    ExporterImporter::DecompressToDirectory((dir / "p.mcharbor").string(), (dir / "target").string());
    EXPECT_EQ(ReadText(dir / "target/old.txt"), "stays");
    EXPECT_EQ(ReadText(dir / "target/Data.brixmold"), "new");
    EXPECT_EQ(ReadText(dir / "target/a/b/deep.txt"), "d");
}

// One row of the table below: a label for the trace, the complete bytes of the package file, and a
// piece of text the error must contain, which ties the failure to the intended check.
struct BadPackage {
    const char* name;
    std::vector<uint8_t> file;
    const char* message;
};

std::vector<BadPackage> BadPackages() {
    // Stands before the bad part in the record cases, so a reader that wrote each file as it came
    // would leave this one behind and fail the test.
    const Records good = Records().File(u"Data.brixmold", "first file is fine");
    // Works on a copy of the good record, so rows don't pile up on each other. The bytes go
    // through a std::string because its length keeps the zeros in them.
    const auto after = [&](const Records& more) {
        Records r = good;
        r.Raw(std::string(more.Bytes().begin(), more.Bytes().end()));
        return r.Gzip();
    };
    // Both kinds of slash count as separators. An oversized name length fails for want of data,
    // but an oversized content length is refused by the limit for that file name: 1 << 20 is
    // 1048576 and 64 << 20 is 67108864. The huge preview is one byte over its limit and also cut
    // short, so the limit has to win over the zero filling that a cut preview otherwise gets.
    return {
        {"parent part", after(Records().File(u"../escape.txt", "x")), "leads out"},
        {"parent part deeper", after(Records().File(u"a/../../escape.txt", "x")), "leads out"},
        {"parent part with backslash", after(Records().File(u"a\\..\\..\\escape.txt", "x")), "leads out"},
        {"lone parent", after(Records().File(u"..", "x")), "leads out"},
        {"absolute", after(Records().File(u"/tmp/escape.txt", "x")), "absolute"},
        {"absolute with backslash", after(Records().File(u"\\escape.txt", "x")), "absolute"},
        {"drive letter", after(Records().File(u"C:escape.txt", "x")), "absolute"},
        {"empty name", after(Records().File(u"", "x")), "empty"},
        {"trailing separator", after(Records().File(u"folder/", "x")), "empty"},
        {"NUL in name", after(Records().File(std::u16string(u"a\0b", 3), "x")), "NUL"},
        {"unpaired surrogate", after(Records().File(u"\xD83D.txt", "x")), "surrogate"},
        // Zeros in a creation's own files could read as a creation with parts missing (a cut-off preview is
        // zero-filled instead, below).
        {"content cut short", after(Records().File(u"MetaData.xml", "0123456789").Cut(4)), "cut short"},
        {"cut inside the content length", after(Records().Int(3).Units(u"abc").Raw("\x05\x00")), "cut short"},
        {"cut inside the name", after(Records().Int(10).Units(u"abc")), "cut short"},
        {"cut inside the name length", after(Records().Raw("\x01\x00")), "cut short"},
        {"negative name length", after(Records().Int(-1)), "negative"},
        {"negative content length", after(Records().Int(1).Units(u"a").Int(-5)), "negative"},
        {"huge name length", after(Records().Int(0x7fffffff).Units(u"ab")), "cut short"},
        {"huge content length", after(Records().Int(1).Units(u"a").Int(0x7fffffff).Raw("tiny")), "can hold"},
        // Records are bounded by what a creation's file of that name can hold, and a creation's folder holds
        // a handful of files.
        {"junk record", after(Records().File(u"junk.bin", std::string((size_t{1} << 20) + 1, 'j'))),
         "more than the 1048576 a creation's file of that name can hold"},
        {"metadata of two mebibytes",
         after(Records().File(u"MetaData.xml", std::string(size_t{2} << 20, ' '))), "more than the 1048576"},
        {"a huge preview, cut short",
         after(Records().Int(11).Units(u"Preview.png").Int((64 << 20) + 1).Raw("x")),
         "more than the 67108864"},
        {"1025 files",
         [&] {
             // All 1025 records share one name, so the limit must count records and not distinct
             // names.
             Records many;
             for (int i = 0; i < 1025; ++i) many.File(u"e", "");
             return after(many);
         }(),
         "more than 1024 files"},
        {"not gzip", {'P', 'K', 3, 4, 0, 0}, "gzip"},
        {"empty file", {}, "gzip"},
        {"gzip cut short",
         [&] {
             // A gzip stream ends with eight bytes of checksum and length, so removing nine also
             // takes the last byte of the compressed data.
             auto f = after(Records().File(u"x", std::string(5000, 'q')));
             f.resize(f.size() - 9);
             return f;
         }(),
         "gzip"},
    };
}

TEST(Package, DamagedOrHostilePackagesFailAndWriteNothing) {
    for (const BadPackage& bad : BadPackages()) {
        SCOPED_TRACE(bad.name);
        TempFolder dir;
        WriteBytes(dir / "bad.mcharbor", bad.file);
        try {
            // The target's parents don't exist either, so a failed unpack must not leave them
            // behind. A name that climbs one level would land in a/b, still inside the temporary
            // folder, where the listing below would show it.
            ExporterImporter::DecompressToDirectory((dir / "bad.mcharbor").string(),
                                                    (dir / "a/b/target").string());
            // Reached only when nothing was thrown; without it a package accepted by mistake could
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const formats::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
        }
        EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"bad.mcharbor"});
        EXPECT_FALSE(fs::exists(dir / "a"));
    }
}

// The package's description: a last record cut short inside its content yields the file zero-filled to
// its length. Only the preview is taken so: the creation is whole without a good picture.
TEST(Package, ACutOffPreviewIsZeroFilledAndTheRestUnpacks) {
    TempFolder dir;
    // The preview's length says 10 but only "012345" remains after the cut, so the last four bytes
    // of the file come out as zeros.
    const std::vector<uint8_t> package = Records()
                                             .File(u"Data.brixmold", "creation")
                                             .File(u"MetaData.xml", "meta")
                                             .File(u"Preview.png", "0123456789")
                                             .Cut(4)
                                             .Gzip();
    WriteBytes(dir / "cut.mcharbor", package);
    ExporterImporter::DecompressToDirectory((dir / "cut.mcharbor").string(), (dir / "out").string());
    EXPECT_EQ(ReadText(dir / "out" / "Data.brixmold"), "creation");
    EXPECT_EQ(ReadText(dir / "out" / "MetaData.xml"), "meta");
    EXPECT_EQ(ReadBytes(dir / "out" / "Preview.png"),
              (std::vector<uint8_t>{'0', '1', '2', '3', '4', '5', 0, 0, 0, 0}));
}

TEST(Package, HandlerPacksAndUnpacksIntoTheCache) {
    ScopedStore store;
    const fs::path creation = store.Root() / "creation";
    fs::create_directories(creation);
    WriteText(creation / "Data.brixmold", "d");
    std::optional<std::string> package;
    // The result is assigned inside the lambda because Logged itself returns only the log lines.
    const auto packLog =
        Logged([&] { package = ExporterImporter::CompressionHandler(creation.string(), true, "My Castle"); });
    ASSERT_TRUE(package);
    // The given name becomes the file name in the cache, with the extension added when packing.
    // Unpacking uses the name as it is for the folder.
    EXPECT_EQ(*package, store.Cache().string() + "/My Castle.mcharbor");
    // The handler logs each path as its progress, so one packed file gives exactly one line.
    EXPECT_EQ(packLog, std::vector<std::string>{"Data.brixmold"});

    const auto folder = ExporterImporter::CompressionHandler(*package, false, "Unpacked");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, store.Cache().string() + "/Unpacked");
    EXPECT_EQ(ReadText(*folder + "/Data.brixmold"), "d");
}

// Unpacking under a name used before gives exactly the new package's files, with the user's permissions;
// a bad package keeps the earlier folder.
TEST(Package, HandlerReplacesAnEarlierFolderOfTheSameNameWhole) {
    ScopedStore store;
    WriteBytes(store.Root() / "first.mcharbor",
               Records().File(u"Data.brixmold", "1").File(u"Preview.png", "old picture").Gzip());
    WriteBytes(store.Root() / "second.mcharbor", Records().File(u"Data.brixmold", "2").Gzip());
    WriteBytes(store.Root() / "bad.mcharbor", Records().File(u"../x", "x").Gzip());
    ASSERT_TRUE(
        ExporterImporter::CompressionHandler((store.Root() / "first.mcharbor").string(), false, "Same"));
    const auto folder =
        ExporterImporter::CompressionHandler((store.Root() / "second.mcharbor").string(), false, "Same");
    ASSERT_TRUE(folder);
    // The first package also held Preview.png. Its absence shows that the old folder was replaced
    // and not merged with the new files.
    EXPECT_EQ(ListTree(*folder), std::vector<std::string>{"Data.brixmold"});
    EXPECT_EQ(ReadText(*folder + "/Data.brixmold"), "2");
    // The process mask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 this expects 0755. A folder first made with private permissions and then
    // moved into place would keep the narrower ones.
    EXPECT_EQ(static_cast<unsigned>(fs::status(*folder).permissions()), 0777u & ~mask);
    // Keeps the expected error line out of the test's output; the returned lines are not needed
    // here.
    Logged([&] {
        EXPECT_FALSE(
            ExporterImporter::CompressionHandler((store.Root() / "bad.mcharbor").string(), false, "Same"));
    });
    EXPECT_EQ(ReadText(*folder + "/Data.brixmold"), "2");
    EXPECT_EQ(std::distance(fs::directory_iterator(store.Cache()), {}), 1) << "no scratch folder is left";
}

// The handler turns every one of these failures into an empty result and a single log line, where
// the direct calls above throw.
TEST(Package, HandlerLogsErrorsAndGivesNothing) {
    ScopedStore store;
    WriteBytes(store.Root() / "bad.mcharbor", Records().File(u"../x", "x").Gzip());
    struct Case {
        std::string source;
        bool compress;
        std::string name;
    };
    // Covers a missing source in both directions, a damaged package, and names that would lead out
    // of the cache folder.
    const Case cases[] = {
        {(store.Root() / "absent").string(), true, "pack"},
        {(store.Root() / "bad.mcharbor").string(), false, "unpack"},
        {(store.Root() / "absent.mcharbor").string(), false, "unpack"},
        {store.Root().string(), true, "../outside"},
        {(store.Root() / "bad.mcharbor").string(), false, ".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " " + c.name);
        // Starts with a value so that the check below proves the handler returned an empty result.
        std::optional<std::string> result = "unset";
        const auto log =
            Logged([&] { result = ExporterImporter::CompressionHandler(c.source, c.compress, c.name); });
        EXPECT_FALSE(result);
        // Ends the test if there is no line, because the next check reads the first one.
        ASSERT_EQ(log.size(), 1u);
        // Searching backwards from position 0 can match only there, which makes this a test for
        // the prefix.
        EXPECT_EQ(log[0].rfind("Compression/Decompression error: ", 0), 0u) << log[0];
    }
    EXPECT_FALSE(fs::exists(store.Root() / "outside.mcharbor"));
    EXPECT_FALSE(fs::exists(store.Root() / "x"));
}

TEST(Inbox, ImportsTheFirstPackageAndDeletesEveryInboxFile) {
    ScopedStore store;
    // A missing inbox and an empty one are both ordinary and give nothing.
    EXPECT_FALSE(Database::CheckInboxIOS());  // no inbox folder
    const fs::path inbox = store.Data() / "Inbox";
    fs::create_directories(inbox);
    EXPECT_FALSE(Database::CheckInboxIOS());  // empty

    // Written before the "A" package so that the order of creation differs from the order of
    // names; the first by name must win.
    WriteBytes(inbox / "B second.mcharbor", Records().File(u"Data.brixmold", "second").Gzip());
    WriteBytes(inbox / "A first.mcharbor", Records().File(u"Data.brixmold", "first").Gzip());
    const auto unpacked = Database::CheckInboxIOS();
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(*unpacked, store.Cache().string() + "/A first");
    EXPECT_EQ(ReadText(*unpacked + "/Data.brixmold"), "first");
    // The second package is deleted too, although it was never unpacked, so each check brings in
    // one package at most.
    EXPECT_TRUE(fs::is_empty(inbox));
    EXPECT_FALSE(fs::exists(store.Cache() / "B second"));
}

TEST(Inbox, DamagedPackageIsDeletedAndGivesNothing) {
    ScopedStore store;
    const fs::path inbox = store.Data() / "Inbox";
    fs::create_directories(inbox);
    WriteText(inbox / "broken.mcharbor", "not a package");
    // A value to begin with, so that an empty result must have come from the call.
    std::optional<std::string> result = "unset";
    const auto log = Logged([&] { result = Database::CheckInboxIOS(); });
    EXPECT_FALSE(result);
    // A package that can't be read is deleted all the same, so the next check doesn't meet it
    // again.
    EXPECT_TRUE(fs::is_empty(inbox));
    // Guards the index on the next line. Unlike the handler's test, this one doesn't fix how many
    // lines are logged.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("Compression/Decompression error"), std::string::npos);
}

}  // namespace
