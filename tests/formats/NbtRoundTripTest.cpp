// Writing and reading back, in both wire forms, and the exact bytes of small documents.
#include <gtest/gtest.h>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/nbt/Encoder.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"
#include "formats/support/FormatsTestSupport.h"
#include "formats/support/NbtSamples.h"

namespace formats::nbt {
namespace {

using test::Bytes;

// Pins down what the writer puts on the wire and that the reader takes it back unchanged. The
// parameterised tests pass one tree holding every type through both wire forms, raw and
// compressed. The others compare small trees with bytes built by hand, read documents lying back
// to back, and drive the encoder directly to match the tree writer. The last ones build trees at
// and beyond what the format can hold, and expect a refusal to leave the output as it was.
class NbtRoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(NbtRoundTrip, EveryTypeSurvives) {
    Document original = test::EveryTypeDocument();
    std::vector<uint8_t> bytes = Write(original, GetParam());
    Document read = Read(bytes, {.format = GetParam()});
    EXPECT_EQ(read, original);
    EXPECT_EQ(test::CanonicalText(read), test::CanonicalText(original));
    // Writing what was read gives the same bytes: nothing is reordered or re-typed.
    EXPECT_EQ(Write(read, GetParam()), bytes);
}

TEST_P(NbtRoundTrip, CompressedFormsAreDetected) {
    Document original = test::EveryTypeDocument();
    std::vector<uint8_t> raw = Write(original, GetParam());
    // The reader is told the wire form but not the packing, so it must tell raw, gzip and zlib
    // apart from the bytes themselves.
    for (const std::vector<uint8_t>& stored : {raw, GzipCompress(raw), ZlibCompress(raw)}) {
        EXPECT_EQ(ReadCompressed(stored, {.format = GetParam()}), original);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, NbtRoundTrip, ::testing::Values(kJavaEdition, kBedrockEdition),
                         [](const auto& info) {
                             return info.param.endian == Endian::Big ? "Java" : "Bedrock";
                         });

Document SingleInt() {
    Document document;
    document.root.Set("x", 1);
    return document;
}

TEST(NbtBytes, BigAndLittleEndianLayouts) {
    std::vector<uint8_t> big = Bytes(true).Named(10, "").Named(3, "x").I32(1).U8(0);
    std::vector<uint8_t> little = Bytes(false).Named(10, "").Named(3, "x").I32(1).U8(0);
    EXPECT_EQ(Write(SingleInt(), kJavaEdition), big);
    EXPECT_EQ(Write(SingleInt(), kBedrockEdition), little);
    // The literal bytes check the Bytes helper as well, so that helper and writer cannot agree on
    // a wrong layout. Byte order touches the name length (0 1 or 1 0) and the Int (0 0 0 1 or 1 0
    // 0 0), while the type bytes stay the same.
    EXPECT_EQ(big, (std::vector<uint8_t>{0x0A, 0, 0, 0x03, 0, 1, 'x', 0, 0, 0, 1, 0}));
    EXPECT_EQ(little, (std::vector<uint8_t>{0x0A, 0, 0, 0x03, 1, 0, 'x', 1, 0, 0, 0, 0}));
}

TEST(NbtBytes, EmptyListOfEndAndTypedEmptyList) {
    Document document;
    // An empty list still writes an element type before its zero length: 0 for a plain List, 10
    // for one made for compounds.
    document.root.Set("entities", List());
    document.root.Set("blocks", List(TagType::Compound));
    std::vector<uint8_t> expected =
        Bytes().Named(10, "").Named(9, "entities").U8(0).I32(0).Named(9, "blocks").U8(10).I32(0).U8(0);
    EXPECT_EQ(Write(document), expected);
    EXPECT_EQ(Read(expected), document);
}

TEST(NbtBytes, JavaStringsAreModifiedUtf8) {
    Document document;
    document.root.Set("s", std::string("a\0b\xF0\x9F\x98\x80", 7));  // NUL and U+1F600
    // The 7 bytes of UTF-8 become 10: the NUL takes two bytes and U+1F600 two surrogates of three
    // bytes each. The literal is split before the b because b is a hex digit and would be read as
    // part of the escape.
    std::vector<uint8_t> expected = Bytes()
                                        .Named(10, "")
                                        .Named(8, "s")
                                        .Str(
                                            "a\xC0\x80"
                                            "b\xED\xA0\xBD\xED\xB8\x80")
                                        .U8(0);
    EXPECT_EQ(Write(document, kJavaEdition), expected);
    EXPECT_EQ(Read(expected), document);
    // Bedrock keeps plain UTF-8 on the wire.
    std::vector<uint8_t> bedrock = Write(document, kBedrockEdition);
    std::vector<uint8_t> expectedBedrock =
        Bytes(false).Named(10, "").Named(8, "s").Str(std::string("a\0b\xF0\x9F\x98\x80", 7)).U8(0);
    EXPECT_EQ(bedrock, expectedBedrock);
}

TEST(NbtBytes, PrefixReadStopsAfterOneDocument) {
    std::vector<uint8_t> two = Write(SingleInt(), kBedrockEdition);
    // WriteTo appends, so the second document starts right where the first one ends, without a
    // separator.
    WriteTo(two, test::EveryTypeDocument(), kBedrockEdition);
    PrefixRead first = ReadPrefix(two, {.format = kBedrockEdition});
    EXPECT_EQ(first.document, SingleInt());
    // Three bytes open the root, four hold the type and name of x, four its Int and one the End,
    // 12 in all. The size is what lets the caller find the next document.
    EXPECT_EQ(first.size, 12u);
    PrefixRead second = ReadPrefix(std::span(two).subspan(first.size), {.format = kBedrockEdition});
    EXPECT_EQ(second.document, test::EveryTypeDocument());
    EXPECT_EQ(first.size + second.size, two.size());
}

TEST(NbtBytes, EncoderStreamsTheSameBytesAsTheTree) {
    Document document;
    List blocks(TagType::Compound);
    for (Int i = 0; i < 3; ++i) {
        Compound block;
        block.Set("pos", List(TagType::Int, {Tag(i), Tag(i + 1), Tag(i + 2)}));
        block.Set("state", i * 10);
        blocks.Add(std::move(block));
    }
    document.root.Set("blocks", std::move(blocks));

    std::vector<uint8_t> streamed;
    Encoder encoder(streamed, kJavaEdition);
    encoder.BeginNamed(TagType::Compound, "");
    encoder.BeginNamed(TagType::List, "blocks");
    // BeginNamed has written the type and name, and BeginList adds the element type and length. As
    // the length is given up front, a list has no closing call. A compound does, and as a list
    // item it has no header of its own, so each pass below writes just its entries and an End.
    encoder.BeginList(TagType::Compound, 3);
    for (Int i = 0; i < 3; ++i) {
        encoder.BeginNamed(TagType::List, "pos");
        encoder.BeginList(TagType::Int, 3);
        for (Int k = 0; k < 3; ++k) encoder.PutInt(i + k);
        encoder.BeginNamed(TagType::Int, "state");
        encoder.PutInt(i * 10);
        encoder.EndCompound();
    }
    encoder.EndCompound();
    EXPECT_EQ(streamed, Write(document));
}

// Trees that no reader could take back are refused whole: nothing is appended to the output.
TEST(NbtWriter, RefusesUnwritableTrees) {
    struct Case {
        const char* what;
        Document document;
        const char* message;
    };
    std::vector<Case> cases;
    {
        Document d;
        List& list = d.root.Set("list", List(TagType::Int, {Tag(1), Tag(2)})).As<List>();
        // Assigning through the index changes the item but leaves the list's element type at Int,
        // which is the mismatch the writer must notice.
        list[1] = Tag("two");
        cases.push_back({"list item of another type", d, "item 1 of a list of Int is String"});
    }
    {
        Document d;
        // One byte more than a two-byte length can express.
        d.root.Set("long", std::string(65536, 'a'));
        cases.push_back({"string too long", d, "longer than the 65535 bytes"});
    }
    {
        Document d;
        d.root.Set("nul", std::string(32768, '\0'));  // 65536 bytes once each NUL becomes C0 80
        cases.push_back({"string too long after conversion", d, "longer than the 65535 bytes"});
    }
    {
        Document d;
        // C3 announces a two-byte character, but 28 is no continuation byte.
        d.root.Set("bad", std::string("\xC3\x28"));
        cases.push_back({"invalid UTF-8", d, "not valid UTF-8"});
    }
    {
        Document d;
        // A default Tag is of type End, which on the wire closes a compound and so cannot stand as
        // an entry's value.
        d.root.Set("end", Tag());
        cases.push_back({"End as a value", d, "End tag cannot be written"});
    }
    {
        Document d;
        Compound chain;
        // The chain starts as one compound and is wrapped 512 times, which makes 513 levels, one
        // over the limit.
        for (int i = 0; i < kDefaultMaxDepth; ++i) {
            Compound outer;
            outer.Set("c", std::move(chain));
            chain = std::move(outer);
        }
        d.root = std::move(chain);
        cases.push_back({"too deep", d, "deeper than 512"});
    }
    for (const Case& c : cases) {
        // Bytes already in the output show whether a refused write has appended or cleared
        // anything.
        std::vector<uint8_t> out = {1, 2, 3};
        try {
            WriteTo(out, c.document);
            ADD_FAILURE() << c.what << ": written";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
        EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3})) << c.what;
    }
}

TEST(NbtWriter, DeepestWritableTreeIsReadable) {
    Document document;
    Compound chain;
    // One wrap fewer than in the refused case gives exactly 512 levels, so the writer and the
    // reader must draw the line at the same place.
    for (int i = 0; i < kDefaultMaxDepth - 1; ++i) {
        Compound outer;
        outer.Set("c", std::move(chain));
        chain = std::move(outer);
    }
    document.root = std::move(chain);
    EXPECT_EQ(Read(Write(document)), document);
}

}  // namespace
}  // namespace formats::nbt
