// Damaged Huffman tables, where an unchecked decoder writes past its table: each is refused with a
// readable error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ImageCodec.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes SmallJpeg() {
    Image picture(16, 16);
    // Steps of 37 wrap at 256 and give a busy pattern instead of one flat colour.
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 37);
    return ImageCodec::EncodeJpeg(picture, 80);
}

// One Huffman table whose sixteen counts add up to `symbols` (up to 510), with that many symbols after them.
Bytes Table(uint8_t kind, int symbols) {
    // One byte of kind and sixteen counts, one per code length. A count is a single byte, so the
    // total is split over lengths 15 and 16: 257 becomes 128 and 129, and 255 + 255 sets the limit
    // of 510.
    Bytes table(17, 0);
    table[0] = kind;
    table[15] = static_cast<uint8_t>(symbols / 2);
    table[16] = static_cast<uint8_t>(symbols - symbols / 2);
    table.resize(table.size() + symbols, 0);
    return table;
}

Bytes Segment(uint8_t marker, const Bytes& body, bool fill = false) {
    Bytes segment{0xFF};
    if (fill) segment.push_back(0xFF);
    // The length includes its own two bytes but not the marker. A table of 257 gives 17 + 257 + 2
    // = 276, written as 01 14.
    const size_t length = body.size() + 2;
    segment.insert(segment.end(), {marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    segment.insert(segment.end(), body.begin(), body.end());
    return segment;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(JpegDamageTest, ATableOfMoreThan256CodesIsRefusedWhereverTheDecoderMeetsIt) {
    const Bytes jpeg = SmallJpeg();
    // Segments are inserted between the two-byte start marker and the rest, so the decoder meets
    // them before the picture's own tables.
    const Bytes start(jpeg.begin(), jpeg.begin() + 2), rest(jpeg.begin() + 2, jpeg.end());
    const Bytes body(jpeg.begin() + 2, jpeg.end() - 2), end(jpeg.end() - 2, jpeg.end());
    // One more than the 256 values a one-byte symbol can have.
    const Bytes tooMany = Segment(0xC4, Table(0x00, 257));
    struct Case {
        const char* name;
        Bytes file;
        // 256 is the limit itself and passes, and table bytes wrapped in a comment segment (0xFE)
        // are not read as a table.
        bool decodes;
    } cases[] = {
        {"the encoder's own file", jpeg, true},
        {"a full table of 256 before the frame", Concat({start, Segment(0xC4, Table(0x10, 256)), rest}),
         true},
        {"the bytes of 257 inside a comment", Concat({start, Segment(0xFE, tooMany), rest}), true},
        {"257 before the frame", Concat({start, tooMany, rest}), false},
        {"257 after fill bytes", Concat({start, Segment(0xC4, Table(0x11, 257), true), rest}), false},
        {"257 as the second table of a segment",
         Concat({start, Segment(0xC4, Concat({Table(0x00, 12), Table(0x13, 300)})), rest}), false},
        {"cut off inside the counts", Concat({start, Bytes(tooMany.begin(), tooMany.begin() + 12)}), false},
    };
    // The cut-off case keeps 12 bytes: two of marker, two of length, one of kind and seven of the
    // sixteen counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.decodes)
            EXPECT_EQ(ImageCodec::DecodeJpeg(c.file).width, 16);
        else
            EXPECT_THROW(ImageCodec::DecodeJpeg(c.file), ImageCodecError);
    }
}

}  // namespace
}  // namespace engine
