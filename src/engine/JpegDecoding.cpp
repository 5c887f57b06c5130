// JPEG decoding for ImageCodec::DecodeJpeg over libjpeg-turbo, the decoder that decades of hostile files
// have hardened. libjpeg reports errors by calling back and never returning, so the decoding runs in one
// plain function that the error callback jumps out of (setjmp/longjmp, as the library's own examples do),
// with no object alive between the jump's two ends that would need destroying; the pixels go to a buffer
// the caller owns. Its memory is bounded by the picture size, checked before anything is decoded.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

// libjpeg's header needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "engine/ImageCodec.h"

namespace engine::ImageCodec {

namespace {

struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void Fail(j_common_ptr info) {
    Failure* failure = reinterpret_cast<Failure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    std::longjmp(failure->jump, 1);
}

// Warnings about slightly damaged data (a picture cut short) are what every viewer shows past: silent.
void Quiet(j_common_ptr, int) {}

enum class Outcome { Decoded, Failed, TooLarge };

// Decodes into `pixels` (RGBA8, resized once the size is known and checked) and says how it went; on
// failure `message` holds libjpeg's reason.
Outcome Decode(const uint8_t* bytes, size_t size, const DecodeLimits& limits, std::vector<uint8_t>& pixels,
               int& width, int& height, char* message) {
    jpeg_decompress_struct info;
    Failure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = Fail;
    failure.manager.emit_message = Quiet;
    if (setjmp(failure.jump)) {
        std::memcpy(message, failure.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        return Outcome::Failed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    const auto side = static_cast<JDIMENSION>(std::clamp(limits.maxSide, 0, kMaxSide));
    if (info.image_width > side || info.image_height > side ||
        static_cast<int64_t>(info.image_width) * info.image_height >
            std::clamp<int64_t>(limits.maxPixels, 0, kMaxPixels)) {
        jpeg_destroy_decompress(&info);
        return Outcome::TooLarge;
    }
    // A progressive picture keeps every coefficient while it decodes: two bytes each, for up to four
    // components; nothing beyond that is given.
    info.mem->max_memory_to_use = static_cast<long>(static_cast<int64_t>(width) * height * 8 + (16 << 20));
    info.out_color_space = JCS_EXT_RGBA;
    // The decoder scales by 1/2, 1/4 or 1/8 as it goes, averaging in its own transform: far less work than
    // a full picture that is then made small.
    const int longest = std::max(width, height);
    info.scale_num = 1;
    info.scale_denom = 1;
    while (info.scale_denom < 8 && limits.longestAtLeast > 0 &&
           longest / static_cast<int>(info.scale_denom * 2) >= limits.longestAtLeast)
        info.scale_denom *= 2;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            pixels.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Outcome::Decoded;
}

}  // namespace

Image DecodeJpeg(std::span<const uint8_t> bytes, DecodeLimits limits) {
    if (!IsJpeg(bytes)) throw ImageCodecError("Not a JPEG file");
    Image image;
    char message[JMSG_LENGTH_MAX] = {};
    switch (Decode(bytes.data(), bytes.size(), limits, image.rgba, image.width, image.height, message)) {
        case Outcome::Decoded:
            image.MarkChanged();
            return image;
        case Outcome::TooLarge:
            throw ImageCodecError("JPEG picture too large: " + std::to_string(image.width) + "x" +
                                  std::to_string(image.height));
        case Outcome::Failed:
            break;
    }
    throw ImageCodecError(std::string("Unreadable JPEG file: ") + message);
}

}  // namespace engine::ImageCodec
