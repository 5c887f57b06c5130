// `cubeharbor info`, `import` and `export mcharbor`, run as a user would run them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ImageCodec.h"
#include "formats/Compression.h"
#include "storage/CreationPackage.h"
#include "storage/Database.h"
#include "storage/MetaDataXml.h"
#include "support/KillAt.h"
#include "support/storage/CreationFolders.h"
#include "support/storage/StorageTestSupport.h"

namespace {

using namespace storage::test;

// Runs the `info`, `import` and `export` commands as child processes and compares their exit
// codes, their text and the folders they leave with what was put in. MakeCreation supplies a known
// creation folder, Cubeharbor runs the program on it, and the tests then read the result from
// disk. Failures follow one pattern: exit 1 with a single error line for bad input, exit 2 for
// wrong arguments, and a destination left as it was. Working in a fresh TempFolder lets several
// tests count what is there and so notice leftovers.
RunResult Cubeharbor(std::vector<std::string> args, const fs::path& folder = {}) {
    const fs::path exe = CubeharborExecutable();
    // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value; the message tells a missing build from a failing command.
    EXPECT_TRUE(fs::exists(exe)) << exe << " is not built (build the cubeharbor target)";
    args.insert(args.begin(), exe.string());
    return RunProgram(args, RunOptions().InFolder(folder));
}

// Saves SampleCreation with two more cells and returns the folder. As the `info` test shows, one
// GrassBlock comes from the sample and one from here, and the Clear cell is not counted. Without a
// name no MetaData.xml is written, so the folder holds two files instead of three.
fs::path MakeCreation(const fs::path& folder, const std::optional<std::string>& name) {
    fs::create_directories(folder);
    Database::CreationContent c = SampleCreation();
    c.activeBlocks.push_back({ColorCode::GrassBlock, 3, 3, 3});
    c.activeBlocks.push_back({ColorCode::Clear, 4, 4, 4});  // an empty cell is no block
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), c.activeBlocks, c.size, c.shapes);
    if (name) WriteText(folder / "MetaData.xml", storage::EncodeMetaDataXml({name, std::nullopt}));
    // Not a real PNG: plain text is enough for a file that is carried along, and it makes a kept
    // preview easy to tell from a rendered one.
    WriteText(folder / "Preview.png", "picture");
    return folder;
}

TEST(CommandLine, InfoPrintsOneJsonObject) {
    TempFolder dir;
    const RunResult named = Cubeharbor({"info", MakeCreation(dir / "castle", "Castle \"Ö\"").string()});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    // The whole output is compared as text, which also fixes the order of the keys, the escaping
    // of the quotes and the Ö left unescaped. The four blocks are 2 + 1 + 1 over the kinds.
    EXPECT_EQ(
        named.out,
        "{\"name\":\"Castle \\\"Ö\\\"\",\"size\":[16,16,16],\"blocks\":4,"
        "\"kinds\":{\"GrassBlock\":2,\"BlockOfDiamond\":1,\"GlazedTerracottaBlack\":1},\"shapes\":2}\n");

    const RunResult unnamed = Cubeharbor({"info", MakeCreation(dir / "anonymous", std::nullopt).string()});
    ASSERT_EQ(unnamed.exitCode, 0) << unnamed.err;
    const auto json = nlohmann::json::parse(unnamed.out);
    EXPECT_TRUE(json["name"].is_null());
    // The name is present as null, not left out, so an unnamed creation has the same five keys as
    // a named one.
    EXPECT_EQ(json.size(), 5u);

    fs::create_directories(dir / "empty");
    // Only the data file is saved here: `info` needs neither metadata nor a preview, and no blocks
    // gives an empty object for the kinds.
    Database::SaveBrixmoldFileToAbsolutePath((dir / "empty").string(), {}, {8, 8, 8}, {});
    EXPECT_EQ(Cubeharbor({"info", (dir / "empty").string()}).out,
              "{\"name\":null,\"size\":[8,8,8],\"blocks\":0,\"kinds\":{},\"shapes\":0}\n");
}

TEST(CommandLine, InfoOnBadInputExitsWithOneLine) {
    TempFolder dir;
    RunResult r = Cubeharbor({"info", (dir / "nothing").string()});
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "no creation file");

    fs::create_directories(dir / "broken");
    WriteText(dir / "broken/Data.brixmold", "garbage");
    r = Cubeharbor({"info", (dir / "broken").string()});
    EXPECT_EQ(r.exitCode, 1);
    // The error has to name the file that could not be read, not just the folder the user gave.
    ExpectOneErrorLine(r, (dir / "broken/Data.brixmold").string());

    MakeCreation(dir / "bad metadata", "x");
    // The element is never closed, so the XML is malformed while the data file beside it stays
    // readable; `info` must still fail.
    WriteText(dir / "bad metadata/MetaData.xml", "<MetaData>");
    r = Cubeharbor({"info", (dir / "bad metadata").string()});
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "MetaData.xml");

    // Too few or too many arguments are wrong usage, decided before it matters whether `a` or `b`
    // exists.
    EXPECT_EQ(Cubeharbor({"info"}).exitCode, 2);
    EXPECT_EQ(Cubeharbor({"info", "a", "b"}).exitCode, 2);
}

TEST(CommandLine, InfoReadsADamagedNameAsItsRepair) {
    TempFolder dir;
    const fs::path folder = MakeCreation(dir / "damaged", std::nullopt);
    // Two kinds of damage in one name: the byte FF can never occur in UTF-8, and XML does not
    // allow a reference to character 0.
    WriteText(folder / "MetaData.xml", "<MetaData><name>Bad\xff&#0;end</name></MetaData>");
    const RunResult r = Cubeharbor({"info", folder.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Each damaged spot becomes one U+FFFD, the bytes EF BF BD. The literal is split before "end"
    // because a hex escape takes in every hex digit that follows, so the `e` would otherwise be
    // read as part of \xBD.
    EXPECT_EQ(nlohmann::json::parse(r.out).at("name"),
              "Bad\xEF\xBF\xBD\xEF\xBF\xBD"
              "end")
        << r.out;
}

TEST(CommandLine, ExportedPackageImportsAsTheSameCreation) {
    TempFolder dir;
    const fs::path creation = MakeCreation(dir / "castle", "Castle");
    const fs::path package = dir / "shared.mcharbor";
    const RunResult exported = Cubeharbor({"export", "mcharbor", creation.string(), "-o", package.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, package.string() + "\n");

    const fs::path imported = dir / "imported";
    const RunResult r = Cubeharbor({"import", package.string(), "-o", imported.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, imported.string() + "\n");
    // The file lists are compared before the contents, so a file too many in the import is noticed
    // as well as one that is lacking.
    EXPECT_EQ(ListTree(imported), ListTree(creation));
    for (const std::string& file : ListTree(creation))
        EXPECT_EQ(ReadBytes(imported / file), ReadBytes(creation / file));
    // Three files in each folder and the package make 7; ListTree counts files and not folders.
    EXPECT_EQ(ListTree(dir.Path()).size(), 7u);  // the two folders and the package, nothing else
}

// The app's list shows a creation by its preview: an import that brings none gets one rendered, as the
// editor renders it when it saves; a package's own preview is kept.
TEST(CommandLine, AnImportedCreationWithoutAPictureGetsItsPreview) {
    TempFolder dir;
    const fs::path model = dir / "Pingis.schem";
    // A .schem file brings no preview, which makes it the first of the two imports that need one
    // rendered.
    ASSERT_EQ(Cubeharbor({"export", "schem", (BuiltAssetFolder() / "FeaturedModels" / "Pingis").string(),
                          "-o", model.string()})
                  .exitCode,
              0);
    fs::path bare = MakeCreation(dir / "bare", "Bare");
    // Removed before the export, so the package is a complete creation except for its picture.
    fs::remove(bare / "Preview.png");
    ASSERT_EQ(
        Cubeharbor({"export", "mcharbor", bare.string(), "-o", (dir / "bare.mcharbor").string()}).exitCode,
        0);
    for (const fs::path& file : {model, dir / "bare.mcharbor"}) {
        SCOPED_TRACE(file.filename().string());
        const fs::path imported = dir / ("imported-" + file.stem().string());
        const RunResult r = Cubeharbor({"import", file.string(), "-o", imported.string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // A row of the 400-pixel picture takes 400 x 4 = 1600 bytes, so the offset 200 * 1600 +
        // 800 used below is pixel (200, 200), the middle. It is compared with the first pixel, in
        // the corner.
        const engine::Image preview = engine::ImageCodec::LoadPng((imported / "Preview.png").string());
        EXPECT_EQ(preview.width, 400);
        EXPECT_EQ(preview.height, 400);
        // Not one colour: the creation on its showcase against the sky.
        EXPECT_NE(std::vector<uint8_t>(preview.rgba.begin(), preview.rgba.begin() + 4),
                  std::vector<uint8_t>(preview.rgba.begin() + 200 * 1600 + 800,
                                       preview.rgba.begin() + 200 * 1600 + 804));
    }
    // A package that brings its picture keeps it.
    const fs::path pictured = MakeCreation(dir / "pictured", "Pictured");
    ASSERT_EQ(
        Cubeharbor({"export", "mcharbor", pictured.string(), "-o", (dir / "p.mcharbor").string()}).exitCode,
        0);
    // The preview in this package is the text "picture", so had the import rendered a new one, the
    // comparison after it would fail.
    ASSERT_EQ(Cubeharbor({"import", (dir / "p.mcharbor").string(), "-o", (dir / "p").string()}).exitCode, 0);
    EXPECT_EQ(ReadText(dir / "p" / "Preview.png"), "picture");
}

// Drawing costs memory for every face shown: a creation of more than a million blocks is imported without
// its picture, saying so, rather than with gigabytes for the picture alone.
TEST(CommandLine, ACreationTooLargeToDrawIsImportedWithoutAPictureAndSaysSo) {
    TempFolder dir;
    // The smallest cube over the limit: an edge of 100 gives exactly 1,000,000 blocks, which is
    // not yet more than a million.
    constexpr int kEdge = 101;  // 1,030,301 blocks
    std::vector<PositionBlock> blocks;
    blocks.reserve(static_cast<size_t>(kEdge) * kEdge * kEdge);
    // The two kinds alternate like a chessboard in all three directions, so no block has a
    // neighbour of its own kind.
    for (int x = 0; x < kEdge; ++x)
        for (int y = 0; y < kEdge; ++y)
            for (int z = 0; z < kEdge; ++z)
                blocks.emplace_back((x + y + z) % 2 ? ColorCode::Stone : ColorCode::Glass, x, y, z);
    const fs::path creation = test_support::WriteCreationFolder(dir / "big", blocks, kEdge, "Big");
    const fs::path model = dir / "Big.schem";
    // Going through .schem drops any picture, so the import has to decide for itself whether to
    // draw one.
    ASSERT_EQ(Cubeharbor({"export", "schem", creation.string(), "-o", model.string()}).exitCode, 0);
    const RunResult r = Cubeharbor({"import", model.string(), "-o", (dir / "imported").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The lack of a picture is a warning and not a failure: the exit code above stays 0 and the
    // creation itself is written.
    EXPECT_NE(r.err.find("warning: the creation has no preview picture: it has more than 1000000 blocks"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::exists(dir / "imported" / "Data.brixmold"));
    EXPECT_FALSE(fs::exists(dir / "imported" / "Preview.png"));
}

TEST(CommandLine, ImportDefaultsToAFolderNamedAfterThePackage) {
    TempFolder dir;
    // The file is called "My Ship" but the creation inside "Ship", so the test can tell which of
    // the two names the folder and which stays in the metadata.
    const fs::path package = dir / "My Ship.mcharbor";
    ExporterImporter::CompressDirectory(MakeCreation(dir / "ship", "Ship").string(), package.string());
    fs::create_directories(dir / "work");
    // Without -o the destination is relative, so the command runs in `work` and the new folder has
    // to appear there.
    const RunResult r = Cubeharbor({"import", package.string()}, dir / "work");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Database::LoadMetaData((dir / "work/My Ship").string(), true)->name, "Ship");
}

TEST(CommandLine, BadPackagesLeaveNothingAtTheDestination) {
    TempFolder dir;
    // Builds packages whose compression and records are well formed, so that a case fails for its
    // contents and not already while being unpacked.
    const auto gzip = [](std::vector<storage::PackageFile> files) {
        return formats::GzipCompress(storage::EncodePackageRecords(files));
    };
    const std::vector<uint8_t> content = {'d', 'a', 't', 'a'};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* message;
    };
    // The "escape" case puts its bad path second, after an acceptable file, so a command that
    // wrote files as it read them would leave the first one behind.
    const Case cases[] = {
        {"escape", gzip({{"Data.brixmold", content}, {"../escape", content}}), "leads out"},
        {"no creation", gzip({{"notes.txt", content}}), "no creation file"},
        {"empty package", gzip({}), "no creation file"},
        {"broken creation", gzip({{"Data.brixmold", content}}), "Data.brixmold"},
        {"not a package", {'n', 'o'}, "gzip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "in.mcharbor", c.file);
        const RunResult r =
            Cubeharbor({"import", (dir / "in.mcharbor").string(), "-o", (dir / "out").string()});
        EXPECT_EQ(r.exitCode, 1);
        ExpectOneErrorLine(r, c.message);
        EXPECT_EQ(ListTree(dir.Path()), std::vector<std::string>{"in.mcharbor"});
        // ListTree does not show empty folders, so the entries are counted directly too: a
        // leftover folder, even an empty one, would make it 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    }
    EXPECT_EQ(
        Cubeharbor({"import", (dir / "absent.mcharbor").string(), "-o", (dir / "out").string()}).exitCode, 1);
    EXPECT_EQ(Cubeharbor({"import"}).exitCode, 2);
}

TEST(CommandLine, ImportNeverMergesIntoAnExistingFolder) {
    TempFolder dir;
    const fs::path package = dir / "p.mcharbor";
    ExporterImporter::CompressDirectory(MakeCreation(dir / "c", "C").string(), package.string());
    fs::create_directories(dir / "taken");
    // A data file with recognisable text, so that overwriting it, or adding the package's other
    // files beside it, would be seen.
    WriteText(dir / "taken/Data.brixmold", "mine");
    const RunResult r = Cubeharbor({"import", package.string(), "-o", (dir / "taken").string()});
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "already exists");
    EXPECT_EQ(ListTree(dir / "taken"), std::vector<std::string>{"Data.brixmold"});
    EXPECT_EQ(ReadText(dir / "taken/Data.brixmold"), "mine");

    fs::create_directories(dir / "empty");  // an empty folder is filled
    EXPECT_EQ(Cubeharbor({"import", package.string(), "-o", (dir / "empty").string()}).exitCode, 0);
    EXPECT_EQ(ListTree(dir / "empty").size(), 3u);
}

TEST(CommandLine, ExportOfSomethingThatIsNoCreationWritesNothing) {
    TempFolder dir;
    fs::create_directories(dir / "plain");
    WriteText(dir / "plain/notes.txt", "x");
    const RunResult r =
        Cubeharbor({"export", "mcharbor", (dir / "plain").string(), "-o", (dir / "o.mcharbor").string()});
    EXPECT_EQ(r.exitCode, 1);
    ExpectOneErrorLine(r, "no creation file");
    EXPECT_FALSE(fs::exists(dir / "o.mcharbor"));
}

// However many files a package holds, the imported folder is synced once as a whole, not file by file
// (a package of many small files took half a minute).
TEST(CommandLine, AnImportSyncsTheFolderOnceNotEachFile) {
    TempFolder dir;
    const fs::path creation = MakeCreation(dir / "c", "Many");
    fs::create_directories(creation / "notes");
    for (int i = 0; i < 300; ++i) WriteText(creation / "notes" / ("note" + std::to_string(i) + ".txt"), "n");
    ASSERT_EQ(Cubeharbor({"export", "mcharbor", creation.string(), "-o", (dir / "many.mcharbor").string()})
                  .exitCode,
              0);
    fs::create_directories(dir / "in");
    // Started through RunProgram and not the helper above, because the run needs options of its
    // own: they trace what happens in `in` and log it to moments.txt, which lies outside that
    // folder.
    const RunResult r = RunProgram({CubeharborExecutable().string(), "import",
                                    (dir / "many.mcharbor").string(), "-o", (dir / "in" / "Many").string()},
                                   TracingMoments({}, dir / "in", dir / "moments.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // All 300 notes must have arrived, or a low number of syncs would prove nothing.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir / "in" / "Many" / "notes"), {}), 300);
    size_t syncs = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 for a
    // sync and 0 for anything else.
    for (const std::string& moment : ReadMoments(dir / "moments.txt")) syncs += moment.rfind("sync ", 0) == 0;
    EXPECT_GE(syncs, 1u);
    EXPECT_LE(syncs, 2u) << "the file system and the folder, once each";
}

}  // namespace
