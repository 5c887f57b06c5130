#pragma once
// One TrueType face (read with FreeType): character look-up, metrics and glyph rasterising. Faces
// are packaged assets; a file that is not a font is refused with a readable error.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class FontFace {
  public:
    // Throws std::runtime_error naming the font when the bytes are not a TrueType/OpenType font.
    static std::shared_ptr<FontFace> FromBytes(std::vector<uint8_t> bytes, std::string name);
    static std::shared_ptr<FontFace> FromFile(const std::filesystem::path& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return name_; }
    // 0 when the face has no glyph for the character.
    int GlyphIndex(uint32_t codepoint) const;
    // Pixels per font unit for a font size in pixels (the size of the em square).
    float ScaleForSize(float pixelSize) const;

    struct VerticalMetrics {
        float ascent, descent, lineGap;  // font units; descent is negative
    };
    VerticalMetrics verticalMetrics() const;
    float AdvanceWidth(int glyph) const;  // font units
    float KernAdvance(int glyph1, int glyph2) const;

    struct Bitmap {
        int width = 0, height = 0;
        int xOffset = 0, yOffset = 0;   // top-left corner from the pen position on the baseline, y down
        std::vector<uint8_t> coverage;  // width * height, top row first
    };
    // The bitmap's size and offsets only, without drawing it.
    Bitmap Measure(int glyph, float scale) const;
    Bitmap Rasterize(int glyph, float scale) const;

  private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
};

}  // namespace engine::ui
