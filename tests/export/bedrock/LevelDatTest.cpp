// The template world's level.dat as the build generates it, and the exporter's stamp of the time of
// export, which writes bytes 502..505 without parsing the file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "export/bedrock/LevelDBEditor.h"
#include "export/bedrock/WorldName.h"
#include "formats/Errors.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"
#include "support/export/BedrockTestSupport.h"

namespace bedrock_test {
namespace {

namespace fs = std::filesystem;
namespace nbt = formats::nbt;

// Checks level.dat at the level of its bytes: an 8-byte header of storage version and length, then
// little-endian NBT. Tests read the built template or copy it to a temporary folder, change the
// copy with NameWorld or StampLastPlayed, and read it back as raw bytes, as NBT or through the
// judge. What ties them together is the fixed offset 502: stamping does not search for its field,
// so naming a world must leave it in place. Where both are applied, naming comes first.
std::vector<uint8_t> TemplateLevelDat() {
    const fs::path path = BuiltAssetFolder() / "InfiniteWorld" / "level.dat";
    EXPECT_TRUE(fs::exists(path)) << "the template world is not built: build the `assets` target first";
    return ReadBytes(path);
}

// Reads four bytes, lowest first: 00 20 49 69 gives 0x69492000, which is 1766400000. The sum is
// built unsigned so that bit 31 can be set, and the caller must make sure that at + 3 lies inside
// the vector.
int32_t I32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes[at + i]} << (8 * i);
    return static_cast<int32_t>(value);
}

TEST(LevelDat, HeaderAndLastPlayedSitWhereTheExporterWrites) {
    const std::vector<uint8_t> bytes = TemplateLevelDat();
    // The 8-byte value fills bytes 502 to 509 and at least one more byte must follow. A fatal
    // check is needed because the lines below index without looking at the length.
    ASSERT_GT(bytes.size(), 510u);
    EXPECT_EQ(I32(bytes, 0), 10);                                      // storage version
    EXPECT_EQ(I32(bytes, 4), static_cast<int32_t>(bytes.size() - 8));  // length of the rest
    // Tag type Long, name length 10 (little-endian), "LastPlayed", then the value at 502.
    EXPECT_EQ(bytes[489], 0x04);
    EXPECT_EQ(bytes[490], 10);
    EXPECT_EQ(bytes[491], 0);
    EXPECT_EQ(std::memcmp(&bytes[492], "LastPlayed", 10), 0);
    static_assert(LevelDBEditor::kLastPlayedOffset == 502);
}

TEST(LevelDat, IsLittleEndianNbtWithTheFlatWorldsSettings) {
    const std::vector<uint8_t> bytes = TemplateLevelDat();
    // The NBT starts after the 8-byte header, which is not part of the document.
    const nbt::Document document = nbt::Read(std::span(bytes).subspan(8), {.format = nbt::kBedrockEdition});
    EXPECT_EQ(document.rootName, "");
    const nbt::Compound& root = document.root;
    // Stamping writes only the low four bytes, so the template's zero upper half is what makes the
    // whole 64-bit value come out right.
    EXPECT_EQ(root.Get<nbt::Long>("LastPlayed"), 0);
    EXPECT_EQ(root.Get<nbt::Int>("StorageVersion"), 10);
    EXPECT_EQ(root.Get<nbt::Int>("Generator"), 2);  // flat
    EXPECT_EQ(root.Get<nbt::String>("LevelName"), "Cubeharbor");
    // The generated land meets the export's ground: grass on top at height 67.
    const std::string& layers = root.Get<nbt::String>("FlatWorldLayers");
    // Layers are listed from the bottom up, and the closing bracket in the search text makes grass
    // the last one. With the top at height 67, these 131 layers reach down to -63.
    EXPECT_NE(
        layers.find(
            R"({"block_name":"minecraft:dirt","count":130},{"block_name":"minecraft:grass","count":1}])"),
        std::string::npos)
        << layers;
    // The comparison is exact, so even a line break at the end of the file would fail.
    EXPECT_EQ(ReadBytes(BuiltAssetFolder() / "InfiniteWorld" / "levelname.txt"),
              std::vector<uint8_t>({'C', 'u', 'b', 'e', 'h', 'a', 'r', 'b', 'o', 'r'}));
}

TEST(LevelDat, JudgeReadsTheTemplateAndAStampedCopy) {
    TempFolder folder;
    const fs::path copy = folder / "level.dat";
    // Stamping changes the file in place, so it works on a copy and leaves the built template as
    // other tests expect it.
    fs::copy_file(BuiltAssetFolder() / "InfiniteWorld" / "level.dat", copy);
    LevelDBEditor::StampLastPlayed(copy, 1766400000);
    const RunResult judged =
        RunProgram({"node", JudgeScript("mcworld-blocks.mjs").string(), "level", copy.string()});
    ASSERT_EQ(judged.exitCode, 0) << judged.out;
    EXPECT_NE(judged.out.find("\"storageVersion\":10"), std::string::npos) << judged.out;
    // The judge prints the 64-bit value in quotes. It reads all eight bytes, so this also confirms
    // that the upper half stayed zero.
    EXPECT_NE(judged.out.find("\"LastPlayed\":\"1766400000\""), std::string::npos) << judged.out;
    EXPECT_NE(judged.out.find("\"LevelName\":\"Cubeharbor\""), std::string::npos) << judged.out;
    // The whole rest of the file is one document, as long as the header says.
    const std::vector<uint8_t> bytes = ReadBytes(copy);
    EXPECT_NE(judged.out.find("\"parsed\":" + std::to_string(bytes.size() - 8)), std::string::npos)
        << judged.out;
}

// A time and the four bytes expected at offset 502, lowest first.
struct Stamp {
    int64_t seconds;
    uint8_t expected[4];
};

class StampLastPlayed : public ::testing::TestWithParam<Stamp> {};

TEST_P(StampLastPlayed, WritesTheLowHalfAndNothingElse) {
    TempFolder folder;
    const fs::path path = folder / "level.dat";
    // The pattern i * 7 modulo 256 does not repeat within 256 bytes, so a write at a wrong place
    // would show. Bytes 506 to 509 are not zero here, so clearing the upper half would show too.
    std::vector<uint8_t> original(600);
    for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint8_t>(i * 7);
    {
        // The inner block closes the stream, so all 600 bytes are in the file before it is
        // stamped.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(original.data()),
                  static_cast<std::streamsize>(original.size()));
    }
    LevelDBEditor::StampLastPlayed(path, static_cast<std::time_t>(GetParam().seconds));
    std::vector<uint8_t> expected = original;
    std::memcpy(&expected[502], GetParam().expected, 4);
    EXPECT_EQ(ReadBytes(path), expected);
}

// 1766400000 is 0x69492000, stored as 00 20 49 69. 2^32 + 5 loses its top bit and leaves 5, and
// 2^31 + 1 is 0x80000001, which tests a set bit 31.
INSTANTIATE_TEST_SUITE_P(Times, StampLastPlayed,
                         ::testing::Values(Stamp{0, {0, 0, 0, 0}},
                                           Stamp{1766400000, {0x00, 0x20, 0x49, 0x69}},
                                           // Past 2038 only the low 32 bits are kept.
                                           Stamp{(int64_t{1} << 32) + 5, {5, 0, 0, 0}},
                                           Stamp{(int64_t{1} << 31) + 1, {1, 0, 0, 0x80}}));

TEST(StampLastPlayedFailures, ShortOrMissingFilesAreErrorsAndStayUntouched) {
    TempFolder folder;
    const fs::path shortFile = folder / "short.dat";
    // The last stamped byte is at index 505, so a file of 505 bytes is exactly one too short. The
    // size has to be checked before writing, or the file would grow or be partly stamped.
    std::ofstream(shortFile, std::ios::binary) << std::string(505, 'x');
    EXPECT_THROW(LevelDBEditor::StampLastPlayed(shortFile, 1), formats::FormatError);
    EXPECT_EQ(ReadBytes(shortFile).size(), 505u);
    EXPECT_THROW(LevelDBEditor::StampLastPlayed(folder / "missing.dat", 1), formats::IOError);
    // Opening a missing file for the stamp must not create it.
    EXPECT_FALSE(fs::exists(folder / "missing.dat"));
}

// The game lists a world by the name in its level.dat; the export's stamp of the time still finds its
// bytes afterwards, and the judge reads the whole renamed file.
TEST(LevelDat, NamingAWorldRewritesItsLevelNameAndKeepsTheLastPlayedTimeInPlace) {
    // Against the template's 10 bytes these names take 6, 18 and 64, so the file shrinks once and
    // grows twice.
    for (const std::string& name :
         std::vector<std::string>{"Castle", "Slottet på berget", std::string(64, 'x')}) {
        TempFolder folder;
        fs::copy_file(BuiltAssetFolder() / "InfiniteWorld" / "level.dat", folder / "level.dat");
        ExporterImporter::NameWorld(folder.Path(), name);
        // Stamping after naming shows that offset 502 still points at the time in the rewritten
        // file.
        LevelDBEditor::StampLastPlayed(folder / "level.dat", 1766400000);
        const std::vector<uint8_t> bytes = ReadBytes(folder / "level.dat");
        EXPECT_EQ(I32(bytes, 4), static_cast<int32_t>(bytes.size() - 8)) << "the header's length follows";
        EXPECT_EQ(std::memcmp(&bytes[492], "LastPlayed", 10), 0);
        const RunResult judged = RunProgram(
            {"node", JudgeScript("mcworld-blocks.mjs").string(), "level", (folder / "level.dat").string()});
        ASSERT_EQ(judged.exitCode, 0) << judged.out;
        EXPECT_NE(judged.out.find("\"LevelName\":\"" + name + "\""), std::string::npos) << judged.out;
        EXPECT_NE(judged.out.find("\"LastPlayed\":\"1766400000\""), std::string::npos) << judged.out;
        EXPECT_NE(judged.out.find("\"parsed\":" + std::to_string(bytes.size() - 8)), std::string::npos);
        const std::vector<uint8_t> listed = ReadBytes(folder / "levelname.txt");
        EXPECT_EQ(std::string(listed.begin(), listed.end()), name);
    }
}

TEST(LevelDat, ALevelDatThatKeepsItsNameBeforeTheLastPlayedTimeIsNotRenamed) {
    // The name first, then the time: renaming would move the time away from its fixed offset.
    nbt::Document document;
    // The name is set first so that it is written ahead of the time, the reverse of the template's
    // order.
    document.root.Set("LevelName", nbt::Tag(nbt::String("Cubeharbor")));
    document.root.Set("LastPlayed", nbt::Tag(nbt::Long{0}));
    // Eight bytes are set aside for the header and the document is appended after them. Its length
    // is far below 256, so filling in byte 4 alone is enough.
    std::vector<uint8_t> bytes(8, 0);
    nbt::WriteTo(bytes, document, nbt::kBedrockEdition);
    bytes[4] = static_cast<uint8_t>(bytes.size() - 8);
    TempFolder folder;
    WriteBytes(folder / "level.dat", bytes);
    EXPECT_THROW(ExporterImporter::NameWorld(folder.Path(), "Castle"), formats::FormatError);
    EXPECT_EQ(ReadBytes(folder / "level.dat"), bytes);
    // The refusal must come before either file is written, or the listed name and level.dat would
    // disagree.
    EXPECT_FALSE(fs::exists(folder / "levelname.txt"));
    // The header promises 99 bytes after itself, but the file ends there.
    WriteBytes(folder / "level.dat", std::vector<uint8_t>{10, 0, 0, 0, 99, 0, 0, 0});
    EXPECT_THROW(ExporterImporter::NameWorld(folder.Path(), "Castle"), formats::FormatError)
        << "a wrong length";
}

TEST(LevelDat, ACreationsNameBecomesAWorldNameOnOneLine) {
    // Each pair is a creation's name and the world name expected from it, where nullopt means that
    // no usable name is left. Ends are trimmed, a line break or tab becomes a space, and 70
    // letters are cut to 64. The byte C3 has to be followed by a continuation byte, so a run of
    // them is not valid UTF-8.
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"Castle", "Castle"},
        {"  Pagoda  ", "Pagoda"},
        {"Two\nlines\tand a tab", "Two lines and a tab"},
        {"Slottet på berget", "Slottet på berget"},
        {std::string(70, 'x'), std::string(64, 'x')},
        {std::string(70, '\xc3'), std::nullopt},  // no UTF-8
        {"Gr\xc3\xb6n", "Gr\xc3\xb6n"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [creation, world] : cases)
        EXPECT_EQ(ExporterImporter::WorldNameOf(creation), world) << creation.value_or("(none)");
}

}  // namespace
}  // namespace bedrock_test
