// Hostile and broken inputs: each is refused with a FormatError that names the problem and where it is.
#include <gtest/gtest.h>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Writer.h"
#include "formats/support/FormatsTestSupport.h"

namespace formats::nbt {
namespace {

using test::Bytes;

// A root compound around `body`, closed by End.
Bytes Root(bool big = true) {
    // Writes only the opening, three bytes: type 10 and a zero two-byte name length. Callers
    // append the body and, for a complete document, the closing 0, so offsets in the expected
    // messages count the first entry from 3.
    return std::move(Bytes(big).Named(10, ""));
}

// `depth` lists inside each other in the root compound.
std::vector<uint8_t> NestedLists(int depth) {
    Bytes bytes = Root();
    bytes.Named(9, "l");
    // Each pass adds a list whose one item is again a list, depth - 1 times. The next line writes
    // the innermost, an empty list of End, and the root's closing 0. A depth of 2 gives one header
    // of type 9 with length 1, then one of type 0 with length 0.
    for (int i = 1; i < depth; ++i) bytes.U8(9).I32(1);
    bytes.U8(0).I32(0).U8(0);
    return bytes.Get();
}

// `depth` compounds inside each other in the root compound.
std::vector<uint8_t> NestedCompounds(int depth) {
    Bytes bytes = Root();
    for (int i = 0; i < depth; ++i) bytes.Named(10, "c");
    // One End more than the loop above opened, because the root needs its own: a depth of 2 takes
    // three zeros.
    for (int i = 0; i <= depth; ++i) bytes.U8(0);
    return bytes.Get();
}

struct MalformedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;  // a part of the error message
    Format format = kJavaEdition;
};

// The offsets follow from the bytes. In "truncated name" the root takes 0 to 2, the entry's type
// is at 3 and its name length at 4 and 5, so the text is missing from 6 on. In "huge list length"
// the length is at 8, and 2147483647 Ints of 4 bytes need 8589934588. A compound counts as one
// byte at least, its End, hence 1000 bytes for 1000 of them.
std::vector<MalformedCase> Cases() {
    return {
        {"empty", {}, "data ends inside a tag type (1 byte needed, 0 left) at byte offset 0"},
        {"root is not a compound", Bytes().Named(3, "").I32(1),
         "the root tag is Int, expected Compound at byte offset 0"},
        {"root is End", Bytes().U8(0), "the root tag is End"},
        {"unknown type id", Root().Named(13, "x").U8(0), "unknown tag type 13 at byte offset 3"},
        {"unknown list element type", Root().Named(9, "l").U8(200).I32(0).U8(0), "unknown tag type 200"},
        {"truncated name", Root().U8(3).I16(5).Raw("ab"),
         "data ends inside a string (5 bytes needed, 2 left) at byte offset 6"},
        {"truncated payload", Root().Named(4, "l").I32(7),
         "data ends inside a Long (8 bytes needed, 4 left) at byte offset 7"},
        {"missing end of root", Root().Named(1, "b").U8(1),
         "data ends inside a tag type (1 byte needed, 0 left) at byte offset 8"},
        {"negative list length", Root().Named(9, "l").U8(3).I32(-1).U8(0), "negative length -1 of a list"},
        {"negative array length", Root().Named(11, "a").I32(-5).U8(0), "negative length -5 of an IntArray"},
        {"huge list length", Root().Named(9, "l").U8(3).I32(0x7FFFFFFF).U8(0),
         "length 2147483647 of a list needs at least 8589934588 bytes, 1 left at byte offset 8"},
        {"huge list of compounds", Root().Named(9, "l").U8(10).I32(1000).U8(0).U8(0),
         "length 1000 of a list needs at least 1000 bytes, 2 left"},
        {"huge byte array", Root().Named(7, "a").I32(0x7FFFFFF0).Raw("abc"),
         "length 2147483632 of a ByteArray needs at least 2147483632 bytes, 3 left"},
        {"long array longer than the data", Root().Named(12, "a").I32(2).I64(1).U8(0),
         "length 2 of a LongArray needs at least 16 bytes, 9 left"},
        {"items in a list of End", Root().Named(9, "l").U8(0).I32(2).U8(0),
         "a list of End cannot hold 2 items"},
        {"duplicate name", Root().Named(1, "a").U8(1).Named(1, "a").U8(2).U8(0),
         "duplicate tag \"a\" in a compound at byte offset 8"},
        {"trailing bytes", Root().U8(0).U8(0xFF).U8(0xFF),
         "2 unexpected bytes after the root tag at byte offset 4"},
        {"depth bomb of lists", NestedLists(600), "nesting deeper than 512 levels"},
        {"depth bomb of compounds", NestedCompounds(600), "nesting deeper than 512 levels"},
        {"invalid modified UTF-8", Root().Named(8, "s").Str("\xFF").U8(0),
         "string is not valid modified UTF-8 at byte offset 7"},
        {"unpaired surrogate", Root().Named(8, "s").Str("\xED\xA0\x80").U8(0), "not valid modified UTF-8"},
        {"overlong form", Root().Named(8, "s").Str("\xC1\x81").U8(0), "not valid modified UTF-8"},
        {"invalid UTF-8 in Bedrock", Root(false).Named(8, "s").Str("\xC0\x80").U8(0),
         "string is not valid UTF-8", kBedrockEdition},
        {"negative length, little-endian", Root(false).Named(9, "l").U8(1).I32(-2).U8(0),
         "negative length -2", kBedrockEdition},
    };
}

// The expected text need only occur within the message, so a case can leave out the offset. An
// accepted input is recorded and the loop goes on to the remaining cases.
TEST(NbtMalformed, EachInputIsRefusedWithItsReason) {
    for (const MalformedCase& c : Cases()) {
        try {
            Read(c.bytes, {.format = c.format});
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

// Every proper prefix of a valid document is truncated input.
TEST(NbtMalformed, EveryTruncationIsRefused) {
    // A string, a list, an array and an empty compound, so that the cuts fall inside names,
    // lengths, payloads and between entries.
    Document document;
    document.root.Set("name", "Grästorv");
    document.root.Set("pos", List(TagType::Int, {Tag(1), Tag(2), Tag(3)}));
    document.root.Set("longs", LongArray{1, 2});
    document.root.Set("inner", Compound());
    for (Format format : {kJavaEdition, kBedrockEdition}) {
        std::vector<uint8_t> bytes = Write(document, format);
        // Starts at no bytes at all and stops one byte short of the whole, which would be valid.
        for (size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_THROW(Read(std::span(bytes).first(size), {.format = format}), FormatError) << size;
        }
    }
}

TEST(NbtMalformed, DepthLimitIsExact) {
    ReadOptions options;
    // The root is level 1, so three levels leave room for two compounds or two lists inside it. A
    // third makes four levels and is refused, even though the innermost list is empty.
    options.maxDepth = 3;
    EXPECT_NO_THROW(Read(NestedCompounds(2), options));  // root + 2 levels
    EXPECT_THROW(Read(NestedCompounds(3), options), FormatError);
    EXPECT_NO_THROW(Read(NestedLists(2), options));
    EXPECT_THROW(Read(NestedLists(3), options), FormatError);
}

TEST(NbtMalformed, TrailingBytesCanBeAllowed) {
    // The root closes at once, and the one byte after it would be refused under the default
    // options.
    std::vector<uint8_t> bytes = Root().U8(0).U8(0xAB);
    ReadOptions options;
    options.allowTrailingBytes = true;
    EXPECT_TRUE(Read(bytes, options).root.Empty());
}

TEST(NbtMalformed, DuplicatesInLargeCompoundsAreFound) {
    Bytes bytes = Root();
    // Names n0 to n39 are all different, so only the second n3 after the loop can be the
    // duplicate.
    for (int i = 0; i < 40; ++i) bytes.Named(1, "n" + std::to_string(i)).U8(1);
    bytes.Named(1, "n3").U8(1).U8(0);
    EXPECT_THROW(Read(bytes.Get()), FormatError);
}

TEST(NbtMalformed, BrokenCompressionIsAFormatError) {
    std::vector<uint8_t> gzip = GzipCompress(Root().U8(0).Get());
    // Inverts all bits of one byte in the middle. Whatever the decompressor makes of it, the
    // caller must see a FormatError.
    gzip[gzip.size() / 2] ^= 0xFF;
    EXPECT_THROW(ReadCompressed(gzip), FormatError);
    std::vector<uint8_t> truncated = GzipCompress(Root().U8(0).Get());
    // A gzip stream ends in eight bytes of checksum and length. Cutting five leaves the deflated
    // data whole and the trailer broken, which must be refused too.
    truncated.resize(truncated.size() - 5);
    EXPECT_THROW(ReadCompressed(truncated), FormatError);
}

TEST(NbtMalformed, DecompressionIsBounded) {
    std::vector<uint8_t> big(1 << 20, 0);
    // The 1048576 zeros pack into far fewer bytes, so the bound of 1000 passed below has to apply
    // to the inflated size and not to the size of the input.
    std::vector<uint8_t> bomb = GzipCompress(big);
    EXPECT_THROW(ReadCompressed(bomb, {}, 1000), FormatError);
}

}  // namespace
}  // namespace formats::nbt
