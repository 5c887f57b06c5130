// libFuzzer target for the UI fonts read from --assets (TrueType/OpenType): any input must either be
// refused with a std::runtime_error or give a face whose look-ups, metrics and glyph bitmaps stay within
// the face's data.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/ui/FontFace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<engine::ui::FontFace> face;
    try {
        face = engine::ui::FontFace::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz.ttf");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const float scale = face->ScaleForSize(24.0f);
    face->verticalMetrics();
    // Characters the app's texts use: Latin with the Swedish letters, digits, a missing one.
    for (uint32_t codepoint : {0x41u, 0x67u, 0x30u, 0xE5u, 0xD6u, 0x20ACu, 0x1F600u}) {
        const int glyph = face->GlyphIndex(codepoint);
        face->AdvanceWidth(glyph);
        face->KernAdvance(glyph, face->GlyphIndex(0x56u));
        const engine::ui::FontFace::Bitmap bitmap = face->Rasterize(glyph, scale);
        if (bitmap.coverage.size() != static_cast<size_t>(bitmap.width) * bitmap.height) std::abort();
    }
    return 0;
}
