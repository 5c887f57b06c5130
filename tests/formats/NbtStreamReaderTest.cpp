// The stream reader against the tree reader: a walk that re-encodes what it reads gives back the exact
// bytes of every valid document, skipping drops exactly the skipped entries, and damaged documents are
// refused by every walk with the message the tree reader gives. Then what only the stream has: type
// requests, out-of-turn calls, skipping under the depth limit.
#include "formats/nbt/StreamReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/nbt/Encoder.h"
#include "formats/nbt/Reader.h"
#include "formats/nbt/Transcode.h"
#include "formats/nbt/Writer.h"
#include "formats/support/FormatsTestSupport.h"
#include "formats/support/NbtSamples.h"

namespace formats::nbt {
namespace {

using test::Bytes;
using SkipRule = EntryFilter;

const SkipRule kSkipNothing = [](std::string_view) { return false; };

// The document walked by the stream reader and written again, in `to` (the read format by default).
std::vector<uint8_t> StreamCopy(std::span<const uint8_t> bytes, const ReadOptions& options,
                                const SkipRule& skip = kSkipNothing, std::optional<Format> to = {}) {
    StreamReader in(bytes, options);
    std::vector<uint8_t> out;
    Encoder encoder(out, to.value_or(options.format));
    Transcode(in, encoder, skip);
    EXPECT_TRUE(in.Finished());
    EXPECT_EQ(in.Depth(), 0u);
    return out;
}

// The document checked and passed over: every root entry skipped.
void StreamSkipAll(std::span<const uint8_t> bytes, const ReadOptions& options) {
    StreamReader in(bytes, options);
    in.EnterRoot();
    while (in.NextEntry()) in.Skip();
}

// A document handed over a few bytes at a time, so the reader's window moves on at every step and names
// of open compounds must be kept across each move.
class TrickleSource final : public ByteSource {
  public:
    explicit TrickleSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t Read(uint8_t* out, size_t size) override {
        const size_t step = std::min({size, bytes_.size() - at_, size_t{1} + at_ % 5});
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), step, out);
        at_ += step;
        return step;
    }
    size_t MostRemaining() const override { return bytes_.size() - at_; }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

std::vector<uint8_t> TrickledCopy(std::span<const uint8_t> bytes, const ReadOptions& options,
                                  const SkipRule& skip = kSkipNothing) {
    TrickleSource source(bytes);
    StreamReader in(source, options);
    std::vector<uint8_t> out;
    Encoder encoder(out, options.format);
    Transcode(in, encoder, skip);
    EXPECT_TRUE(in.Finished());
    EXPECT_EQ(in.Offset(), bytes.size());
    return out;
}

// The tree without the entries `skip` names, at any depth.
void Prune(Compound& compound, const SkipRule& skip);
void PruneValue(Tag& tag, const SkipRule& skip) {
    if (Compound* compound = tag.If<Compound>()) Prune(*compound, skip);
    if (List* list = tag.If<List>()) {
        for (size_t i = 0; i < list->Size(); ++i) PruneValue((*list)[i], skip);
    }
}
void Prune(Compound& compound, const SkipRule& skip) {
    std::vector<std::string> names;
    for (const CompoundEntry& entry : compound) names.push_back(entry.name);
    for (const std::string& name : names) {
        if (skip(name)) {
            compound.Remove(name);
        } else {
            PruneValue(compound.At(name), skip);
        }
    }
}

// Names and strings that modified UTF-8 spells differently from UTF-8, and a compound large enough for
// the hashed duplicate check.
Document ConvertedNamesDocument() {
    Document document;
    document.rootName = "Grästorv";
    document.root.Set("a0", Byte{1});
    document.root.Set("a1", Byte{2});
    document.root.Set(std::string("nul\0name", 8), "NUL \0 inside");
    document.root.Set("emoji \xF0\x9F\x98\x80", "\xF0\x9F\x98\x80 and é");
    Compound many;
    for (int i = 0; i < 40; ++i) many.Set("entry é " + std::to_string(i), Int{i});
    document.root.Set("many", std::move(many));
    document.root.Set("after \xC3\xA9",
                      Byte{3});  // checked against the converted names after an inner compound
    return document;
}

// `depth` compounds inside each other, the root included.
Document CompoundChain(int depth) {
    Compound chain;
    for (int i = 1; i < depth; ++i) {
        Compound outer;
        outer.Set("c", std::move(chain));
        chain = std::move(outer);
    }
    Document document;
    document.root = std::move(chain);
    return document;
}

// The root holding `depth - 1` lists inside each other.
Document ListChain(int depth) {
    List chain(TagType::Int, {Tag(7)});
    for (int i = 2; i < depth; ++i) {
        List outer(TagType::List);
        outer.Add(std::move(chain));
        chain = std::move(outer);
    }
    Document document;
    document.root.Set("l", std::move(chain));
    return document;
}

struct Fixture {
    const char* name;
    Document document;
};

std::vector<Fixture> Fixtures() {
    return {{"every type", test::EveryTypeDocument()},
            {"converted names", ConvertedNamesDocument()},
            {"deepest compounds", CompoundChain(kDefaultMaxDepth)},
            {"deepest lists", ListChain(kDefaultMaxDepth)},
            {"empty root", Document()}};
}

class NbtStreamReader : public ::testing::TestWithParam<Format> {
  protected:
    ReadOptions Options() const { return {.format = GetParam()}; }
    Format Other() const { return GetParam().endian == Endian::Big ? kBedrockEdition : kJavaEdition; }
};

TEST_P(NbtStreamReader, AgreesWithTheTreeOnEveryFixture) {
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::vector<uint8_t> bytes = Write(fixture.document, GetParam());
        EXPECT_EQ(Read(bytes, Options()), fixture.document);
        EXPECT_EQ(StreamCopy(bytes, Options()), bytes);
        // Every value decoded, not only passed through: the other byte order and string encoding too.
        EXPECT_EQ(StreamCopy(bytes, Options(), kSkipNothing, Other()), Write(fixture.document, Other()));
        EXPECT_NO_THROW(StreamSkipAll(bytes, Options()));
    }
}

TEST_P(NbtStreamReader, StreamedDocumentsReadAsInMemory) {
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::vector<uint8_t> bytes = Write(fixture.document, GetParam());
        EXPECT_EQ(TrickledCopy(bytes, Options()), bytes);
        for (const char* skipped : {"many", "blocks", "c"}) {
            const SkipRule skip = [&](std::string_view name) { return name == skipped; };
            EXPECT_EQ(TrickledCopy(bytes, Options(), skip), StreamCopy(bytes, Options(), skip)) << skipped;
        }
        // Inflated as it is read.
        const std::vector<uint8_t> packed = GzipCompress(bytes);
        InflatingSource source(packed);
        StreamReader in(source, Options());
        std::vector<uint8_t> out;
        Encoder encoder(out, GetParam());
        Transcode(in, encoder);
        EXPECT_EQ(out, bytes);
    }
}

// A name repeated after the window has moved on many times, in a small compound and in a large one.
TEST_P(NbtStreamReader, DuplicatesAreFoundAcrossWindowMoves) {
    for (int entries : {3, 40}) {
        std::vector<uint8_t> bytes;
        Encoder e(bytes, GetParam());
        e.BeginNamed(TagType::Compound, "");
        for (int i = 0; i < entries; ++i) {
            e.BeginNamed(TagType::Int, "entry " + std::to_string(i));
            e.PutInt(i);
        }
        e.BeginNamed(TagType::Int, "entry 0");
        e.PutInt(0);
        e.EndCompound();
        EXPECT_THROW(StreamCopy(bytes, Options()), FormatError);
        EXPECT_THROW(TrickledCopy(bytes, Options()), FormatError) << entries;
    }
}

// Damaged documents handed over piece by piece are refused exactly where they are refused in memory.
TEST_P(NbtStreamReader, DamagedStreamedDocumentsAreRefusedAsInMemory) {
    size_t refused = 0;
    for (const Fixture& fixture : {Fixtures()[0], Fixtures()[1]}) {
        const std::vector<uint8_t> bytes = Write(fixture.document, GetParam());
        for (size_t size = 0; size <= bytes.size(); size += 3) {
            for (size_t at : {size_t{0}, size / 2, size}) {
                std::vector<uint8_t> input(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
                if (at < input.size()) input[at] ^= 0x81;
                bool inMemory = true, streamed = true;
                try {
                    StreamCopy(input, Options());
                } catch (const FormatError&) {
                    inMemory = false;
                }
                try {
                    TrickledCopy(input, Options());
                } catch (const FormatError&) {
                    streamed = false;
                }
                ASSERT_EQ(streamed, inMemory) << fixture.name << ", " << size << " bytes, changed at " << at;
                refused += inMemory ? 0 : 1;
            }
        }
    }
    EXPECT_GT(refused, 100u);
}

TEST_P(NbtStreamReader, SkippingDropsExactlyTheSkippedEntries) {
    const std::vector<std::set<std::string>> skipSets = {
        {"blocks"},                               // a list of compounds
        {"pos", "shortMax", "longs", "name"},     // inside list items, numbers, an array, a string
        {"nested", "inner", "entities", "many"},  // lists of lists, compounds, empty lists
        {"deeper", "emptyString", "a1", std::string("nul\0name", 8)},
        {"c", "l"},  // the chains, from the top
    };
    for (const Fixture& fixture : Fixtures()) {
        const std::vector<uint8_t> bytes = Write(fixture.document, GetParam());
        for (const std::set<std::string>& names : skipSets) {
            SCOPED_TRACE(std::string(fixture.name) + ", skipping " + *names.begin());
            const SkipRule skip = [&](std::string_view name) { return names.count(std::string(name)) > 0; };
            Document expected = fixture.document;
            Prune(expected.root, skip);
            EXPECT_EQ(StreamCopy(bytes, Options(), skip), Write(expected, GetParam()));
        }
    }
}

// Every truncation, and every byte replaced by values that break types, lengths and text: each walk of
// the stream accepts exactly what the tree reader accepts, and refuses the rest with the same message.
TEST_P(NbtStreamReader, DamagedDocumentsAreRefusedAsTheTreeRefusesThem) {
    std::set<std::string> reasons;
    size_t refused = 0;
    for (const Fixture& fixture : {Fixtures()[0], Fixtures()[1]}) {
        const std::vector<uint8_t> bytes = Write(fixture.document, GetParam());
        std::vector<std::vector<uint8_t>> damaged;
        for (size_t size = 0; size < bytes.size(); ++size)
            damaged.emplace_back(bytes.begin(), bytes.begin() + size);
        for (size_t at = 0; at < bytes.size(); ++at) {
            for (int value : {0x00, 0x01, 0x09, 0x0A, 0x0D, 0x7F, 0x80, 0xFF, bytes[at] ^ 0x01}) {
                std::vector<uint8_t> changed = bytes;
                changed[at] = static_cast<uint8_t>(value);
                if (changed != bytes) damaged.push_back(std::move(changed));
            }
        }
        for (const std::vector<uint8_t>& input : damaged) {
            std::string treeError, copyError, skipError;
            std::vector<uint8_t> fromTree, fromStream;
            try {
                fromTree = Write(Read(input, Options()), GetParam());
            } catch (const FormatError& error) {
                treeError = error.what();
            }
            try {
                fromStream = StreamCopy(input, Options());
            } catch (const FormatError& error) {
                copyError = error.what();
            }
            try {
                StreamSkipAll(input, Options());
            } catch (const FormatError& error) {
                skipError = error.what();
            }
            ASSERT_EQ(copyError, treeError) << fixture.name << ", " << input.size() << " bytes";
            ASSERT_EQ(skipError, treeError) << fixture.name << ", " << input.size() << " bytes";
            ASSERT_EQ(fromStream, fromTree) << fixture.name;
            if (!treeError.empty()) {
                ++refused;
                reasons.insert(treeError.substr(0, treeError.find_first_of("0123456789\"")));
            }
        }
    }
    // The damage reached each kind of check.
    for (const char* reason :
         {"NBT: data ends inside", "NBT: unknown tag type", "NBT: negative length", "NBT: length ",
          "NBT: duplicate tag", "NBT: string is not valid", "NBT: the root tag is"}) {
        EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [&](const std::string& seen) {
            return seen.starts_with(reason);
        })) << reason;
    }
    EXPECT_GT(refused, 1000u);
}

TEST_P(NbtStreamReader, DepthLimitHoldsForSkippedValues) {
    for (const Document& chain : {CompoundChain(6), ListChain(6)}) {
        const std::vector<uint8_t> bytes = Write(chain, GetParam());
        for (int maxDepth = 0; maxDepth <= 7; ++maxDepth) {
            SCOPED_TRACE(maxDepth);
            const ReadOptions options{.format = GetParam(), .maxDepth = maxDepth};
            if (maxDepth >= 6) {
                EXPECT_NO_THROW(StreamSkipAll(bytes, options));
                continue;
            }
            try {
                Read(bytes, options);
                ADD_FAILURE() << "the tree reader accepted";
            } catch (const FormatError& error) {
                EXPECT_NE(std::string(error.what()).find("nesting deeper than"), std::string::npos);
                EXPECT_THROW(
                    {
                        try {
                            StreamSkipAll(bytes, options);
                        } catch (const FormatError& skipped) {
                            EXPECT_STREQ(skipped.what(), error.what());
                            throw;
                        }
                    },
                    FormatError);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, NbtStreamReader, ::testing::Values(kJavaEdition, kBedrockEdition),
                         [](const auto& info) {
                             return info.param.endian == Endian::Big ? "Java" : "Bedrock";
                         });

// root "" { "x": Short 5, "l": [Short 1, 2], "e": [] of End, "es": [] of Short, "s": "str", "c": {} }
std::vector<uint8_t> Mixed() {
    return Bytes()
        .Named(10, "")
        .Named(2, "x")
        .I16(5)
        .Named(9, "l")
        .U8(2)
        .I32(2)
        .I16(1)
        .I16(2)
        .Named(9, "e")
        .U8(0)
        .I32(0)
        .Named(9, "es")
        .U8(2)
        .I32(0)
        .Named(8, "s")
        .Str("str")
        .Named(10, "c")
        .U8(0)
        .U8(0);
}

// Moves `reader` to the pending value of the root entry `name`.
void SeekEntry(StreamReader& reader, std::string_view name) {
    reader.EnterRoot();
    while (const auto entry = reader.NextEntry()) {
        if (entry->name == name) return;
        reader.Skip();
    }
    FAIL() << "no entry " << name;
}

TEST(NbtStreamReaderRequests, AnotherTypeThanTheValueHasIsAFormatErrorNamingIt) {
    struct Case {
        const char* entry;
        std::function<void(StreamReader&)> request;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"x", [](StreamReader& r) { r.ReadInt(); }, "NBT: tag \"x\" is Short, expected Int at byte offset 7"},
        {"s", [](StreamReader& r) { r.EnterCompound(); }, "NBT: tag \"s\" is String, expected Compound"},
        {"c", [](StreamReader& r) { r.EnterList(); }, "NBT: tag \"c\" is Compound, expected List"},
        {"l", [](StreamReader& r) { r.EnterList(TagType::Int); },
         "NBT: tag \"l\" is a list of Short, expected a list of Int at byte offset 13"},
        {"es", [](StreamReader& r) { r.EnterList(TagType::Int); },
         "NBT: tag \"es\" is a list of Short, expected a list of Int"},
        {"l",
         [](StreamReader& r) {
             r.EnterList(TagType::Short);
             r.ReadShort();
             r.ReadInt();
         },
         "NBT: list item 1 is Short, expected Int at byte offset 20"},
    };
    const std::vector<uint8_t> bytes = Mixed();
    for (const Case& c : cases) {
        StreamReader reader(bytes);
        SeekEntry(reader, c.entry);
        try {
            c.request(reader);
            ADD_FAILURE() << c.message << ": no error";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(NbtStreamReaderRequests, AnEmptyListOfEndIsAnEmptyListOfAnyType) {
    const std::vector<uint8_t> bytes = Mixed();
    StreamReader reader(bytes);
    SeekEntry(reader, "e");
    EXPECT_EQ(reader.EnterList(TagType::Compound), 0u);
    // The list closed by itself: the root's next entry follows.
    EXPECT_EQ(reader.Pending(), TagType::End);
    EXPECT_EQ(reader.NextEntry()->name, "es");
}

TEST(NbtStreamReaderRequests, ValuesAndViewsAreRightAfterConversion) {
    const std::vector<uint8_t> bytes = Write(ConvertedNamesDocument());
    StreamReader reader(bytes);
    EXPECT_EQ(reader.EnterRoot(), "Grästorv");
    std::vector<std::string> names;
    while (const auto entry = reader.NextEntry()) {
        names.emplace_back(entry->name);
        if (entry->type == TagType::String) {
            const std::string text(reader.ReadString());
            EXPECT_EQ(text, ConvertedNamesDocument().root.Get<String>(names.back()));
        } else {
            reader.Skip();
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a0", "a1", std::string("nul\0name", 8),
                                               "emoji \xF0\x9F\x98\x80", "many", "after é"}));
}

// U+1F600 as a surrogate pair and in four-byte form: two spellings on the wire, one name.
TEST(NbtStreamReaderRequests, NamesThatDifferOnlyOnTheWireAreDuplicates) {
    for (int others : {0, 20}) {  // the scanned and the hashed check
        Bytes bytes = Bytes().Named(10, "");
        for (int i = 0; i < others; ++i) bytes.Named(1, "n" + std::to_string(i)).U8(0);
        bytes.Named(1, "\xED\xA0\xBD\xED\xB8\x80").U8(1).Named(1, "\xF0\x9F\x98\x80").U8(2).U8(0);
        StreamReader reader(bytes.Get());
        EXPECT_THROW(
            {
                reader.EnterRoot();
                while (reader.NextEntry()) reader.Skip();
            },
            FormatError)
            << others;
        EXPECT_THROW(Read(bytes.Get()), FormatError);
    }
}

TEST(NbtStreamReaderRequests, SkippingPassesOverWholeValues) {
    std::vector<uint8_t> bytes;
    Encoder e(bytes, kJavaEdition);
    e.BeginNamed(TagType::Compound, "");
    e.BeginNamed(TagType::LongArray, "big");
    e.PutLongArray(std::vector<int64_t>(100000, -1));
    e.BeginNamed(TagType::List, "doubles");
    e.BeginList(TagType::Double, 3);
    for (int i = 0; i < 3; ++i) e.PutDouble(0.5);
    e.BeginNamed(TagType::List, "lists");
    e.BeginList(TagType::List, 2);
    e.BeginList(TagType::Compound, 1);
    e.BeginNamed(TagType::String, "deep");
    e.PutString("é");
    e.EndCompound();
    e.BeginList(TagType::End, 0);
    e.BeginNamed(TagType::Int, "after");
    e.PutInt(42);
    e.EndCompound();

    StreamReader reader(bytes);
    reader.EnterRoot();
    for (const char* skipped : {"big", "doubles", "lists"}) {
        EXPECT_EQ(reader.NextEntry()->name, skipped);
        reader.Skip();
        EXPECT_EQ(reader.Depth(), 1u) << skipped;
    }
    EXPECT_EQ(reader.NextEntry()->name, "after");
    EXPECT_EQ(reader.ReadInt(), 42);
    EXPECT_FALSE(reader.NextEntry());
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(reader.Offset(), bytes.size());
}

TEST(NbtStreamReaderRequests, CallsOutOfTurnAreLogicErrors) {
    struct Case {
        const char* what;
        std::function<void(StreamReader&)> calls;
    };
    const std::vector<Case> cases = {
        {"NextEntry before EnterRoot", [](StreamReader& r) { r.NextEntry(); }},
        {"EnterRoot twice",
         [](StreamReader& r) {
             r.EnterRoot();
             r.EnterRoot();
         }},
        {"a read with nothing pending",
         [](StreamReader& r) {
             r.EnterRoot();
             r.ReadInt();
         }},
        {"Skip with nothing pending",
         [](StreamReader& r) {
             r.EnterRoot();
             r.Skip();
         }},
        {"NextEntry while a value is pending",
         [](StreamReader& r) {
             r.EnterRoot();
             r.NextEntry();
             r.NextEntry();
         }},
        {"NextEntry inside a list",
         [](StreamReader& r) {
             SeekEntry(r, "l");
             r.EnterList();
             r.NextEntry();
         }},
        {"NextEntry after the end",
         [](StreamReader& r) {
             r.EnterRoot();
             while (r.NextEntry()) r.Skip();
             r.NextEntry();
         }},
    };
    const std::vector<uint8_t> bytes = Mixed();
    for (const Case& c : cases) {
        StreamReader reader(bytes);
        EXPECT_THROW(c.calls(reader), std::logic_error) << c.what;
    }
}

TEST(NbtStreamReaderRequests, TrailingBytesAreRefusedWhenTheRootCloses) {
    std::vector<uint8_t> bytes = Mixed();
    bytes.push_back(0xAB);
    StreamReader strict(bytes);
    SeekEntry(strict, "c");
    strict.Skip();
    try {
        strict.NextEntry();
        ADD_FAILURE() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "NBT: 1 unexpected bytes after the root tag at byte offset 56");
    }
    StreamReader lenient(bytes, {.allowTrailingBytes = true});
    EXPECT_NO_THROW(StreamSkipAll(bytes, {.allowTrailingBytes = true}));
    lenient.EnterRoot();
    while (lenient.NextEntry()) lenient.Skip();
    EXPECT_EQ(lenient.Offset(), bytes.size() - 1);
}

TEST(NbtStreamReaderRequests, CompressionIsUndoneWithinItsBound) {
    const std::vector<uint8_t> raw = Mixed();
    for (const std::vector<uint8_t>& stored : {raw, GzipCompress(raw), ZlibCompress(raw)}) {
        std::vector<uint8_t> inflated;
        const std::span<const uint8_t> bytes = UndoCompression(stored, inflated);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), raw.begin(), raw.end()));
        EXPECT_THROW(UndoCompression(stored, inflated, raw.size() - 1), FormatError);
    }
}

}  // namespace
}  // namespace formats::nbt
