// prismarine-nbt (npm) as an independent judge: it must read our files with exactly our tags, types and
// order, and we must read what it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "formats/Files.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"
#include "formats/support/FormatsTestSupport.h"
#include "formats/support/NbtSamples.h"

namespace formats::nbt {
namespace {

// Checks our NBT reader and writer against a separate program, with a file in a temporary folder
// as the meeting point. One test writes a tree and has the judge's script print it, the other has
// a script write a file that our reader then takes in. Both compare the script's output with the
// canonical text of our tree, once per wire format. SetUp comes first: when the package or node is
// missing, its fatal assertion keeps the test body from running.
class NbtJudge : public ::testing::TestWithParam<Format> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(test::JudgePackageInstalled("prismarine-nbt"))
            << "the NBT judge prismarine-nbt is not installed: run `bash scripts/deps`";
        ASSERT_EQ(test::RunProgram({"node", "--version"}).exitCode, 0)
            << "node is not installed: run `bash scripts/deps`";
    }
    // The scripts learn only the byte order, as the argument after the file's path, so this must
    // match the form the file is written in.
    std::string FormatArgument() const { return GetParam().endian == Endian::Big ? "big" : "little"; }

    test::RunResult RunJudge(const std::string& script, const std::filesystem::path& file) const {
        return test::RunProgram(
            {"node", test::JudgeScript(script).string(), file.string(), FormatArgument()});
    }
};

TEST_P(NbtJudge, ReadsWhatWeWrite) {
    test::TempFolder folder;
    Document document = test::EveryTypeDocument();
    auto path = folder / "ours.nbt";
    // Java files are stored gzip-compressed, Bedrock ones raw.
    WriteFileAtomically(path,
                        GetParam().endian == Endian::Big ? WriteGzip(document) : Write(document, GetParam()));
    test::RunResult judged = RunJudge("nbt-dump.mjs", path);
    ASSERT_EQ(judged.exitCode, 0) << judged.out;
    EXPECT_EQ(judged.out, test::CanonicalText(document));
}

TEST_P(NbtJudge, WeReadWhatItWrites) {
    test::TempFolder folder;
    auto path = folder / "theirs.nbt";
    test::RunResult written = RunJudge("nbt-write-sample.mjs", path);
    ASSERT_EQ(written.exitCode, 0) << written.out;
    // ReadCompressed takes raw and compressed bytes alike, so the test holds whichever of the two
    // the script stores.
    Document document = ReadCompressed(ReadFile(path), {.format = GetParam()});
    EXPECT_EQ(test::CanonicalText(document), written.out);
}

INSTANTIATE_TEST_SUITE_P(Formats, NbtJudge, ::testing::Values(kJavaEdition, kBedrockEdition),
                         [](const auto& info) {
                             return info.param.endian == Endian::Big ? "Java" : "Bedrock";
                         });

}  // namespace
}  // namespace formats::nbt
