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

// Walks NBT documents with the forward-only reader and holds the outcome against the tree reader
// and writer. Helpers first: walks that copy or skip a document, a source that delivers it in
// small pieces, and builders of trees with awkward names or great depth. The parameterised tests
// run these over the fixtures in both wire forms. The later tests call the reader by hand on small
// documents. Its calls have an order: EnterRoot once, then NextEntry, and each value read, entered
// or skipped before the next NextEntry, until that returns nothing.
const SkipRule kSkipNothing = [](std::string_view) { return false; };

// The document walked by the stream reader and written again, in `to` (the read format by default).
std::vector<uint8_t> StreamCopy(std::span<const uint8_t> bytes, const ReadOptions& options,
                                const SkipRule& skip = kSkipNothing, std::optional<Format> to = {}) {
    StreamReader in(bytes, options);
    std::vector<uint8_t> out;
    // Without `to` the output has the format of the input, so a copy that skips nothing must equal
    // the input byte for byte.
    Encoder encoder(out, to.value_or(options.format));
    Transcode(in, encoder, skip);
    // The copy counts as complete only if the walk has closed the root and no compound or list is
    // still open.
    EXPECT_TRUE(in.Finished());
    EXPECT_EQ(in.Depth(), 0u);
    return out;
}

// The document checked and passed over: every root entry skipped.
void StreamSkipAll(std::span<const uint8_t> bytes, const ReadOptions& options) {
    StreamReader in(bytes, options);
    // Skipped values are still checked: other tests expect this walk to fail with the same
    // messages as the tree reader.
    in.EnterRoot();
    while (in.NextEntry()) in.Skip();
}

// A document handed over a few bytes at a time, so the reader's window moves on at every step and names
// of open compounds must be kept across each move.
class TrickleSource final : public ByteSource {
  public:
    // Keeps a view and no copy, so the bytes must outlive the source.
    explicit TrickleSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t Read(uint8_t* out, size_t size) override {
        // The size depends on the position: from 0 the pieces are 1, 2, 4 and 3 bytes, which leads
        // to 10, where the pattern starts again. At the end nothing remains, the step is 0, and
        // that tells the reader the input is over.
        const size_t step = std::min({size, bytes_.size() - at_, size_t{1} + at_ % 5});
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), step, out);
        at_ += step;
        return step;
    }
    // Exact here, as the whole input is at hand.
    size_t MostRemaining() const override { return bytes_.size() - at_; }

  private:
    std::span<const uint8_t> bytes_;
    // Never passes the end, because each step is capped by what is left. The subtractions above
    // rely on that, since an unsigned difference below zero would wrap to a huge number.
    size_t at_ = 0;
};

std::vector<uint8_t> TrickledCopy(std::span<const uint8_t> bytes, const ReadOptions& options,
                                  const SkipRule& skip = kSkipNothing) {
    // Must be declared before the reader, which draws from it until the walk is done.
    TrickleSource source(bytes);
    StreamReader in(source, options);
    std::vector<uint8_t> out;
    Encoder encoder(out, options.format);
    Transcode(in, encoder, skip);
    EXPECT_TRUE(in.Finished());
    // The offset counts bytes of the document, not of the current window, so it ends at the full
    // length however small the pieces were.
    EXPECT_EQ(in.Offset(), bytes.size());
    return out;
}

// The tree without the entries `skip` names, at any depth.
void Prune(Compound& compound, const SkipRule& skip);
// Calls Prune for compounds and itself for list items, so that compounds within lists of lists are
// reached too. Prune calls back for the entries it keeps, hence its declaration ahead of this.
void PruneValue(Tag& tag, const SkipRule& skip) {
    if (Compound* compound = tag.If<Compound>()) Prune(*compound, skip);
    if (List* list = tag.If<List>()) {
        for (size_t i = 0; i < list->Size(); ++i) PruneValue((*list)[i], skip);
    }
}
void Prune(Compound& compound, const SkipRule& skip) {
    // The names are copied first because the loop below removes entries, which must not happen
    // while iterating over the compound.
    std::vector<std::string> names;
    for (const CompoundEntry& entry : compound) names.push_back(entry.name);
    for (const std::string& name : names) {
        if (skip(name)) {
            // The whole value goes, without a look inside, just as Skip passes over it in the
            // stream.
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
    // The explicit length of 8 keeps the NUL and what follows it in the name; a plain literal
    // would end after "nul".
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
    // The innermost compound is there from the start, so depth - 1 wraps give `depth` levels, and
    // a depth of 1 is just an empty root.
    for (int i = 1; i < depth; ++i) {
        Compound outer;
        outer.Set("c", std::move(chain));
        chain = std::move(outer);
    }
    Document document;
    document.root = std::move(chain);
    return document;
}

// The root holding `innermost` inside `lists - 1` more lists.
Document ListsAround(List innermost, int lists) {
    // `innermost` counts as the first list: with `lists` at 1 the loop does not run and it becomes
    // the entry itself.
    for (int i = 1; i < lists; ++i) {
        List outer(TagType::List);
        outer.Add(std::move(innermost));
        innermost = std::move(outer);
    }
    Document document;
    document.root.Set("l", std::move(innermost));
    return document;
}

// The root holding `depth - 1` lists inside each other.
Document ListChain(int depth) {
    // The root is one level and the lists are the others: a depth of 6 means five lists, the last
    // holding the Int, which adds no level.
    return ListsAround(List(TagType::Int, {Tag(7)}), depth - 1);
}

// The same depth with an empty compound innermost, which a skip takes without opening it: it still
// counts as a level.
Document EmptyCompoundInLists(int depth) {
    // Root and innermost compound take two of the levels, so a depth of 6 has four lists between
    // them.
    return ListsAround(List(TagType::Compound, {Tag(Compound())}), depth - 2);
}

struct Fixture {
    const char* name;
    Document document;
};

// The damage tests pick the first two by index, so their order matters. Both chains sit exactly at
// the default depth limit and must still be accepted.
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
    // The format that is not under test, for copies that have to convert.
    Format Other() const { return GetParam().endian == Endian::Big ? kBedrockEdition : kJavaEdition; }
};

TEST_P(NbtStreamReader, AgreesWithTheTreeOnEveryFixture) {
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::vector<uint8_t> bytes = Write(fixture.document, GetParam());
        EXPECT_EQ(Read(bytes, Options()), fixture.document);
        // Compared with the input bytes and not with a tree, so a change in order, element type or
        // spelling would show.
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
        // A large compound with converted names, a list of compounds and a chain of compounds. In
        // a fixture without an entry of that name nothing is skipped and the plain copy is
        // compared.
        for (const char* skipped : {"many", "blocks", "c"}) {
            const SkipRule skip = [&](std::string_view name) { return name == skipped; };
            // The copy made from memory serves as the expected value here; the skipping test below
            // checks that one against a pruned tree.
            EXPECT_EQ(TrickledCopy(bytes, Options(), skip), StreamCopy(bytes, Options(), skip)) << skipped;
        }
        // Inflated as it is read.
        const std::vector<uint8_t> packed = GzipCompress(bytes);
        // The source inflates `packed` while the reader asks for more, so the reader never gets
        // the document in one piece from the caller.
        InflatingSource source(packed);
        StreamReader in(source, Options());
        std::vector<uint8_t> out;
        Encoder encoder(out, GetParam());
        Transcode(in, encoder);
        EXPECT_EQ(out, bytes);
    }
}

// Arrays and a list of numbers taken in runs of odd lengths, from memory and a few bytes at a time
// (the window moving on inside every run): the same numbers as the tree holds, and the document goes on
// after each.
TEST_P(NbtStreamReader, NumbersComeInRunsAsTheTreeHoldsThem) {
    Document doc;
    ByteArray bytes(300001);
    IntArray ints(250003);
    LongArray longs(70001);
    List list(TagType::Int);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<int8_t>(i * 7);
    // The unsigned product is cut to its low 32 bits, which spreads the values over all four bytes
    // and both signs: 1 gives -1640531535. Bytes swapped or lost at the edge of a run would
    // therefore show.
    for (size_t i = 0; i < ints.size(); ++i) ints[i] = static_cast<int32_t>(i * 2654435761u);
    for (size_t i = 0; i < longs.size(); ++i) longs[i] = static_cast<int64_t>(i * 0x9E3779B97F4A7C15u);
    for (int i = 0; i < 100003; ++i) list.Add(Int{i * -3});
    doc.root.Set("bytes", bytes);
    doc.root.Set("ints", ints);
    doc.root.Set("longs", longs);
    doc.root.Set("list", list);
    doc.root.Set("empty", LongArray{});
    doc.root.Set("after", Int{42});
    const std::vector<uint8_t> wire = Write(doc, GetParam());

    // Runs of 1, 2, ... 97 numbers, over and over.
    const auto readInRuns = [](StreamReader& reader, auto sample, size_t count) {
        std::vector<decltype(sample)> out(count);
        // After 97 the length returns to 1, so a round covers 4753 numbers and the runs begin at
        // ever different places in the window.
        for (size_t at = 0, run = 1; at < count; at += run, run = run % 97 + 1) {
            // Shortens the last run to what is left, before the read, so that `at` lands exactly
            // on the count. For the 300001 bytes, 63 rounds cover 299439, runs of 1 to 33 cover
            // 561 more, and the next run shrinks from 34 to 1.
            run = std::min(run, count - at);
            reader.ReadNumbers(std::span(out.data() + at, run));
        }
        return out;
    };
    // The same steps serve both readers. Each NextEntry also shows that the array or list before
    // it closed by itself once its last number was taken, as there is no call to leave one.
    const auto walk = [&](StreamReader& reader) {
        reader.EnterRoot();
        EXPECT_EQ(reader.NextEntry()->name, "bytes");
        EXPECT_EQ(readInRuns(reader, int8_t{}, reader.EnterArray(TagType::ByteArray)), bytes);
        EXPECT_EQ(reader.NextEntry()->name, "ints");
        EXPECT_EQ(readInRuns(reader, int32_t{}, reader.EnterArray(TagType::IntArray)), ints);
        EXPECT_EQ(reader.NextEntry()->name, "longs");
        EXPECT_EQ(readInRuns(reader, int64_t{}, reader.EnterArray(TagType::LongArray)), longs);
        EXPECT_EQ(reader.NextEntry()->name, "list");
        const std::vector<int32_t> items = readInRuns(reader, int32_t{}, reader.EnterList(TagType::Int));
        // Stops at the first difference, so that one misplaced run is not reported for every item
        // after it.
        for (size_t i = 0; i < items.size(); ++i) ASSERT_EQ(items[i], list.Get<Int>(i)) << i;
        EXPECT_EQ(reader.NextEntry()->name, "empty");
        // An empty array is closed on entry, and the next entry can be asked for without any
        // ReadNumbers.
        EXPECT_EQ(reader.EnterArray(TagType::LongArray), 0u);
        EXPECT_EQ(reader.NextEntry()->name, "after");
        EXPECT_EQ(reader.ReadInt(), 42);
        // This call reads the root's End, and only then is the reader finished.
        EXPECT_FALSE(reader.NextEntry());
        EXPECT_TRUE(reader.Finished());
    };
    StreamReader inMemory(wire, Options());
    walk(inMemory);
    // Small pieces split numbers of more than one byte, so a run must also join the halves of a
    // number correctly.
    TrickleSource source(wire);
    StreamReader trickled(source, Options());
    walk(trickled);
}

// A reader that bounds its names refuses a compound whose names take more, counting only the compounds
// still open: siblings that close in turn may together hold more.
TEST_P(NbtStreamReader, NamesOfOpenCompoundsStayWithinTheirBound) {
    // Names of 10 bytes: 74 each as the bound counts them.
    const auto compoundOf = [](int names) {
        Compound c;
        for (int i = 0; i < names; ++i) c.Set("name" + std::to_string(100000 + i), Byte{1});
        return c;
    };
    struct Case {
        const char* what;
        Document doc;
        bool refused;
    };
    Document flat, siblings, nested;
    // At 74 each the 100 names take 7400 bytes, over the bound of 7000.
    flat.root = compoundOf(100);
    // One sibling takes 5920 bytes, which together with the ten short names of the root stays
    // under 7000. Kept after their compound closes, the names of two siblings would already exceed
    // it.
    for (int i = 0; i < 10; ++i) siblings.root.Set("c" + std::to_string(i), compoundOf(80));
    nested.root = compoundOf(50);
    // Added last, so the 50 outer names are all held when the inner compound opens: 3700 bytes and
    // 3700 more, again over 7000.
    nested.root.Set("inner", compoundOf(50));
    const Case cases[] = {
        {"100 names in one compound", flat, true},
        {"10 siblings of 80 names", siblings, false},
        {"50 names around 50 more", nested, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> wire = Write(c.doc, GetParam());
        ReadOptions bounded = Options();
        bounded.maxNameBytes = 7000;
        if (!c.refused) {
            EXPECT_NO_THROW(StreamSkipAll(wire, bounded));
            continue;
        }
        try {
            StreamSkipAll(wire, bounded);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& error) {
            EXPECT_NE(
                std::string(error.what()).find("names take more than the 7000 bytes this reader allows"),
                std::string::npos)
                << error.what();
        }
        // The same document passes without the bound, so it was refused for its names alone.
        EXPECT_NO_THROW(StreamSkipAll(wire, Options()));
    }
}

// A name repeated after the window has moved on many times, in a small compound and in a large one.
TEST_P(NbtStreamReader, DuplicatesAreFoundAcrossWindowMoves) {
    // The two sizes reach both ways of finding a duplicate, the scan in a small compound and the
    // hash in a large one.
    for (int entries : {3, 40}) {
        std::vector<uint8_t> bytes;
        Encoder e(bytes, GetParam());
        e.BeginNamed(TagType::Compound, "");
        for (int i = 0; i < entries; ++i) {
            e.BeginNamed(TagType::Int, "entry " + std::to_string(i));
            e.PutInt(i);
        }
        // The encoder writes the name a second time without objecting, which makes it the means to
        // produce such a document. The first use lies furthest back, so its name has long left the
        // window when the repeat arrives.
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
            // The last position lies just past the end, so nothing is changed there and the input
            // is only cut short. For the others the flip hits the root's type byte or the middle.
            for (size_t at : {size_t{0}, size / 2, size}) {
                std::vector<uint8_t> input(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
                // Flips the highest and the lowest bit, turning for example the root's type 0A
                // into 8B.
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
                // Only the verdicts are compared here, not the messages.
                ASSERT_EQ(streamed, inMemory) << fixture.name << ", " << size << " bytes, changed at " << at;
                refused += inMemory ? 0 : 1;
            }
        }
    }
    // Keeps the test from passing on inputs that both walks simply accept.
    EXPECT_GT(refused, 100u);
}

TEST_P(NbtStreamReader, SkippingDropsExactlyTheSkippedEntries) {
    // Names that a fixture does not have are harmless: pruning and skipping both leave it as it
    // is.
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
            // Pruning changes the tree, so it works on a copy and the fixture stays whole for the
            // next set of names.
            Document expected = fixture.document;
            Prune(expected.root, skip);
            // Writing the pruned tree also gives the counts and order that the copy must have, so
            // a skipped entry may leave no trace in the output.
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
            // 9 and 10 are the types List and Compound, and 0D is 13, the first unknown type. The
            // high values make lengths huge or negative and break text, and the last one flips the
            // lowest bit of the byte that is there.
            for (int value : {0x00, 0x01, 0x09, 0x0A, 0x0D, 0x7F, 0x80, 0xFF, bytes[at] ^ 0x01}) {
                std::vector<uint8_t> changed = bytes;
                changed[at] = static_cast<uint8_t>(value);
                // A replacement equal to the byte already there would only repeat the undamaged
                // document.
                if (changed != bytes) damaged.push_back(std::move(changed));
            }
        }
        for (const std::vector<uint8_t>& input : damaged) {
            std::string treeError, copyError, skipError;
            // Filled only when the input is accepted. After a refusal both stay empty, so the
            // comparison below holds for accepted and refused inputs alike.
            std::vector<uint8_t> fromTree, fromStream;
            try {
                // Some damage leaves a valid document with other content, and writing the tree
                // again gives the bytes that the stream copy must match.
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
            // An empty text means accepted, so this one comparison covers the verdict, the reason
            // and the byte offset.
            ASSERT_EQ(copyError, treeError) << fixture.name << ", " << input.size() << " bytes";
            ASSERT_EQ(skipError, treeError) << fixture.name << ", " << input.size() << " bytes";
            ASSERT_EQ(fromStream, fromTree) << fixture.name;
            if (!treeError.empty()) {
                ++refused;
                // Cuts the message at the first digit or quote, so that equal reasons with
                // different numbers or names become one: "NBT: unknown tag type 13 at byte offset
                // 3" leaves "NBT: unknown tag type ".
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
    // A floor on the refusals, so that the agreement above rests on many damaged inputs and not on
    // a few.
    EXPECT_GT(refused, 1000u);
}

TEST_P(NbtStreamReader, DepthLimitHoldsForSkippedValues) {
    // All three are 6 levels deep, so limits from 0 to 5 must refuse them and 6 and 7 must not.
    // With 0 not even the root is allowed.
    for (const Document& chain : {CompoundChain(6), ListChain(6), EmptyCompoundInLists(6)}) {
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
                            // Thrown on after the messages are compared, so that the outer check
                            // still sees the exception. A skip that throws nothing fails there.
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
    // The messages tested below count from this layout: the value of x is at 7, the element type
    // of l at 13, its items at 18 and 20, and the root's End at 55, which makes 56 bytes.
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
    // Enters the root itself, so it needs a reader on which nothing has been called yet.
    reader.EnterRoot();
    while (const auto entry = reader.NextEntry()) {
        // Returns with the value still pending, and the caller has to read, enter or skip it next.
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
    // The offset names the place of the disagreement: the value itself for x, the element type
    // byte for a list opened with the wrong type, and the item for a read inside a list. There the
    // first Short is at 18, so item 1 is at 20.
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
        {"l",
         [](StreamReader& r) {
             r.EnterList(TagType::Short);
             int32_t items[2];
             // The element type of a list comes from the data, so asking for another is a
             // FormatError. Inside an array it is a logic error, as the caller has already named
             // the type on entering.
             r.ReadNumbers(std::span<int32_t>(items));
         },
         "NBT: list item 0 is Short, expected Int"},
        {"x", [](StreamReader& r) { r.EnterArray(TagType::IntArray); },
         "NBT: tag \"x\" is Short, expected IntArray"},
    };
    const std::vector<uint8_t> bytes = Mixed();
    for (const Case& c : cases) {
        // A fresh reader for each case, so no request starts from the state that a failed one left
        // behind.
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
    // A list of End says nothing about its items, so it passes for any requested type. An empty
    // list of Short does not, as the case of "es" above shows.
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
        // Copied at once, so that the comparison after the loop does not depend on how long the
        // reader keeps a name.
        names.emplace_back(entry->name);
        if (entry->type == TagType::String) {
            const std::string text(reader.ReadString());
            // Looked up by the converted name, so the name and the text must both have come out as
            // UTF-8.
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
        // The first name takes six bytes on the wire and the second four, and both read as F0 9F
        // 98 80. Duplicates must therefore be looked for after conversion, as comparing wire bytes
        // would miss this one.
        bytes.Named(1, "\xED\xA0\xBD\xED\xB8\x80").U8(1).Named(1, "\xF0\x9F\x98\x80").U8(2).U8(0);
        StreamReader reader(bytes.Get());
        EXPECT_THROW(
            {
                reader.EnterRoot();
                while (reader.NextEntry()) reader.Skip();
            },
            FormatError)
            << others;
        // The tree reader must refuse the same bytes, or the two readers would disagree on what is
        // valid.
        EXPECT_THROW(Read(bytes.Get()), FormatError);
    }
}

TEST(NbtStreamReaderRequests, SkippingPassesOverWholeValues) {
    std::vector<uint8_t> bytes;
    Encoder e(bytes, kJavaEdition);
    e.BeginNamed(TagType::Compound, "");
    e.BeginNamed(TagType::LongArray, "big");
    // A payload of 800000 bytes that a skip has to pass over in full to find the next entry.
    e.PutLongArray(std::vector<int64_t>(100000, -1));
    e.BeginNamed(TagType::List, "doubles");
    e.BeginList(TagType::Double, 3);
    for (int i = 0; i < 3; ++i) e.PutDouble(0.5);
    e.BeginNamed(TagType::List, "lists");
    // Two items of different kinds: a list with one compound holding a string, and an empty list
    // of End. The skip must follow this nesting to know where the value stops.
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
        // Only the root is open again, so the skip has closed each level it went through.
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
    // The document is valid throughout, so these are faults of the caller and must not appear as a
    // FormatError, which stands for bad data.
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
             // Entering the root makes no value pending; that takes a NextEntry.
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
             // The value of the first entry has not been taken, and the reader does not skip it
             // silently.
             r.NextEntry();
         }},
        {"NextEntry inside a list",
         [](StreamReader& r) {
             SeekEntry(r, "l");
             r.EnterList();
             // List items have no names, so they are read or skipped directly and NextEntry has no
             // meaning until the list is done.
             r.NextEntry();
         }},
        {"NextEntry after the end",
         [](StreamReader& r) {
             r.EnterRoot();
             while (r.NextEntry()) r.Skip();
             // The loop ended because the root closed, and that answer is given only once.
             r.NextEntry();
         }},
        {"ReadNumbers outside a list",
         [](StreamReader& r) {
             SeekEntry(r, "x");
             int16_t x[1];
             // The type is right, so what is refused is taking a single value as a run.
             r.ReadNumbers(std::span<int16_t>(x));
         }},
        {"ReadNumbers past the end of a list",
         [](StreamReader& r) {
             SeekEntry(r, "l");
             r.EnterList();
             int16_t items[3];
             // The list has two items of the right type and three are asked for. EnterList returns
             // the count, so the caller could have known.
             r.ReadNumbers(std::span<int16_t>(items));
         }},
        {"EnterArray of a list",
         [](StreamReader& r) {
             SeekEntry(r, "l");
             // The entry really is a list, but List is not one of the array types, so the request
             // itself is invalid whatever the data holds.
             r.EnterArray(TagType::List);
         }},
    };
    const std::vector<uint8_t> bytes = Mixed();
    for (const Case& c : cases) {
        StreamReader reader(bytes);
        EXPECT_THROW(c.calls(reader), std::logic_error) << c.what;
    }
}

TEST(NbtStreamReaderRequests, CallsOutOfTurnInsideAnArrayAreLogicErrors) {
    // root "" { "a": IntArray [1, 2, 3] }
    const std::vector<uint8_t> bytes = Bytes().Named(10, "").Named(11, "a").I32(3).I32(1).I32(2).I32(3).U8(0);
    struct Case {
        const char* what;
        std::function<void(StreamReader&)> calls;
    };
    const std::vector<Case> cases = {
        {"NextEntry inside an array", [](StreamReader& r) { r.NextEntry(); }},
        {"a read inside an array", [](StreamReader& r) { r.ReadInt(); }},
        {"another element type",
         [](StreamReader& r) {
             int64_t n[1];
             r.ReadNumbers(std::span<int64_t>(n));
         }},
        {"past the end",
         [](StreamReader& r) {
             // One more than the three that EnterArray has returned.
             int32_t n[4];
             r.ReadNumbers(std::span<int32_t>(n));
         }},
    };
    for (const Case& c : cases) {
        StreamReader reader(bytes);
        SeekEntry(reader, "a");
        // Fatal, because the calls below make sense only from inside the array with all three
        // numbers left.
        ASSERT_EQ(reader.EnterArray(TagType::IntArray), 3u);
        EXPECT_THROW(c.calls(reader), std::logic_error) << c.what;
    }
}

TEST(NbtStreamReaderRequests, TrailingBytesAreRefusedWhenTheRootCloses) {
    std::vector<uint8_t> bytes = Mixed();
    bytes.push_back(0xAB);
    StreamReader strict(bytes);
    // Goes to the last entry, so that the next NextEntry is the call that reads the root's End.
    // Everything up to there succeeds in spite of the extra byte.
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
    // The reader stops right behind the root's End, at 56 of 57 bytes, which tells the caller
    // where the remaining data begins.
    EXPECT_EQ(lenient.Offset(), bytes.size() - 1);
}

TEST(NbtStreamReaderRequests, CompressionIsUndoneWithinItsBound) {
    const std::vector<uint8_t> raw = Mixed();
    for (const std::vector<uint8_t>& stored : {raw, GzipCompress(raw), ZlibCompress(raw)}) {
        std::vector<uint8_t> inflated;
        // The result is a view, and `inflated` provides the room for unpacked data, so both it and
        // `stored` must stay alive and unchanged while the view is in use.
        const std::span<const uint8_t> bytes = UndoCompression(stored, inflated);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), raw.begin(), raw.end()));
        // A bound one byte below the content, 55 for 56 bytes, is refused for all three forms, so
        // it applies to raw input as well.
        EXPECT_THROW(UndoCompression(stored, inflated, raw.size() - 1), FormatError);
    }
}

}  // namespace
}  // namespace formats::nbt
