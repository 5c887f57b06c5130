// gzip and zlib streams, judged in part by the system's gzip tool.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/support/FormatsTestSupport.h"

namespace formats {
namespace {

// Repeatable test data: the fixed start value gives the same bytes on each call, and a shorter
// sample is a prefix of a longer one. Every third byte is pseudo-random and the others follow i /
// 7, which changes slowly, so the data holds both parts that compress well and parts that do not.
std::vector<uint8_t> SampleData(size_t size) {
    std::vector<uint8_t> data(size);
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245 + 12345;
        data[i] = (i % 3 == 0) ? static_cast<uint8_t>(state >> 24) : static_cast<uint8_t>(i / 7);
    }
    return data;
}

TEST(Compression, RoundTripsAtEveryLevel) {
    // Size 0 checks that an empty buffer still makes a valid stream; 300000 bytes go well beyond
    // deflate's 32 KiB window.
    for (size_t size : {size_t{0}, size_t{1}, size_t{1000}, size_t{300000}}) {
        std::vector<uint8_t> data = SampleData(size);
        for (int level : {0, 1, 6, 9}) {
            EXPECT_EQ(GzipDecompress(GzipCompress(data, level)), data) << size << " " << level;
            EXPECT_EQ(ZlibDecompress(ZlibCompress(data, level)), data) << size << " " << level;
            // Decompress is not told the format, so these two lines also cover its detection.
            EXPECT_EQ(Decompress(GzipCompress(data, level)), data);
            EXPECT_EQ(Decompress(ZlibCompress(data, level)), data);
        }
    }
}

TEST(Compression, DetectsTheStreamFromTheFirstByte) {
    std::vector<uint8_t> data = SampleData(100);
    EXPECT_EQ(DetectCompression(GzipCompress(data)), Compression::Gzip);
    EXPECT_EQ(DetectCompression(ZlibCompress(data)), Compression::Zlib);
    EXPECT_EQ(DetectCompression(0x0A), Compression::None);  // a raw NBT compound
    EXPECT_EQ(DetectCompression(std::span<const uint8_t>()), Compression::None);
    // The sample begins with 0xD3, which starts neither a gzip nor a zlib stream, so the data
    // comes back unchanged.
    EXPECT_EQ(Decompress(data), data);
}

// Checks both directions against an independent program, because a round trip through our own code
// alone would miss an error that both halves share.
TEST(Compression, SystemGzipReadsOursAndWeReadItsOutput) {
    test::TempFolder folder;
    std::vector<uint8_t> data = SampleData(200000);
    test::WriteBytes(folder / "ours.gz", GzipCompress(data));
    test::WriteBytes(folder / "plain", data);
    auto fromTool = test::RunProgram({"gzip", "-dc", (folder / "ours.gz").string()});
    ASSERT_EQ(fromTool.exitCode, 0);
    // Comparing inside EXPECT_TRUE keeps a failure from printing 200000 bytes of binary data.
    EXPECT_TRUE(fromTool.out == std::string(data.begin(), data.end()));
    // The tool writes plain.gz beside its input, and -k keeps the input.
    ASSERT_EQ(test::RunProgram({"gzip", "-9", "-k", (folder / "plain").string()}).exitCode, 0);
    EXPECT_EQ(GzipDecompress(test::ReadBytes(folder / "plain.gz")), data);
}

TEST(Compression, FastGzipIsReadByEveryGzipReader) {
    test::TempFolder folder;
    for (size_t size : {size_t{0}, size_t{1}, size_t{300000}}) {
        const std::vector<uint8_t> data = SampleData(size);
        for (int level : {0, kFastCompressionLevel, 6, 12}) {
            const std::vector<uint8_t> packed = FastGzipCompress(data, level);
            EXPECT_EQ(DetectCompression(packed), Compression::Gzip);
            EXPECT_EQ(GzipDecompress(packed), data) << size << " " << level;
            test::WriteBytes(folder / "fast.gz", packed);
            const auto fromTool = test::RunProgram({"gzip", "-dc", (folder / "fast.gz").string()});
            ASSERT_EQ(fromTool.exitCode, 0) << fromTool.err;
            EXPECT_TRUE(fromTool.out == std::string(data.begin(), data.end())) << size << " " << level;
        }
    }
    // The fast compressor takes levels up to 12, where GzipCompress already refuses 10.
    EXPECT_THROW(FastGzipCompress(SampleData(10), 13), FormatError);
}

// The gzip format allows several members in a row, and their contents are joined: 500 and 700
// bytes must come back as 1200.
TEST(Compression, ConcatenatedGzipMembersAreJoined) {
    std::vector<uint8_t> a = SampleData(500), b = SampleData(700);
    std::vector<uint8_t> joined = GzipCompress(a);
    std::vector<uint8_t> second = GzipCompress(b);
    joined.insert(joined.end(), second.begin(), second.end());
    std::vector<uint8_t> expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    EXPECT_EQ(GzipDecompress(joined), expected);
}

TEST(Compression, SizeLimitIsExact) {
    std::vector<uint8_t> data(100000, 0);
    std::vector<uint8_t> gzip = GzipCompress(data);
    // The limit is inclusive: exactly 100000 bytes pass, and a limit of 99999 throws.
    EXPECT_EQ(GzipDecompress(gzip, data.size()).size(), data.size());
    EXPECT_THROW(GzipDecompress(gzip, data.size() - 1), FormatError);
    EXPECT_THROW(ZlibDecompress(ZlibCompress(data), 4096), FormatError);
    // Zeros are taken as uncompressed data, so this shows that the limit also holds when nothing
    // is inflated.
    EXPECT_THROW(Decompress(data, 10), FormatError);
}

TEST(Compression, ZipBombIsStoppedAtTheLimit) {
    std::vector<uint8_t> huge(64 << 20, 0);  // 64 MiB of zeros compress to about 64 KiB
    std::vector<uint8_t> bomb = GzipCompress(huge, 9);
    huge = {};
    try {
        // The output would be 64 times the limit of 1 << 20 = 1048576 bytes. The message is
        // compared whole, so a change of its wording must be made here too.
        GzipDecompress(bomb, 1 << 20);
        ADD_FAILURE() << "accepted";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "decompressed gzip data exceeds the limit of 1048576 bytes");
    }
}

// One damaged stream and the text its error must contain. The reader test below also uses this
// type for intact streams, marked by an empty message.
struct BrokenStream {
    const char* name;
    std::vector<uint8_t> bytes;
    bool isGzip;
    const char* message;
};

// Each case damages a different part of a stream, and both the in-memory functions and
// InflatingReader are tested with them. The first byte of each non-empty case stays intact,
// because Decompress picks the format by it.
std::vector<BrokenStream> BrokenStreams() {
    std::vector<uint8_t> data = SampleData(5000);
    std::vector<uint8_t> gzip = GzipCompress(data);
    std::vector<uint8_t> zlib = ZlibCompress(data);
    std::vector<BrokenStream> cases;
    auto corrupt = gzip;
    // Offset 20 lies beyond the ten-byte fixed header of a gzip member.
    corrupt[20] ^= 0x55;
    corrupt[21] ^= 0x55;
    cases.push_back({"corrupt deflate data", corrupt, true, "gzip data is corrupt"});
    auto badCrc = gzip;
    // A gzip member ends with a 4-byte CRC and a 4-byte length, so the sixth byte from the end
    // belongs to the CRC. The data still inflates, and only the final check can notice.
    badCrc[badCrc.size() - 6] ^= 0x01;
    cases.push_back({"wrong checksum", badCrc, true, "gzip data is corrupt (incorrect data check)"});
    // Cuts into the length field alone: data and CRC are complete, yet the stream must be refused.
    cases.push_back({"truncated gzip", std::vector<uint8_t>(gzip.begin(), gzip.end() - 3), true,
                     "gzip data is truncated"});
    cases.push_back({"empty gzip", {}, true, "gzip data is truncated"});
    cases.push_back({"header only", {0x1F, 0x8B}, true, "gzip data is truncated"});
    auto trailing = gzip;
    // Another full member may follow a gzip stream, but a stray byte may not.
    trailing.push_back(0);
    cases.push_back({"trailing byte", trailing, true, "unexpected data after the gzip stream: 1 byte"});
    // The first byte is right and the second wrong. Ten bytes fill the fixed header, so the error
    // is corruption and not truncation.
    cases.push_back({"not gzip", {0x1F, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}, true, "gzip data is corrupt"});
    // Removes one byte of the 4-byte checksum that ends a zlib stream.
    auto zlibTruncated = std::vector<uint8_t>(zlib.begin(), zlib.end() - 1);
    cases.push_back({"truncated zlib", zlibTruncated, false, "zlib data is truncated"});
    auto zlibCorrupt = zlib;
    // The two zlib header bytes, read as one big-endian number, must be a multiple of 31; flipping
    // the second breaks that.
    zlibCorrupt[1] ^= 0xFF;
    cases.push_back({"zlib header", zlibCorrupt, false, "zlib data is corrupt"});
    return cases;
}

TEST(Compression, BrokenStreamsAreFormatErrors) {
    for (const BrokenStream& c : BrokenStreams()) {
        try {
            c.isGzip ? GzipDecompress(c.bytes) : ZlibDecompress(c.bytes);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const FormatError& error) {
            // A substring is enough, so "gzip data is corrupt" also accepts a message with a
            // detail added in brackets.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
        // Empty input is left out because it is detected as uncompressed, which is no error for
        // Decompress.
        if (!c.bytes.empty()) {
            EXPECT_THROW(Decompress(c.bytes), FormatError) << c.name;
        }
    }
}

// Compressed data handed over a few bytes at a time (a member's boundary falls inside a piece and
// between two), as a file is read.
class Trickle final : public ByteInput {
  public:
    // Keeps a view only, so the bytes must outlive this object.
    explicit Trickle(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t Read(uint8_t* out, size_t size) override {
        // From the start the steps are 1, 2, 4 and then 1, 2, 4 again, at offsets 0, 1, 3, 7, 8,
        // 10 and 14. A smaller request or the remaining data shortens a step, and at the end it is
        // 0.
        const size_t step = std::min({size, bytes_.size() - at_, size_t{1} + at_ % 7});
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), step, out);
        at_ += step;
        return step;
    }
    uint64_t Left() const override { return bytes_.size() - at_; }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// Everything `reader` gives, or the message of the FormatError it throws.
std::string ReadAll(InflatingReader& reader, std::vector<uint8_t>& out) {
    // A read of 0 ends the loop. Bytes delivered before an error stay in out.
    try {
        uint8_t piece[1000];
        while (const size_t got = reader.Read(piece, sizeof piece)) out.insert(out.end(), piece, piece + got);
        return "";
    } catch (const FormatError& error) {
        return error.what();
    }
}

// Reads each stream once from memory and once through Trickle; both ways must give the same bytes
// or the same error message.
TEST(InflatingReader, InputInPiecesReadsAsInMemory) {
    const std::vector<uint8_t> a = SampleData(300000), b = SampleData(7000);
    std::vector<uint8_t> joined = GzipCompress(a), second = GzipCompress(b);
    joined.insert(joined.end(), second.begin(), second.end());
    std::vector<BrokenStream> streams = BrokenStreams();
    streams.push_back({"gzip", GzipCompress(a), true, ""});
    streams.push_back({"zlib", ZlibCompress(a), false, ""});
    streams.push_back({"two members", joined, true, ""});
    for (const BrokenStream& s : streams) {
        SCOPED_TRACE(s.name);
        const Compression kind = s.isGzip ? Compression::Gzip : Compression::Zlib;
        InflatingReader inMemory(s.bytes, kind, kDefaultMaxDecompressedSize);
        Trickle input(s.bytes);
        InflatingReader inPieces(input, kind, kDefaultMaxDecompressedSize);
        std::vector<uint8_t> fromMemory, fromPieces;
        const std::string memoryError = ReadAll(inMemory, fromMemory);
        EXPECT_EQ(ReadAll(inPieces, fromPieces), memoryError);
        // An empty expected message means success, so an error must occur exactly where one is
        // expected.
        EXPECT_EQ(memoryError.empty(), *s.message == 0) << memoryError;
        if (memoryError.empty()) {
            EXPECT_EQ(fromPieces, fromMemory);
        }
    }
    // Plain data passes through, within the bound.
    Trickle plain(a);
    // The bound is one byte below the 300000 bytes of input.
    InflatingReader passed(plain, Compression::None, a.size() - 1);
    std::vector<uint8_t> out;
    EXPECT_NE(ReadAll(passed, out).find("exceeds the limit"), std::string::npos);
}

TEST(Compression, InvalidLevelIsRefused) {
    EXPECT_THROW(GzipCompress(SampleData(10), 10), FormatError);
    // -2 lies just below -1, which zlib itself uses for its default level.
    EXPECT_THROW(ZlibCompress(SampleData(10), -2), FormatError);
}

// Streamed in pieces of any size, the gzip bytes are those of the whole buffer at once, and they reach the
// sink in pieces no larger than the writer's buffer.
TEST(GzipWriter, WritesTheBytesOfTheWholeBufferCompression) {
    std::vector<uint8_t> data = SampleData(3'000'000);
    // Breaks up the regular pattern: data[997] changes from 142 to 46.
    for (size_t i = 0; i < data.size(); i += 997) data[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
    // The first size exceeds the data, so a single Write gets it all; 4093 needs 733 writes, the
    // last with 3924 bytes.
    for (const size_t pieceSize : {size_t{1} << 30, size_t{100'000}, size_t{4093}}) {
        std::vector<uint8_t> out;
        size_t largestPiece = 0;
        GzipWriter gzip([&](std::span<const uint8_t> piece) {
            largestPiece = std::max(largestPiece, piece.size());
            out.insert(out.end(), piece.begin(), piece.end());
        });
        for (size_t at = 0; at < data.size(); at += pieceSize)
            gzip.Write(std::span(data).subspan(at, std::min(pieceSize, data.size() - at)));
        // The stream is complete only after Finish, so the comparison must follow it.
        gzip.Finish();
        EXPECT_EQ(out, GzipCompress(data)) << pieceSize;
        EXPECT_LE(largestPiece, size_t{1} << 20);
        EXPECT_THROW(gzip.Write(data), FormatError) << "written after the end";
    }
    std::vector<uint8_t> empty;
    GzipWriter gzip(
        [&](std::span<const uint8_t> piece) { empty.insert(empty.end(), piece.begin(), piece.end()); });
    // Finishing without any Write must still give a valid gzip stream with no content.
    gzip.Finish();
    EXPECT_EQ(GzipDecompress(empty), std::vector<uint8_t>{});
    EXPECT_THROW(GzipWriter([](std::span<const uint8_t>) {}, 10), FormatError);
}

}  // namespace
}  // namespace formats
