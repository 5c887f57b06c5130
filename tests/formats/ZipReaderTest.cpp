// Archives made by Info-ZIP's zip read back: files and folders with their bytes, names found, reads
// bounded, and an archive whose bytes were damaged refused; raw deflate streams as gzip holds them.
#include <gtest/gtest.h>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/ZipReader.h"
#include "formats/support/FormatsTestSupport.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

TEST(ZipReader, ReadsWhatZipPacked) {
    test::TempFolder folder;
    fs::create_directories(folder / "World" / "region");
    test::WriteText(folder / "World" / "level.dat", std::string(5000, 'x'));
    test::WriteText(folder / "World" / "region" / "r.0.0.mca", "region");
    ASSERT_EQ(test::RunProgram({"zip", "-q", "-r", "world.zip", "World"},
                               test::RunOptions().InFolder(folder.Path()))
                  .exitCode,
              0);
    const ZipReader zip(folder / "world.zip");
    std::vector<std::string> names;
    for (const ZipReader::Entry& entry : zip.Entries())
        names.push_back(entry.name + (entry.folder ? "/" : ""));
    // zip packs folder contents in the order it meets them, so the names are sorted before they
    // are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"World/", "World/level.dat", "World/region/",
                                               "World/region/r.0.0.mca"}));
    const std::optional<size_t> level = zip.Find("World/level.dat");
    ASSERT_TRUE(level.has_value());
    // The limit is inclusive: 5000 bytes pass with a limit of 5000, and one less is refused.
    EXPECT_EQ(zip.Read(*level, 5000), std::vector<uint8_t>(5000, 'x'));
    EXPECT_THROW(zip.Read(*level, 4999), FormatError);
    EXPECT_FALSE(zip.Find("World/region").has_value()) << "a folder is no file";
    zip.Extract(*zip.Find("World/region/r.0.0.mca"), folder / "out.mca", 100);
    EXPECT_EQ(test::ReadText(folder / "out.mca"), "region");
}

TEST(ZipReader, ADamagedArchiveIsRefused) {
    test::TempFolder folder;
    std::string noise(20000, ' ');
    uint32_t state = 7;
    // Noise hardly compresses, so the archive stays near 20000 bytes and offset 10000 falls within
    // the packed data. Repetitive text would shrink to far less than that. The fixed seed gives
    // the same bytes on every run.
    for (char& c : noise) c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
    test::WriteText(folder / "level.dat", noise);
    ASSERT_EQ(
        test::RunProgram({"zip", "-q", "w.zip", "level.dat"}, test::RunOptions().InFolder(folder.Path()))
            .exitCode,
        0);
    std::vector<uint8_t> bytes = test::ReadBytes(folder / "w.zip");
    bytes[10000] ^= 0xFF;  // inside the entry's data
    test::WriteBytes(folder / "w.zip", bytes);
    // Opening succeeds, because the directory at the archive's end is intact; the damage shows
    // only when the entry is read.
    const ZipReader zip(folder / "w.zip");
    // The limit of 1 MiB is far above the 20000 bytes, so it is not the size that gets the entry
    // refused.
    EXPECT_THROW(zip.Read(0, 1 << 20), FormatError);
    test::WriteText(folder / "not.zip", "not an archive");
    EXPECT_THROW(ZipReader{folder / "not.zip"}, FormatError);
    // A file that is not there is an IOError, while one that is there but is no archive is a
    // FormatError.
    EXPECT_THROW(ZipReader{folder / "missing.zip"}, IOError);
}

TEST(Compression, ABareDeflateStreamInflates) {
    test::TempFolder folder;
    const std::string text(30000, 'z');
    test::WriteText(folder / "t", text + "tail");
    // With -n the header holds no file name and keeps its fixed 10 bytes, which the cut below
    // relies on. gzip replaces t with t.gz.
    ASSERT_EQ(test::RunProgram({"gzip", "-n", folder.Path().string() + "/t"}).exitCode, 0);
    const std::vector<uint8_t> gzip = test::ReadBytes(folder / "t.gz");
    // gzip without a name: a 10-byte header, the bare stream, an 8-byte trailer.
    const std::vector<uint8_t> bare(gzip.begin() + 10, gzip.end() - 8);
    const std::vector<uint8_t> inflated = DeflateDecompress(bare);
    // The different last four bytes show that the stream is inflated to its very end, not just
    // through the long run.
    EXPECT_EQ(std::string(inflated.begin(), inflated.end()), text + "tail");
    // The output would be 30004 bytes, so a limit of 100 must stop it.
    EXPECT_THROW(DeflateDecompress(bare, 100), FormatError);
}

}  // namespace
}  // namespace formats
