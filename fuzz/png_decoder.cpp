// libFuzzer target for PNG decoding (previews arrive inside shared creation packages): any input must
// either be refused with an ImageCodecError or decode into a picture of the size it claims.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::Image image = engine::ImageCodec::DecodePng(std::span<const uint8_t>(data, size));
        if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) std::abort();
    } catch (const engine::ImageCodecError&) {
    }
    return 0;
}
