#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine::ui {

namespace {

// No glyph of a usable face is this large at the sizes text is drawn at (Font::kMaxPixelSize); a box
// beyond it comes from a damaged outline and draws nothing rather than asking for gigabytes.
constexpr int kMaxBitmapSide = 4096;

}  // namespace

// FreeType checks every table it reads, so a damaged font file is refused or drawn wrongly, never read
// out of bounds. Each face has a library of its own: faces are used from one thread each.
struct FontFace::Impl {
    std::vector<uint8_t> bytes;  // FreeType reads from these for the face's whole life
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    std::shared_ptr<FontFace> face(new FontFace());
    face->name_ = std::move(name);
    face->impl_ = std::make_unique<Impl>();
    Impl& impl = *face->impl_;
    impl.bytes = std::move(bytes);
    if (FT_Init_FreeType(&impl.library) != 0)
        throw std::runtime_error("Font \"" + face->name_ + "\" could not be read: no font engine");
    if (FT_New_Memory_Face(impl.library, impl.bytes.data(), static_cast<FT_Long>(impl.bytes.size()), 0,
                           &impl.face) != 0 ||
        !FT_IS_SCALABLE(impl.face) || impl.face->units_per_EM == 0)
        throw std::runtime_error("Font \"" + face->name_ + "\" is not a TrueType or OpenType font");
    return face;
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Font file \"" + path.string() + "\" could not be opened");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), path.filename().string());
}

int FontFace::GlyphIndex(uint32_t codepoint) const {
    return static_cast<int>(FT_Get_Char_Index(impl_->face, codepoint));
}

float FontFace::ScaleForSize(float pixelSize) const {
    return pixelSize / static_cast<float>(impl_->face->units_per_EM);
}

FontFace::VerticalMetrics FontFace::verticalMetrics() const {
    const FT_Face f = impl_->face;
    // The height is ascent - descent + line gap.
    return {static_cast<float>(f->ascender), static_cast<float>(f->descender),
            static_cast<float>(f->height - f->ascender + f->descender)};
}

float FontFace::AdvanceWidth(int glyph) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(impl_->face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE, &advance) != 0)
        return 0.0f;
    return static_cast<float>(advance);
}

float FontFace::KernAdvance(int glyph1, int glyph2) const {
    FT_Vector kerning{};
    if (!FT_HAS_KERNING(impl_->face) ||
        FT_Get_Kerning(impl_->face, static_cast<FT_UInt>(glyph1), static_cast<FT_UInt>(glyph2),
                       FT_KERNING_UNSCALED, &kerning) != 0)
        return 0.0f;
    return static_cast<float>(kerning.x);
}

namespace {

// The glyph's outline in 26.6 pixel units (y up), scaled from font units; false for a glyph without one.
bool LoadScaledOutline(FT_Face face, int glyph, float scale) {
    if (!std::isfinite(scale) || scale <= 0.0f || scale > 1.0f) return false;
    if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0)
        return false;
    const auto fixed = static_cast<FT_Fixed>(std::lround(scale * 64.0f * 65536.0f));
    FT_Matrix matrix{fixed, 0, 0, fixed};
    FT_Outline_Transform(&face->glyph->outline, &matrix);
    return true;
}

}  // namespace

FontFace::Bitmap FontFace::Measure(int glyph, float scale) const {
    Bitmap b;
    if (!LoadScaledOutline(impl_->face, glyph, scale)) return b;
    FT_BBox box{};
    FT_Outline_Get_CBox(&impl_->face->glyph->outline, &box);
    // Whole pixels around the outline; the bitmap's y runs down from its top.
    const auto floorPixel = [](FT_Pos v) {
        return static_cast<int64_t>(std::floor(static_cast<double>(v) / 64.0));
    };
    const auto ceilPixel = [](FT_Pos v) {
        return static_cast<int64_t>(std::ceil(static_cast<double>(v) / 64.0));
    };
    const int64_t x0 = floorPixel(box.xMin), x1 = ceilPixel(box.xMax);
    const int64_t top = ceilPixel(box.yMax), bottom = floorPixel(box.yMin);
    if (x1 <= x0 || top <= bottom || x1 - x0 > kMaxBitmapSide || top - bottom > kMaxBitmapSide) return b;
    b.width = static_cast<int>(x1 - x0);
    b.height = static_cast<int>(top - bottom);
    b.xOffset = static_cast<int>(x0);
    b.yOffset = static_cast<int>(-top);
    return b;
}

FontFace::Bitmap FontFace::Rasterize(int glyph, float scale) const {
    Bitmap b = Measure(glyph, scale);
    if (b.width <= 0) return b;
    b.coverage.assign(static_cast<size_t>(b.width) * b.height, 0);
    // Measure left the scaled outline in the glyph slot: move its box's lower left corner to (0, 0).
    FT_Outline& outline = impl_->face->glyph->outline;
    FT_Outline_Translate(&outline, -static_cast<FT_Pos>(b.xOffset) * 64,
                         -static_cast<FT_Pos>(-b.yOffset - b.height) * 64);
    FT_Bitmap target{};
    target.rows = static_cast<unsigned>(b.height);
    target.width = static_cast<unsigned>(b.width);
    target.pitch = b.width;  // positive: the first row is the top one
    target.buffer = b.coverage.data();
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(impl_->library, &outline, &target) != 0)
        std::fill(b.coverage.begin(), b.coverage.end(), 0);
    return b;
}

}  // namespace engine::ui
