#pragma once
// A font for UI text: a primary face and fallback faces for characters it lacks, with the glyphs it
// has drawn at each pixel size kept in one atlas. Text is rasterised at the size it appears on screen,
// so it is drawn texel for texel. Fonts with hard edges (pixel faces) keep their pixels fully on or
// off at any size; a pixel face drawn on a grid (DotGothic16: 16 dots to the em) is crisp only at whole
// multiples of that size, where each of its dots is a square of whole pixels.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine::ui {

class Font {
  public:
    static constexpr int kMaxPixelSize = 256;

    // `faces` must not be empty; the first sets the line metrics. `pixelGrid`: the pixel size at which the
    // primary face's dots are one pixel each, 0 for a face without a grid.
    Font(std::vector<std::shared_ptr<FontFace>> faces, bool hardEdges, int pixelGrid = 0);
    // Throws std::runtime_error when a file is missing or not a font.
    static std::shared_ptr<Font> FromFiles(const std::vector<std::filesystem::path>& paths, bool hardEdges,
                                           int pixelGrid = 0);

    struct Glyph {
        uint32_t codepoint = 0;
        int face = 0;          // which face drew it
        int index = 0;         // glyph index in that face
        bool missing = false;  // no face has the character; the primary face's missing-glyph shape is used
        int pixelSize = 0;
        float advance = 0.0f;          // pixels
        int width = 0, height = 0;     // bitmap size; 0 for blanks
        int xOffset = 0, yOffset = 0;  // bitmap's top-left from the pen on the baseline, y down
        int page = -1;                 // atlas page once rasterised
        Vector2 uvTopLeft{0.0f}, uvBottomRight{0.0f};
    };
    // The glyph for a character at a pixel size (clamped to 1..kMaxPixelSize): its metrics, for layout.
    // References stay valid for the font's life.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    // The same glyph drawn into the atlas (only glyphs that are shown are drawn, so measuring text at
    // many sizes costs no atlas space).
    const Glyph& Rasterized(const Glyph& glyph);
    float Kerning(const Glyph& left, const Glyph& right, int pixelSize) const;

    struct Metrics {
        float ascent, descent, lineHeight;  // pixels; descent is positive (below the baseline)
    };
    Metrics metrics(int pixelSize) const;

    std::shared_ptr<const engine::Image> page(int index) const;
    bool hardEdges() const { return hardEdges_; }
    int pixelGrid() const { return pixelGrid_; }
    // The pixel size to draw a size of `pixels` at: the nearest whole multiple of the grid (at least one)
    // for a face with a grid, else the nearest whole pixel (at least one).
    int SnappedPixelSize(float pixels) const;
    // One dot of the face at a pixel size (a drop shadow's offset): size / grid, else size / 16; at least 1.
    int DotPixels(int pixelSize) const;
    const std::vector<std::shared_ptr<FontFace>>& faces() const { return faces_; }

  private:
    Glyph& Entry(uint32_t codepoint, int pixelSize);

    std::vector<std::shared_ptr<FontFace>> faces_;
    bool hardEdges_;
    int pixelGrid_;
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

// The font of texts that name none. The app sets it at start from its packaged fonts.
void SetDefaultFont(std::shared_ptr<Font> font);
const std::shared_ptr<Font>& DefaultFont();

}  // namespace engine::ui
