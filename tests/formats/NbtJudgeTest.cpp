// prismarine-nbt (npm) as an independent judge: it must read our files with exactly our tags, types and
// order, and we must read what it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "NbtSamples.h"
#include "TestSupport.h"
#include "formats/Files.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"

namespace formats::nbt {
namespace {

const std::string kJudges = CUBEHARBOR_SOURCE_DIR "/tests/judges";

class NbtJudge : public ::testing::TestWithParam<Format> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kJudges + "/node_modules/prismarine-nbt"))
            << "the NBT judge prismarine-nbt is not installed: run `bash scripts/deps`";
        ASSERT_EQ(test::RunCommand("node --version >/dev/null 2>&1").exitCode, 0)
            << "node is not installed: run `bash scripts/deps`";
    }
    std::string FormatArgument() const { return GetParam().endian == Endian::Big ? "big" : "little"; }

    test::CommandResult RunJudge(const std::string& script, const std::filesystem::path& file) const {
        return test::RunCommand("node " + test::ShellQuote(kJudges + "/" + script) + " " +
                                test::ShellQuote(file.string()) + " " + FormatArgument());
    }
};

TEST_P(NbtJudge, ReadsWhatWeWrite) {
    test::TempFolder folder;
    Document document = test::EveryTypeDocument();
    auto path = folder / "ours.nbt";
    // Java files are stored gzip-compressed, Bedrock ones raw.
    WriteFileAtomically(path,
                        GetParam().endian == Endian::Big ? WriteGzip(document) : Write(document, GetParam()));
    test::CommandResult judged = RunJudge("nbt-dump.mjs", path);
    ASSERT_EQ(judged.exitCode, 0) << judged.output;
    EXPECT_EQ(judged.output, test::CanonicalText(document));
}

TEST_P(NbtJudge, WeReadWhatItWrites) {
    test::TempFolder folder;
    auto path = folder / "theirs.nbt";
    test::CommandResult written = RunJudge("nbt-write-sample.mjs", path);
    ASSERT_EQ(written.exitCode, 0) << written.output;
    Document document = ReadCompressed(ReadFile(path), {.format = GetParam()});
    EXPECT_EQ(test::CanonicalText(document), written.output);
}

INSTANTIATE_TEST_SUITE_P(Formats, NbtJudge, ::testing::Values(kJavaEdition, kBedrockEdition),
                         [](const auto& info) {
                             return info.param.endian == Endian::Big ? "Java" : "Bedrock";
                         });

}  // namespace
}  // namespace formats::nbt
