#pragma once
// PNG and JPEG encoding and decoding of engine::Images. Bad or unreadable pictures raise ImageCodecError
// with a message a user can read; nothing of the codec library leaks out. Decoding checks the size a
// picture declares against the caller's limits before any pixel memory is taken, and bounds every
// allocation of the decoder by what a picture of that size can need.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace engine {

class ImageCodecError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace ImageCodec {

// Pictures larger than this on a side, or with more pixels than kMaxPixels, are refused when decoding.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 25;

// What one decode may take: a caller that shows a small picture refuses large ones before decoding them.
struct DecodeLimits {
    int maxSide = kMaxSide;
    int64_t maxPixels = kMaxPixels;
    // A caller that makes the picture small anyway: a JPEG may be decoded smaller, down to this longer side.
    int longestAtLeast = 0;
};

enum class Channels { RGBA, RGB };

// Throws ImageCodecError for an empty image or one whose pixel buffer does not match its size.
std::vector<uint8_t> EncodePng(const Image& image, Channels channels = Channels::RGBA);
// `quality` 1..100 (clamped); alpha is dropped.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 75);
// Any PNG colour type and depth, as RGBA8; throws ImageCodecError for anything that is not a whole,
// valid PNG within the size limits.
Image DecodePng(std::span<const uint8_t> bytes, DecodeLimits limits = {});
// A baseline or progressive JPEG (grey, colour or CMYK), as RGBA8 with alpha 255; the same refusals
// (libjpeg-turbo). With `limits.longestAtLeast`, a picture much larger is decoded at 1/2, 1/4 or 1/8 of
// its size, as small as keeps its longer side at least that long.
Image DecodeJpeg(std::span<const uint8_t> bytes, DecodeLimits limits = {});
// A PNG or a JPEG, told by its first bytes; anything else is refused.
Image DecodePicture(std::span<const uint8_t> bytes, DecodeLimits limits = {});
bool IsPng(std::span<const uint8_t> bytes);
bool IsJpeg(std::span<const uint8_t> bytes);

// Files. Writing goes through a temporary file in the same folder that replaces `path` only when it
// is complete, so a failed write leaves nothing half-written. Failures throw ImageCodecError.
Image LoadPng(const std::string& path);
void SavePng(const std::string& path, const Image& image, Channels channels = Channels::RGBA);
void SaveJpeg(const std::string& path, const Image& image, int quality = 75);

}  // namespace ImageCodec
}  // namespace engine
