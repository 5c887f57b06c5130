/*
 * Lays pictures out on a grid and draws text under them. The composer works out the sheet's size
 * from the first tile and the column count, fills the background, then pastes each picture and
 * writes its two lines. Filling has to come first, because pasting and text both blend with the
 * pixels already there and leave their alpha alone.
 */
#include "content/ContactSheet.h"

#include <algorithm>
#include <stdexcept>

namespace content {
namespace {

constexpr int kGap = 12;
// Room for two lines of text, whose baselines lie 20 and 38 pixels below the picture.
constexpr int kLabelHeight = 44;
constexpr int kTitleHeight = 48;
constexpr float kLabelSize = 18.0f;
constexpr float kDetailSize = 14.0f;
constexpr float kTitleSize = 32.0f;

void Fill(engine::Image& image, uint32_t rgb) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<uint8_t>(rgb >> 16), p[1] = static_cast<uint8_t>(rgb >> 8),
            p[2] = static_cast<uint8_t>(rgb);
            p[3] = 255;
        }
}

// Does no clipping, unlike DrawText, so the picture must fit inside the sheet at this position.
void Paste(engine::Image& into, const engine::Image& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* from = picture.Pixel(x, y);
            uint8_t* to = into.Pixel(left + x, top + y);
            const int a = from[3];
            // Alpha 255 replaces the pixel and 0 keeps it; 200 over 50 at alpha 128 gives (25600 +
            // 6350) / 255 = 125.
            for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((from[c] * a + to[c] * (255 - a)) / 255);
        }
}

}  // namespace

void DrawText(engine::Image& image, int x, int baseline, const std::string& text,
              const engine::ui::FontFace& font, float pixelSize, uint32_t colour) {
    const float scale = font.ScaleForSize(pixelSize);
    // The pen stays fractional and is cut to whole pixels only when a glyph is placed, so rounding
    // errors do not add up along the line.
    float pen = static_cast<float>(x);
    int previous = 0;
    for (const char ch : text) {
        // Each byte is looked up as one character; the cast keeps bytes above 127 from turning
        // negative where char is signed.
        const int glyph = font.GlyphIndex(static_cast<unsigned char>(ch));
        // Zero means there is no glyph before this one to kern against, as at the start of the
        // text.
        if (previous) pen += font.KernAdvance(previous, glyph) * scale;
        const engine::ui::FontFace::Bitmap bitmap = font.Rasterize(glyph, scale);
        for (int gy = 0; gy < bitmap.height; ++gy)
            for (int gx = 0; gx < bitmap.width; ++gx) {
                const int px = static_cast<int>(pen) + bitmap.xOffset + gx,
                          py = baseline + bitmap.yOffset + gy;
                // Glyph pixels outside the image are dropped one by one, so a long label is cut
                // off at the sheet's edge.
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                const int a = bitmap.coverage[static_cast<size_t>(gy) * bitmap.width + gx];
                uint8_t* p = image.Pixel(px, py);
                const uint8_t rgb[3] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                        static_cast<uint8_t>(colour)};
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>((rgb[c] * a + p[c] * (255 - a)) / 255);
            }
        pen += font.AdvanceWidth(glyph) * scale;
        previous = glyph;
    }
}

engine::Image ComposeContactSheet(const std::string& title, const std::vector<LabelledPicture>& tiles,
                                  const engine::ui::FontFace& font, int columns) {
    if (tiles.empty() || columns < 1) throw std::invalid_argument("a contact sheet needs tiles and columns");
    const int tileW = tiles.front().picture.width, tileH = tiles.front().picture.height;
    // Rounds up so a part-filled last row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    // With fewer tiles than columns the sheet shrinks to fit: 2 tiles 100 wide give 12 + 2 * 112 =
    // 236 pixels, even if 5 columns were asked for.
    const int shown = std::min(columns, static_cast<int>(tiles.size()));
    engine::Image sheet(kGap + shown * (tileW + kGap),
                        kTitleHeight + rows * (tileH + kLabelHeight + kGap) + kGap);
    Fill(sheet, 0x1d1f24);
    DrawText(sheet, kGap, kTitleHeight - 14, title, font, kTitleSize, 0xf2c230);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int left = kGap + column * (tileW + kGap);
        const int top = kTitleHeight + row * (tileH + kLabelHeight + kGap);
        Paste(sheet, tiles[i].picture, left, top);
        DrawText(sheet, left + 2, top + tileH + 20, tiles[i].label, font, kLabelSize, 0xffffff);
        DrawText(sheet, left + 2, top + tileH + 38, tiles[i].detail, font, kDetailSize, 0xc6c6c6);
    }
    return sheet;
}

}  // namespace content
