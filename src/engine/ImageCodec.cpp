#include "engine/ImageCodec.h"

#include "engine/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

// The one place the stb codecs are compiled. Decoding only PNG keeps the other parsers out of reach of
// outside files; no stdio: everything goes through memory.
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

Image DecodePng(std::span<const uint8_t> bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        throw ImageCodecError("Not a PNG file");
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ImageCodecError("PNG file too large");
    // The header chunk comes first: its size fields are checked before any pixel memory is taken.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        throw ImageCodecError("Unreadable PNG file: no header");
    auto bigEndian = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
               bytes[at + 3];
    };
    const uint32_t headerWidth = bigEndian(16), headerHeight = bigEndian(20);
    if (headerWidth > static_cast<uint32_t>(kMaxSide) || headerHeight > static_cast<uint32_t>(kMaxSide) ||
        static_cast<int64_t>(headerWidth) * headerHeight > kMaxPixels)
        throw ImageCodecError("PNG picture too large: " + std::to_string(headerWidth) + "x" +
                              std::to_string(headerHeight));
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, components = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &components, 4);
    if (!pixels) throw ImageCodecError(std::string("Unreadable PNG file: ") + stbi_failure_reason());
    Image image(width, height);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    image.MarkChanged();
    return image;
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
        WriteFileAtomically(path, bytes);
    } catch (const FileWriteError& e) {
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
