/*
 * Breaks UTF-8 text into lines and places its glyphs in pixels, x to the right and y down from the
 * top-left of the extent. LayoutText decodes and measures the characters, BreakLines divides them
 * into index ranges, and each range becomes a TextLine with its PlacedGlyphs. CaretPosition and
 * ByteIndexAt then use that result to go from a byte to a point and back. Byte offsets refer to
 * the source text, so skipped characters do not shift them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

struct Shaped {
    utf8::CodePoint cp;
    const Font::Glyph* glyph;
    float advance;  // including kerning against the previous character
};

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

struct LineRange {
    // The end is exclusive. A newline or space at which a line was broken belongs to no range.
    size_t first, end;  // indices into the shaped characters
};

// Trailing spaces are left out, so that they do not push centred or right-aligned text off its
// place.
float Width(const std::vector<Shaped>& chars, size_t first, size_t end) {
    while (end > first && IsSpace(chars[end - 1].cp.value)) --end;
    float w = 0.0f;
    for (size_t i = first; i < end; ++i) w += chars[i].advance;
    return w;
}

// Greedy breaking: a line grows until the next character would pass maxWidth, then ends at its
// last space, or before that character if it has none. With advances of 10 and a width of 30, "ab
// cd" overflows at c and gives the ranges 0 to 2 and 3 to 5, without the space at 2.
std::vector<LineRange> BreakLines(const std::vector<Shaped>& chars, float maxWidth, bool wrap) {
    std::vector<LineRange> lines;
    size_t start = 0;
    size_t lastSpace = SIZE_MAX;
    float x = 0.0f;
    for (size_t i = 0; i < chars.size(); ++i) {
        const uint32_t c = chars[i].cp.value;
        if (c == '\n') {
            lines.push_back({start, i});
            start = i + 1;
            lastSpace = SIZE_MAX;
            x = 0.0f;
            continue;
        }
        // Spaces may hang over the edge without causing a break. A line takes at least one
        // character however narrow the width is, so the loop cannot produce empty lines without
        // end.
        if (wrap && !IsSpace(c) && i > start && x + chars[i].advance > maxWidth + 0.01f) {
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                lines.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i});
                start = i;
            }
            lastSpace = SIZE_MAX;
            x = 0.0f;
            // Characters after the space move to the new line, so their advances are added up
            // again before the current one is counted.
            for (size_t j = start; j < i; ++j) x += chars[j].advance;
        }
        if (IsSpace(c)) lastSpace = i;
        x += chars[i].advance;
    }
    // Runs for empty text and after a final newline too, so there is at least one line, possibly
    // empty, on which a caret can stand.
    lines.push_back({start, chars.size()});
    return lines;
}

}  // namespace

TextLayout LayoutText(Font& font, std::string_view text, const TextSettings& s) {
    TextLayout out;
    out.pixelSize = std::clamp(s.pixelSize, 1, Font::kMaxPixelSize);
    const Font::Metrics metrics = font.metrics(out.pixelSize);
    out.lineHeight = metrics.lineHeight * s.lineSpacing;

    std::vector<Shaped> chars;
    const Font::Glyph* previous = nullptr;
    for (const utf8::CodePoint& cp : utf8::Decode(text)) {
        // Carriage returns are dropped, so "\r\n" makes one line break.
        if (cp.value == '\r') continue;
        // A tab is drawn and measured as a single space, but keeps its own code point.
        const uint32_t shown = cp.value == '\t' ? ' ' : cp.value;
        const Font::Glyph* g = &font.GetGlyph(shown, out.pixelSize);
        float advance = cp.value == '\n' ? 0.0f : g->advance;
        if (previous && cp.value != '\n') advance += font.Kerning(*previous, *g, out.pixelSize);
        chars.push_back({cp, g, advance});
        // No kerning is applied across a line break in the text.
        previous = cp.value == '\n' ? nullptr : g;
    }

    std::vector<LineRange> ranges = BreakLines(chars, s.extent.x, s.wrap);
    if (s.truncate && out.lineHeight > 0.0f) {
        const size_t fit =
            std::max<size_t>(1, static_cast<size_t>(std::floor((s.extent.y + 0.01f) / out.lineHeight)));
        if (ranges.size() > fit) {
            ranges.resize(fit);
            out.truncated = true;
        }
    }

    const float blockHeight = out.lineHeight * static_cast<float>(ranges.size());
    // A block of 40 in an extent of 100, aligned to the middle, starts at 60 * 0.5 = 30. A block
    // taller than the extent gets a negative top unless it is aligned to the top.
    const float top = std::round((s.extent.y - blockHeight) * VerticalFraction(s.alignment));
    for (size_t li = 0; li < ranges.size(); ++li) {
        const LineRange& r = ranges[li];
        TextLine line;
        // An empty last line has no character to take the offset from, so it starts at the end of
        // the text.
        line.firstByte = r.first < chars.size() ? chars[r.first].cp.byte : text.size();
        line.endByte = r.end < chars.size() ? chars[r.end].cp.byte : text.size();
        line.width = Width(chars, r.first, r.end);
        line.x = std::round((s.extent.x - line.width) * HorizontalFraction(s.alignment));
        line.top = top + std::round(out.lineHeight * static_cast<float>(li));
        line.baseline = line.top + std::round(metrics.ascent * s.lineSpacing);
        float pen = 0.0f;
        for (size_t i = r.first; i < r.end; ++i) {
            const utf8::CodePoint& cp = chars[i].cp;
            out.glyphs.push_back({chars[i].glyph,
                                  cp.byte,
                                  cp.byte + cp.length,
                                  {line.x + std::round(pen), line.baseline},
                                  static_cast<int>(li)});
            pen += chars[i].advance;
        }
        out.lines.push_back(line);
        out.size.x = std::max(out.size.x, line.width);
    }
    out.size.y = blockHeight;
    return out;
}

Vector2 TextLayout::CaretPosition(size_t byte) const {
    if (lines.empty()) return {0.0f, 0.0f};
    // The last line that starts at or before the byte holds it.
    size_t li = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].firstByte <= byte) li = i;
    // Finds the first glyph at or after the byte, so an offset inside a multi-byte character gives
    // the place of the next character. In "ab\ncd", byte 2 finds none on the first line and falls
    // through to the position after b.
    for (const PlacedGlyph& g : glyphs)
        if (g.line == static_cast<int>(li) && g.byte >= byte) return {g.pen.x, lines[li].top};
    const TextLine& line = lines[li];
    // After the line's last character: its pen plus advance, spaces included.
    float x = line.x;
    for (const PlacedGlyph& g : glyphs)
        if (g.line == static_cast<int>(li)) x = g.pen.x + g.glyph->advance;
    return {x, line.top};
}

// Picks the last line whose top is at or above the point, so points above the text use the first
// line and points below it the last. Within the line the nearest glyph edge wins.
size_t TextLayout::ByteIndexAt(Vector2 point) const {
    if (lines.empty()) return 0;
    size_t li = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (point.y >= lines[i].top) li = i;
    size_t best = lines[li].firstByte;
    float bestDistance = std::abs(point.x - lines[li].x);
    for (const PlacedGlyph& g : glyphs) {
        if (g.line != static_cast<int>(li)) continue;
        const float after = g.pen.x + g.glyph->advance;
        // Both edges compete, so the middle of a glyph divides them: on a glyph from 0 to 10, x =
        // 6 is 4 from the right edge and returns the byte after the character. A tie keeps the
        // earlier edge.
        if (std::abs(point.x - g.pen.x) < bestDistance) {
            bestDistance = std::abs(point.x - g.pen.x);
            best = g.byte;
        }
        if (std::abs(point.x - after) < bestDistance) {
            bestDistance = std::abs(point.x - after);
            best = g.byteEnd;
        }
    }
    return best;
}

}  // namespace engine::ui
