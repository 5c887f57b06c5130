#include "engine/ImageCodec.h"

#include "formats/Errors.h"
#include "formats/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

// Every allocation the PNG decoder makes goes through here, bounded by what the picture being decoded can
// need: its declared (and capped) size, not whatever its chunk lengths or compressed stream claim.
namespace engine::ImageCodec {
namespace {
thread_local size_t gAllocationBound = SIZE_MAX;
thread_local bool gAllocationRefused = false;

void* BoundedRealloc(void* block, size_t size) {
    if (size > gAllocationBound) {
        gAllocationRefused = true;
        return nullptr;
    }
    return std::realloc(block, size);
}
}  // namespace
}  // namespace engine::ImageCodec

// The one place the stb codecs are compiled. Decoding only PNG keeps the other parsers out of reach of
// outside files (JPEG goes through libjpeg-turbo, JpegDecoding.cpp); no stdio: everything goes through
// memory.
#define STBI_MALLOC(size) engine::ImageCodec::BoundedRealloc(nullptr, size)
#define STBI_REALLOC(block, size) engine::ImageCodec::BoundedRealloc(block, size)
#define STBI_FREE(block) std::free(block)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::ImageCodec {
namespace {

void CheckImage(const Image& image) {
    if (image.width <= 0 || image.height <= 0)
        throw ImageCodecError("Cannot encode an empty picture (" + std::to_string(image.width) + "x" +
                              std::to_string(image.height) + ")");
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        throw ImageCodecError("Picture data does not match its size of " + std::to_string(image.width) + "x" +
                              std::to_string(image.height));
}

std::vector<uint8_t> ToRGB(const Image& image) {
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i)
        std::memcpy(&rgb[i * 3], &image.rgba[i * 4], 3);
    return rgb;
}

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image, Channels channels) {
    CheckImage(image);
    std::vector<uint8_t> out;
    int ok = 0;
    if (channels == Channels::RGB) {
        const std::vector<uint8_t> rgb = ToRGB(image);
        ok = stbi_write_png_to_func(Append, &out, image.width, image.height, 3, rgb.data(), image.width * 3);
    } else {
        ok = stbi_write_png_to_func(Append, &out, image.width, image.height, 4, image.rgba.data(),
                                    image.width * 4);
    }
    if (!ok) throw ImageCodecError("PNG encoding failed");
    return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
    CheckImage(image);
    const std::vector<uint8_t> rgb = ToRGB(image);
    std::vector<uint8_t> out;
    if (!stbi_write_jpg_to_func(Append, &out, image.width, image.height, 3, rgb.data(),
                                std::clamp(quality, 1, 100)))
        throw ImageCodecError("JPEG encoding failed");
    return out;
}

namespace {

uint32_t BigEndian32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// Every chunk's declared length must fit in what the file holds (the decoder would otherwise allocate for
// it first and find out later), up to the end chunk.
void CheckChunkLengths(std::span<const uint8_t> bytes) {
    size_t at = 8;
    for (int chunk = 1; at + 12 <= bytes.size(); ++chunk) {
        const uint32_t length = BigEndian32(bytes, at);
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        const size_t room = bytes.size() - at - 12;
        if (length > room)
            throw ImageCodecError("Unreadable PNG file: chunk " + std::to_string(chunk) + " claims " +
                                  std::to_string(length) + " bytes, the file holds " + std::to_string(room) +
                                  " more");
        if (type == "IEND") return;
        at += 12 + size_t{length};
    }
    throw ImageCodecError("Unreadable PNG file: it ends without its end chunk");
}

// The most any one buffer of a `width` x `height` picture can take while it is decoded: its rows at 16 bits
// for each of four channels with their filter bytes (and the interlaced passes' extra rows), twice over for
// the decompressor's growing output buffer, or the file's own data.
size_t AllocationBound(uint32_t width, uint32_t height, size_t fileSize) {
    const uint64_t rows = (uint64_t{width} * 8 + 8) * (uint64_t{height} + 8);
    return static_cast<size_t>(2 * rows) + fileSize + 4096;
}

// Sets the allocation bound for one decode on this thread.
class AllocationScope {
  public:
    explicit AllocationScope(size_t bound) {
        gAllocationBound = bound;
        gAllocationRefused = false;
    }
    ~AllocationScope() { gAllocationBound = SIZE_MAX; }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
};

}  // namespace

namespace {

void CheckDeclaredSize(const char* format, uint32_t width, uint32_t height, DecodeLimits limits) {
    const auto side = static_cast<uint32_t>(std::clamp(limits.maxSide, 0, kMaxSide));
    const int64_t pixels = std::clamp<int64_t>(limits.maxPixels, 0, kMaxPixels);
    if (width > side || height > side || static_cast<int64_t>(width) * height > pixels)
        throw ImageCodecError(std::string(format) + " picture too large: " + std::to_string(width) + "x" +
                              std::to_string(height));
}

// Decodes with stb as RGBA8 under the allocation bound; `format` names the picture in messages.
Image DecodeBounded(const char* format, std::span<const uint8_t> bytes, size_t bound, uint32_t width,
                    uint32_t height) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int decodedWidth = 0, decodedHeight = 0, components = 0;
    stbi_uc* pixels = nullptr;
    {
        const AllocationScope scope(bound);
        pixels = stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight, &components, 4);
        if (!pixels && gAllocationRefused)
            throw ImageCodecError(std::string("Unreadable ") + format +
                                  " file: its data needs more memory than a " + std::to_string(width) + "x" +
                                  std::to_string(height) + " picture can");
    }
    if (!pixels)
        throw ImageCodecError(std::string("Unreadable ") + format + " file: " + stbi_failure_reason());
    if (static_cast<uint32_t>(decodedWidth) != width || static_cast<uint32_t>(decodedHeight) != height) {
        stbi_image_free(pixels);
        throw ImageCodecError(std::string("Unreadable ") + format + " file: it is not the size it declares");
    }
    Image image(decodedWidth, decodedHeight);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    image.MarkChanged();
    return image;
}

void CheckFileSize(const char* format, std::span<const uint8_t> bytes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ImageCodecError(std::string(format) + " file too large");
}

}  // namespace

bool IsPng(std::span<const uint8_t> bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool IsJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Image DecodePng(std::span<const uint8_t> bytes, DecodeLimits limits) {
    if (!IsPng(bytes)) throw ImageCodecError("Not a PNG file");
    CheckFileSize("PNG", bytes);
    // The header chunk comes first: its size fields are checked before any pixel memory is taken.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        throw ImageCodecError("Unreadable PNG file: no header");
    const uint32_t headerWidth = BigEndian32(bytes, 16), headerHeight = BigEndian32(bytes, 20);
    CheckDeclaredSize("PNG", headerWidth, headerHeight, limits);
    CheckChunkLengths(bytes);
    return DecodeBounded("PNG", bytes, AllocationBound(headerWidth, headerHeight, bytes.size()), headerWidth,
                         headerHeight);
}

Image DecodePicture(std::span<const uint8_t> bytes, DecodeLimits limits) {
    if (IsPng(bytes)) return DecodePng(bytes, limits);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, limits);
    throw ImageCodecError("Not a PNG or JPEG picture");
}

Image LoadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ImageCodecError("Cannot open " + path + ": " + std::strerror(errno));
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ImageCodecError("Cannot read " + path);
    try {
        return DecodePng(bytes);
    } catch (const ImageCodecError& e) {
        throw ImageCodecError(path + ": " + e.what());
    }
}

namespace {

void WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    try {
        formats::WriteFileAtomically(path, bytes);
    } catch (const formats::IOError& e) {
        throw ImageCodecError(e.what());
    }
}

}  // namespace

void SavePng(const std::string& path, const Image& image, Channels channels) {
    WriteAtomically(path, EncodePng(image, channels));
}

void SaveJpeg(const std::string& path, const Image& image, int quality) {
    WriteAtomically(path, EncodeJpeg(image, quality));
}

}  // namespace engine::ImageCodec
