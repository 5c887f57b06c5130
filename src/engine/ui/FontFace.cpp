#include "engine/ui/FontFace.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::ui {

struct FontFace::Impl {
    std::vector<uint8_t> bytes;  // stb_truetype reads from these for the face's whole life
    stbtt_fontinfo info{};
};

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    std::shared_ptr<FontFace> face(new FontFace());
    face->name_ = std::move(name);
    face->impl_ = std::make_unique<Impl>();
    face->impl_->bytes = std::move(bytes);
    const unsigned char* data = face->impl_->bytes.data();
    // stb_truetype trusts the tables it is given; check the header before handing it the bytes.
    if (face->impl_->bytes.size() < 12 || stbtt_GetNumberOfFonts(data) < 1)
        throw std::runtime_error("Font \"" + face->name_ + "\" is not a TrueType or OpenType font");
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&face->impl_->info, data, offset))
        throw std::runtime_error("Font \"" + face->name_ + "\" could not be read");
    return face;
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Font file \"" + path.string() + "\" could not be opened");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), path.filename().string());
}

int FontFace::GlyphIndex(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

float FontFace::ScaleForSize(float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

FontFace::VerticalMetrics FontFace::verticalMetrics() const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    return {static_cast<float>(ascent), static_cast<float>(descent), static_cast<float>(gap)};
}

float FontFace::AdvanceWidth(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance);
}

float FontFace::KernAdvance(int glyph1, int glyph2) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, glyph1, glyph2));
}

FontFace::Bitmap FontFace::Measure(int glyph, float scale) const {
    Bitmap b;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return b;
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.xOffset = x0;
    b.yOffset = y0;
    return b;
}

FontFace::Bitmap FontFace::Rasterize(int glyph, float scale) const {
    Bitmap b = Measure(glyph, scale);
    if (b.width <= 0) return b;
    b.coverage.assign(static_cast<size_t>(b.width) * b.height, 0);
    stbtt_MakeGlyphBitmap(&impl_->info, b.coverage.data(), b.width, b.height, b.width, scale, scale, glyph);
    return b;
}

}  // namespace engine::ui
