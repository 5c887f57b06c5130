/*
 * Turns characters into glyph records using a chain of faces, and caches them by size and
 * character. GetGlyph fills in metrics without drawing; Rasterized finds the same cache entry,
 * draws its bitmap into the atlas and adds the page and texture coordinates. Cache and atlas
 * change without locks, so calls that look up or draw glyphs must not overlap.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::ui {
namespace {
std::shared_ptr<Font>& DefaultFontSlot() {
    static std::shared_ptr<Font> font;
    return font;
}
}  // namespace

void SetDefaultFont(std::shared_ptr<Font> font) {
    DefaultFontSlot() = std::move(font);
}
const std::shared_ptr<Font>& DefaultFont() {
    return DefaultFontSlot();
}

Font::Font(std::vector<std::shared_ptr<FontFace>> faces, bool hardEdges, int pixelGrid)
    : faces_(std::move(faces)), hardEdges_(hardEdges), pixelGrid_(std::max(0, pixelGrid)) {
    // Later code uses faces_.front() and faces_[g.face] unchecked, so an empty list or a null
    // entry has to be stopped here.
    if (faces_.empty() || std::find(faces_.begin(), faces_.end(), nullptr) != faces_.end())
        throw std::invalid_argument("A font needs at least one face");
}

std::shared_ptr<Font> Font::FromFiles(const std::vector<std::filesystem::path>& paths, bool hardEdges,
                                      int pixelGrid) {
    std::vector<std::shared_ptr<FontFace>> faces;
    for (const auto& path : paths) faces.push_back(FontFace::FromFile(path));
    if (faces.empty()) throw std::runtime_error("No font files given");
    return std::make_shared<Font>(std::move(faces), hardEdges, pixelGrid);
}

int Font::SnappedPixelSize(float pixels) const {
    if (pixelGrid_ <= 0) return std::max(1, static_cast<int>(std::lround(pixels)));
    // With a grid of 16, 40 pixels is 2.5 steps, which lround takes up to 3, giving 48; 5 pixels
    // rounds to 0 and is raised to one step, giving 16.
    const long dots = std::lround(pixels / static_cast<float>(pixelGrid_));
    return std::min(kMaxPixelSize, pixelGrid_ * static_cast<int>(std::max(1L, dots)));
}

int Font::DotPixels(int pixelSize) const {
    return std::max(1, pixelSize / (pixelGrid_ > 0 ? pixelGrid_ : 16));
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    return Entry(codepoint, pixelSize);
}

Font::Glyph& Font::Entry(uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Size in the upper 32 bits and character in the lower give each pair its own key. The clamp
    // comes first, so sizes 0 and 1 share one entry.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    g.codepoint = codepoint;
    g.missing = true;
    for (size_t f = 0; f < faces_.size(); ++f)
        if (int index = faces_[f]->GlyphIndex(codepoint)) {
            g.face = static_cast<int>(f);
            g.index = index;
            g.missing = false;
            break;
        }
    // When no face matched, face and index are still 0, which selects the primary face's
    // missing-glyph shape.
    const FontFace& face = *faces_[g.face];
    const float scale = face.ScaleForSize(static_cast<float>(pixelSize));
    g.advance = face.AdvanceWidth(g.index) * scale;
    const FontFace::Bitmap box = face.Measure(g.index, scale);
    g.pixelSize = pixelSize;
    g.width = box.width;
    g.height = box.height;
    g.xOffset = box.xOffset;
    g.yOffset = box.yOffset;
    // An unordered_map keeps its elements in place when it rehashes, and nothing here erases them,
    // so returned references hold.
    return glyphs_.emplace(key, g).first->second;
}

const Font::Glyph& Font::Rasterized(const Glyph& glyph) {
    Glyph& g = Entry(glyph.codepoint, glyph.pixelSize);
    if (g.page >= 0 || g.width <= 0) return g;
    const FontFace& face = *faces_[g.face];
    const FontFace::Bitmap bitmap =
        face.Rasterize(g.index, face.ScaleForSize(static_cast<float>(g.pixelSize)));
    if (bitmap.width != g.width || bitmap.height != g.height) return g;
    const GlyphAtlas::Slot slot = atlas_.Add(bitmap.width, bitmap.height, bitmap.coverage.data(), hardEdges_);
    const auto& page = atlas_.pages()[slot.page];
    const Vector2 pageSize(static_cast<float>(page->width), static_cast<float>(page->height));
    g.page = slot.page;
    g.uvTopLeft = Vector2(static_cast<float>(slot.x), static_cast<float>(slot.y)) / pageSize;
    g.uvBottomRight =
        Vector2(static_cast<float>(slot.x + g.width), static_cast<float>(slot.y + g.height)) / pageSize;
    return g;
}

float Font::Kerning(const Glyph& left, const Glyph& right, int pixelSize) const {
    // Glyph indices mean something only within their own face, so a pair from two faces gets no
    // kerning.
    if (left.face != right.face || left.missing || right.missing) return 0.0f;
    const FontFace& face = *faces_[left.face];
    return face.KernAdvance(left.index, right.index) * face.ScaleForSize(static_cast<float>(pixelSize));
}

Font::Metrics Font::metrics(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const FontFace& face = *faces_.front();
    const float scale = face.ScaleForSize(static_cast<float>(pixelSize));
    const FontFace::VerticalMetrics m = face.verticalMetrics();
    // The face's descent is negative, so it is flipped. At scale 0.05, ascent 880, descent -120
    // and gap 100 give 44, 6 and a line height of 55.
    const float ascent = m.ascent * scale, descent = -m.descent * scale;
    return {ascent, descent, ascent + descent + m.lineGap * scale};
}

std::shared_ptr<const engine::Image> Font::page(int index) const {
    if (index < 0 || index >= static_cast<int>(atlas_.pages().size())) return nullptr;
    return atlas_.pages()[index];
}

}  // namespace engine::ui
