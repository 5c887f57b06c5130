/*
 * Tests the PNG and JPEG codec from both sides: encoded pictures must read back, and unsuitable
 * bytes must end in an ImageCodecError whose text names the trouble. Round trips use a synthetic
 * gradient that varies by row, column and channel, so a mix-up of these shows. Rejections run
 * through tables of named cases and match just part of the message. PNG files the encoder would
 * not write come from a small chunk builder with matching checksums, so a refusal is not down to a
 * bad checksum. File tests count the entries of a temporary folder to find leftovers.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/ImageCodec.h"
#include "engine/ImageScale.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Red rises with x, green with y, blue along the diagonal, and alpha falls by one per column. At
// width 37, column 18 has red 18 * 255 / 36 = 127 after integer division.
Image Gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.Pixel(x, y);
            // The maximum keeps the divisor at 1 for a single column, where width - 1 would be
            // zero.
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
            // Wraps at 256: x + y = 37 gives 259, stored as 3. The sharp jumps this makes are
            // harmless to a lossless round trip.
            p[2] = static_cast<uint8_t>((x + y) * 7);
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return image;
}

class ImageCodecTest : public ::testing::Test {
  protected:
    // Must be declared before folder, which is initialised from it; members are initialised in
    // order of declaration.
    test_support::TempFolder scratch;
    const fs::path folder = scratch.Path();
};

TEST_F(ImageCodecTest, PngKeepsEveryPixelAndTheRowOrder) {
    // Unequal, odd sides reveal swapped dimensions or rows padded to an even length.
    const Image original = Gradient(37, 21);
    const std::vector<uint8_t> bytes = ImageCodec::EncodePng(original);
    const Image decoded = ImageCodec::DecodePng(bytes);
    ASSERT_EQ(decoded.width, 37);
    ASSERT_EQ(decoded.height, 21);
    EXPECT_EQ(decoded.rgba, original.rgba);
}

TEST_F(ImageCodecTest, RgbPngDropsAlphaAndReadsBackOpaque) {
    const Image original = Gradient(8, 8);
    const std::vector<uint8_t> rgb = ImageCodec::EncodePng(original, ImageCodec::Channels::RGB);
    // The colour type byte of the header chunk: 2 is truecolour without alpha.
    ASSERT_GT(rgb.size(), 26u);
    // Index 25 follows 8 signature bytes, 4 of length, 4 of type, 4 of width, 4 of height and 1 of
    // bit depth.
    EXPECT_EQ(rgb[25], 2);
    const Image decoded = ImageCodec::DecodePng(rgb);
    for (int i = 0; i < 64; ++i) {
        // The source alpha runs from 255 down to 248 over the eight columns, so 255 throughout
        // shows that it was dropped.
        EXPECT_EQ(decoded.rgba[i * 4 + 3], 255);
        EXPECT_EQ(decoded.rgba[i * 4], original.rgba[i * 4]);
    }
}

TEST_F(ImageCodecTest, JpegIsAWholeJpegStreamAndQualityMatters) {
    const Image picture = Gradient(64, 48);
    const std::vector<uint8_t> low = ImageCodec::EncodeJpeg(picture, 10),
                               high = ImageCodec::EncodeJpeg(picture, 95);
    for (const auto* bytes : {&low, &high}) {
        // Stops the test before the checks below index from the end of a stream that is too short.
        ASSERT_GT(bytes->size(), 4u);
        // FF D8 opens a JPEG stream and FF D9 closes it, so output cut off before the encoder
        // finished would fail the last two checks.
        EXPECT_EQ((*bytes)[0], 0xFF);
        EXPECT_EQ((*bytes)[1], 0xD8);
        EXPECT_EQ((*bytes)[bytes->size() - 2], 0xFF);
        EXPECT_EQ((*bytes)[bytes->size() - 1], 0xD9);
    }
    EXPECT_LT(low.size(), high.size());
}

TEST_F(ImageCodecTest, BadPngBytesRaiseAClearError) {
    const std::vector<uint8_t> good = ImageCodec::EncodePng(Gradient(16, 16));
    // Half the file still has its signature, so the failure must be reported as unreadable, not as
    // some other format.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> hugeHeader = good;
    // Width and height in the header chunk (big-endian at offsets 16 and 20): 20000 x 20000.
    for (int offset : {16, 20}) {
        // 0x4E20 is 78 * 256 + 32 = 20000. The header's checksum is left unchanged and no longer
        // matches, yet the expected message is about the size.
        hugeHeader[offset] = 0, hugeHeader[offset + 1] = 0, hugeHeader[offset + 2] = 0x4E,
        hugeHeader[offset + 3] = 0x20;
    }
    std::vector<uint8_t> jpeg = ImageCodec::EncodeJpeg(Gradient(8, 8));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "Not a PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!'}, "Not a PNG"},
        {"jpeg", jpeg, "Not a PNG"},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "Unreadable PNG"},
        {"truncated", truncated, "Unreadable PNG"},
        {"huge", hugeHeader, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ImageCodec::DecodePng(c.bytes);
            // Without this, a decoder that accepted the bytes would pass the case silently.
            // Exceptions of another type are not caught here and fail the test as well.
            ADD_FAILURE() << "no error";
        } catch (const ImageCodecError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(ImageCodecTest, EncodingAnInconsistentImageIsRefused) {
    Image empty;
    EXPECT_THROW(ImageCodec::EncodePng(empty), ImageCodecError);
    EXPECT_THROW(ImageCodec::EncodeJpeg(empty), ImageCodecError);
    Image wrong(4, 4);
    // A 4 by 4 picture needs 64 bytes. With 10, an encoder going by width and height alone would
    // read past the buffer.
    wrong.rgba.resize(10);
    EXPECT_THROW(ImageCodec::EncodePng(wrong), ImageCodecError);
}

TEST_F(ImageCodecTest, FilesAreWrittenWholeOrNotAtAll) {
    const std::string path = (folder / "picture.png").string();
    ImageCodec::SavePng(path, Gradient(10, 10));
    EXPECT_EQ(ImageCodec::LoadPng(path).rgba, Gradient(10, 10).rgba);
    // A failed write keeps the old file as it was and leaves nothing beside it.
    Image bad;
    EXPECT_THROW(ImageCodec::SavePng(path, bad), ImageCodecError);
    EXPECT_EQ(ImageCodec::LoadPng(path).width, 10);
    ImageCodec::SaveJpeg((folder / "picture.jpg").string(), Gradient(10, 10));
    int files = 0;
    for (auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    // The PNG and the JPEG. A temporary file left by the failed save would make it three.
    EXPECT_EQ(files, 2);
    EXPECT_THROW(ImageCodec::SavePng((folder / "missing" / "x.png").string(), Gradient(2, 2)),
                 ImageCodecError);
    EXPECT_FALSE(fs::exists(folder / "missing"));
    try {
        ImageCodec::LoadPng((folder / "nothing.png").string());
        ADD_FAILURE() << "no error";
    } catch (const ImageCodecError& e) {
        EXPECT_NE(std::string(e.what()).find("nothing.png"), std::string::npos);
    }
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream((folder / "fake.png").string()) << "not a picture";
    EXPECT_THROW(ImageCodec::LoadPng((folder / "fake.png").string()), ImageCodecError);
}

TEST_F(ImageCodecTest, ALongFileNameLeavesRoomForTheTemporaryFile) {
    // 251 + 4 = 255 characters. A temporary name made by adding to the full name would be over the
    // limit, and the save would fail.
    const fs::path path = folder / (std::string(251, 's') + ".png");  // the longest name a folder holds
    ImageCodec::SavePng(path.string(), Gradient(3, 3));
    EXPECT_EQ(ImageCodec::LoadPng(path.string()).width, 3);
    // The empty braces are the end iterator, so this counts the entries: the picture and nothing
    // else.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

// A PNG built chunk by chunk, for files our encoder would never write.
class PngBytes {
  public:
    // Starts with the fixed PNG signature. The methods append in call order, so a well-formed file
    // is Header, Data, End.
    PngBytes() : bytes_{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'} {}
    // An 8-bit RGBA header of the given size.
    PngBytes& Header(uint32_t width, uint32_t height) {
        std::vector<uint8_t> data;
        Put32(data, width);
        Put32(data, height);
        // Bit depth 8, colour type 6 for RGBA, then zeros for compression, filter and no
        // interlacing; with the two sizes they make the 13 bytes a header holds.
        data.insert(data.end(), {8, 6, 0, 0, 0});
        return Chunk("IHDR", data);
    }
    // A chunk whose length field says `declaredLength`, whatever it holds.
    PngBytes& Chunk(const char* type, const std::vector<uint8_t>& data,
                    std::optional<uint32_t> declaredLength = {}) {
        // The length field counts the data alone, not type or checksum. A declared length changes
        // this field and leaves the bytes that follow as they are.
        Put32(bytes_, declaredLength.value_or(static_cast<uint32_t>(data.size())));
        std::vector<uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), data.begin(), data.end());
        bytes_.insert(bytes_.end(), typed.begin(), typed.end());
        // The checksum covers type and data but not the length, so it stays right even when the
        // declared length is false.
        Put32(bytes_, static_cast<uint32_t>(::crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
        return *this;
    }
    // Image data that inflates to `size` bytes of rows.
    PngBytes& Data(size_t size) {
        // A row is one filter byte plus four bytes per pixel, so a 1x1 picture needs exactly 5.
        // Zeros mean no filter and transparent black.
        const std::vector<uint8_t> raw(size, 0);
        uLongf packedSize = ::compressBound(static_cast<uLong>(raw.size()));
        std::vector<uint8_t> packed(packedSize);
        EXPECT_EQ(::compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9),
                  Z_OK);
        // compress2 has replaced the worst-case bound with the real length, so this cuts off the
        // unused tail.
        packed.resize(packedSize);
        return Chunk("IDAT", packed);
    }
    PngBytes& End() { return Chunk("IEND", {}); }
    // Refers into this object, so a chain on a temporary must copy or use the bytes within the
    // same expression, as the tests below do.
    const std::vector<uint8_t>& Get() const { return bytes_; }

  private:
    static void Put32(std::vector<uint8_t>& out, uint32_t value) {
        // Highest byte first, as PNG requires: 0x7FFFFFF0 goes out as 7F FF FF F0.
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
    }
    std::vector<uint8_t> bytes_;
};

std::string DecodeError(const std::vector<uint8_t>& bytes) {
    try {
        ImageCodec::DecodePng(bytes);
        // Returned rather than failing here, so a file that is wrongly accepted shows up as a text
        // that lacks the expected message.
        return "decoded";
    } catch (const ImageCodecError& e) {
        return e.what();
    }
}

// Whatever a file's chunk lengths and compressed data claim, the decoder takes no more memory than the
// picture's declared size can need.
TEST_F(ImageCodecTest, DecodingIsBoundedByThePicturesDeclaredSize) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* message;
    } cases[] = {
        // 2 GiB of image data claimed in a file of a few dozen bytes.
        {"huge chunk length", PngBytes().Header(1, 1).Chunk("IDAT", {1, 2, 3}, 0x7FFFFFF0u).End().Get(),
         "claims 2147483632 bytes"},
        // A 1x1 picture whose data inflates to 64 MiB.
        {"inflation bomb", PngBytes().Header(1, 1).Data(size_t{64} << 20).End().Get(), "needs more memory"},
        {"no end chunk", PngBytes().Header(1, 1).Data(5).Get(), "end chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = DecodeError(c.file);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The bound leaves room for what real pictures need, small and large.
    EXPECT_EQ(ImageCodec::DecodePng(PngBytes().Header(1, 1).Data(5).End().Get()).width, 1);
    // 4096 * 2048 * 4 bytes is 32 MiB of pixels, so a small fixed cap on memory would fail here.
    const Image large = Gradient(4096, 2048);
    EXPECT_EQ(ImageCodec::DecodePng(ImageCodec::EncodePng(large)).rgba, large.rgba);
}

// The largest difference of one channel between two pictures of the same size.
int LargestDifference(const Image& a, const Image& b) {
    int largest = 0;
    // The bytes become int before the subtraction, so 3 - 250 is -247 and does not wrap. b is
    // indexed by a's length, so callers must check the sizes first.
    for (size_t i = 0; i < a.rgba.size(); ++i) largest = std::max(largest, std::abs(a.rgba[i] - b.rgba[i]));
    return largest;
}

TEST_F(ImageCodecTest, JpegDecodesToOpaqueRgbaCloseToWhatWasEncoded) {
    Image picture = Gradient(64, 48);
    // JPEG carries no alpha and decodes to 255. The gradient's own alpha falls to 192 at column
    // 63, a difference of 63 that would break the limit of 40.
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    for (const auto& decode : {&ImageCodec::DecodeJpeg, &ImageCodec::DecodePicture}) {
        const Image decoded = decode(ImageCodec::EncodeJpeg(picture, 95), {});
        ASSERT_EQ(decoded.width, 64);
        ASSERT_EQ(decoded.height, 48);
        EXPECT_LT(LargestDifference(decoded, picture), 40) << "a smooth gradient survives quality 95";
    }
    EXPECT_EQ(ImageCodec::DecodePicture(ImageCodec::EncodePng(picture), {}).rgba, picture.rgba);
}

TEST_F(ImageCodecTest, EachDecoderTakesItsOwnFormatWithinTheCallersLimits) {
    const std::vector<uint8_t> jpeg = ImageCodec::EncodeJpeg(Gradient(300, 200)),
                               png = ImageCodec::EncodePng(Gradient(300, 200));
    // The first 40 bytes keep the opening marker, so the data is taken for a JPEG and fails later,
    // while being read.
    std::vector<uint8_t> truncated(jpeg.begin(), jpeg.begin() + 40);
    using Decode = Image (*)(std::span<const uint8_t>, ImageCodec::DecodeLimits);
    struct Case {
        const char* name;
        Decode decode;
        std::vector<uint8_t> bytes;
        // The longest side, then the number of pixels, both inclusive: 300x200 has 60000 pixels,
        // so {300, 60000} passes, while a side of 299 or a total of 59999 refuses it.
        ImageCodec::DecodeLimits limits;
        const char* message;  // nullptr: decodes
    } cases[] = {
        {"jpeg", &ImageCodec::DecodeJpeg, jpeg, {}, nullptr},
        {"png as jpeg", &ImageCodec::DecodeJpeg, png, {}, "Not a JPEG"},
        {"jpeg as png", &ImageCodec::DecodePng, jpeg, {}, "Not a PNG"},
        {"neither", &ImageCodec::DecodePicture, {'G', 'I', 'F', '8', '9', 'a'}, {}, "Not a PNG or JPEG"},
        {"empty", &ImageCodec::DecodePicture, {}, {}, "Not a PNG or JPEG"},
        {"truncated jpeg", &ImageCodec::DecodeJpeg, truncated, {}, "Unreadable JPEG"},
        {"jpeg over a side",
         &ImageCodec::DecodePicture,
         jpeg,
         {299, 1 << 20},
         "JPEG picture too large: 300x200"},
        {"jpeg over the pixels", &ImageCodec::DecodePicture, jpeg, {1000, 59999}, "too large"},
        {"png over a side",
         &ImageCodec::DecodePicture,
         png,
         {200, 1 << 20},
         "PNG picture too large: 300x200"},
        {"both within", &ImageCodec::DecodePicture, png, {300, 60000}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const Image decoded = c.decode(c.bytes, c.limits);
            EXPECT_EQ(c.message, nullptr) << "decoded";
            EXPECT_EQ(decoded.width, 300);
        } catch (const ImageCodecError& e) {
            // Has to stop the case when no error was expected, since the search below would
            // otherwise be given a null pointer.
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
