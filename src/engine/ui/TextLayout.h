#pragma once
// Lays a UTF-8 string out in a box of whole pixels: lines broken at spaces (or inside a word too long
// for a line) and at '\n', each line aligned across the box and the block of lines aligned down it.
// Coordinates run from the box's top-left corner, x right and y down, pens on whole pixels.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct TextSettings {
    int pixelSize = 14;
    Vector2 extent{0.0f};  // box width and height in pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines to the box width
    bool truncate = true;      // keep only the lines that fit the box height (always the first)
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

struct PlacedGlyph {
    const Font::Glyph* glyph;
    size_t byte;     // where its character starts in the string
    size_t byteEnd;  // and where it ends
    Vector2 pen;     // pen position on the baseline
    int line;
};

struct TextLine {
    size_t firstByte, endByte;  // the characters shown on the line (the break itself excluded)
    float x;                    // left edge of the line
    float top, baseline;
    float width;  // without trailing spaces
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    Vector2 size{0.0f};  // widest line, and the height of all lines
    int pixelSize = 0;
    float lineHeight = 0.0f;
    bool truncated = false;  // lines were left out

    // Caret position for a byte offset: x and the top of its line.
    Vector2 CaretPosition(size_t byte) const;
    // The character boundary nearest to a point.
    size_t ByteIndexAt(Vector2 point) const;
};

TextLayout LayoutText(Font& font, std::string_view text, const TextSettings& settings);

}  // namespace engine::ui
