// libFuzzer target for picture decoding by content (the print service's thumbnails and a world icon may
// be PNG or JPEG): any input must either be refused with an ImageCodecError or decode into a picture of
// the size it claims, within the limits given.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The thumbnail's limits: small enough that the fuzzer spends its time in the parser, not in memory.
    constexpr engine::ImageCodec::DecodeLimits kLimits{2048, int64_t{2048} * 2048};
    try {
        const engine::Image image =
            engine::ImageCodec::DecodePicture(std::span<const uint8_t>(data, size), kLimits);
        if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4 || image.width > 2048 ||
            image.height > 2048)
            std::abort();
    } catch (const engine::ImageCodecError&) {
    }
    return 0;
}
