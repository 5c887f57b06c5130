/*
 * Turns a label's string into positioned glyphs and then into textured quads. Layout works in
 * pixels, with canvas units multiplied by the canvas scale, so the preferred sizes divide by that
 * scale before they are returned. layout() keeps its last result and recomputes it only when an
 * input changes; Populate draws from that result, while the preferred sizes run layouts of their
 * own. An active edit view changes both halves: the text stays unwrapped, scrolls sideways, is
 * clipped to its rectangle and may show a caret.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// A font size in canvas units as drawn: on the font's pixel grid, if it has one.
int ToPixels(const Font& f, float units, float scale) {
    return f.SnappedPixelSize(units * scale);
}
}  // namespace

// The label's own font wins over the default one. `drawing` affects only the warning, which
// appears once per run for all labels together.
Font* Text::ResolveFont(bool drawing) const {
    if (font) return font.get();
    if (const auto& fallback = DefaultFont()) return fallback.get();
    // Measuring without a font is a scene laid out blind (the command line's); drawing one is a fault.
    static bool warned = false;
    if (drawing && !warned) {
        Log::Warning("UI text has no font and no default font is set");
        warned = true;
    }
    return nullptr;
}

float Text::canvasScale() const {
    const Canvas* c = rectTransform().canvas();
    return c ? c->effectiveScaleFactor() : 1.0f;
}

TextSettings Text::SettingsAt(int pixelSize, Vector2 extent) const {
    TextSettings s;
    s.pixelSize = pixelSize;
    s.extent = extent;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    // While editing, lines neither wrap nor get cut, because Populate scrolls and clips them
    // instead.
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap && !editView.active;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate && !editView.active;
    return s;
}

// Binary search over whole sizes in canvas units, which relies on a size fitting whenever a larger
// one does. A minimum above the maximum gives way: 40 and 10 search only 10.
int Text::BestFitPixelSize(Font& f, Vector2 extent, float scale) const {
    int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize)),
        hi = std::max(lo, resizeTextMaxSize);
    auto fits = [&](int size) {
        TextSettings s = SettingsAt(ToPixels(f, static_cast<float>(size), scale), extent);
        // With truncation on, the measured height could not reveal an overflow.
        s.truncate = false;
        const TextLayout l = LayoutText(f, text, s);
        return l.size.y <= extent.y + 0.5f && (s.wrap || l.size.x <= extent.x + 0.5f);
    };
    // The smallest size is used even when the text does not fit at it.
    while (lo < hi) {
        // Rounds up so the loop ends: with lo 10 and hi 11, rounding down would try 10 again and
        // again.
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return ToPixels(f, static_cast<float>(lo), scale);
}

// The returned reference points at the cache, so a later call with changed inputs overwrites what
// it shows.
const TextLayout& Text::layout() const {
    Font* f = ResolveFont(false);
    const float scale = canvasScale();
    const Vector2 extent = rectTransform().rect().size() * scale;
    // Every input of the layout has to be in this key, or a change to it would leave stale glyphs.
    // Colours are left out because they matter only when drawing.
    CacheKey key{text,
                 f,
                 fontSize,
                 extent,
                 scale,
                 alignment,
                 horizontalOverflow,
                 verticalOverflow,
                 lineSpacing,
                 resizeTextForBestFit,
                 editView.active,
                 resizeTextMinSize,
                 resizeTextMaxSize};
    if (cacheKey_ && *cacheKey_ == key) return cache_;
    cacheKey_ = std::move(key);
    if (!f) {
        cache_ = TextLayout{};
        return cache_;
    }
    const int pixelSize = resizeTextForBestFit && !editView.active
                              ? BestFitPixelSize(*f, extent, scale)
                              : ToPixels(*f, static_cast<float>(fontSize), scale);
    cache_ = LayoutText(*f, text, SettingsAt(pixelSize, extent));
    return cache_;
}

float Text::preferredWidth() const {
    Font* f = ResolveFont(false);
    if (!f) return 0.0f;
    const float scale = canvasScale();
    TextSettings s = SettingsAt(ToPixels(*f, static_cast<float>(fontSize), scale), Vector2(0.0f));
    s.wrap = s.truncate = false;
    return LayoutText(*f, text, s).size.x / scale;
}

// Wraps at the rectangle's current width, so the width must be settled before this is asked.
float Text::preferredHeight() const {
    Font* f = ResolveFont(false);
    if (!f) return 0.0f;
    const float scale = canvasScale();
    TextSettings s =
        SettingsAt(ToPixels(*f, static_cast<float>(fontSize), scale), rectTransform().rect().size() * scale);
    s.truncate = false;
    return LayoutText(*f, text, s).size.y / scale;
}

std::optional<Vector2> Text::preferredSize() const {
    return Vector2(preferredWidth(), preferredHeight());
}

void Text::Populate(QuadSink& sink) const {
    Font* f = ResolveFont(true);
    if (!f) return;
    const TextLayout& l = layout();
    const Rect local = rectTransform().rect();
    const float scale = sink.canvasScale;
    // Layout pixels to screen pixels: 1:1 unless the text is scaled (an animation), when it is stretched.
    const Vector2 ratio = sink.toPixels.scale / scale;
    const bool unscaled = std::abs(ratio.x - 1.0f) < 1e-3f && std::abs(ratio.y - 1.0f) < 1e-3f;
    // The origin is the upper-left corner: layout y grows downward and screen y upward, hence the
    // minus in toScreen.
    Vector2 origin = sink.toPixels.Apply(Vector2(local.min.x, local.max.y));
    // Whole-pixel origins keep unscaled glyphs on the pixel grid, which the nearest filter below
    // counts on.
    if (unscaled) origin = glm::round(origin);
    auto toScreen = [&](Vector2 p) { return origin + Vector2(p.x * ratio.x, -p.y * ratio.y); };

    // The copy has its own clip but refers to the same draw list.
    QuadSink clipped = sink;
    if (editView.active) {
        const Rect own = sink.toPixels.Apply(local);
        clipped.clip = sink.clip ? Intersect(*sink.clip, own) : std::optional<Rect>(own);
        // An empty clip means "no clipping" to the sink, so a label wholly outside the mask has to
        // stop here.
        if (!clipped.clip) return;
    }
    const float scroll = editView.active ? editView.scroll : 0.0f;
    const Filter filter = unscaled ? Filter::Nearest : Filter::Linear;
    auto addGlyphs = [&](Vector2 offset, const Color& tint) {
        for (const PlacedGlyph& g : l.glyphs) {
            if (g.glyph->width <= 0) continue;
            const Font::Glyph& glyph = f->Rasterized(*g.glyph);
            if (glyph.page < 0) continue;
            const Vector2 topLeft = offset + Vector2(g.pen.x - scroll + static_cast<float>(glyph.xOffset),
                                                     g.pen.y + static_cast<float>(glyph.yOffset));
            const Vector2 a = toScreen(topLeft);
            const Vector2 b = toScreen(
                topLeft + Vector2(static_cast<float>(glyph.width), static_cast<float>(glyph.height)));
            const Rect pixels{glm::min(a, b), glm::max(a, b)};
            // The first UV pair belongs to the lower-left corner, so it takes the glyph's left u
            // and bottom v.
            clipped.Add(pixels, {glyph.uvTopLeft.x, glyph.uvBottomRight.y},
                        {glyph.uvBottomRight.x, glyph.uvTopLeft.y}, tint, f->page(glyph.page), filter);
        }
    };
    // The drop shadow: one dot of the font right and down, under the glyphs, fading with the label.
    if (shadowColor.w > 0.0f && !l.glyphs.empty()) {
        const float dot = static_cast<float>(f->DotPixels(l.glyphs.front().glyph->pixelSize));
        // Alphas multiply: a 0.5 shadow under a 0.5 label draws at 0.25.
        addGlyphs(Vector2(dot), Color(Vector3(shadowColor), shadowColor.w * color.w));
    }
    addGlyphs(Vector2(0.0f), color);
    if (editView.active && editView.caretByte) {
        const Vector2 caret = l.CaretPosition(*editView.caretByte) - Vector2(scroll, 0.0f);
        // At least one pixel, so a small scale cannot round the caret away.
        const float width = std::max(1.0f, std::round(editView.caretWidth * scale));
        // With no text there is no line: the caret sits where the first line would.
        const float top = l.lines.empty() ? 0.0f : caret.y;
        const Vector2 a = toScreen({caret.x, top});
        const Vector2 b = toScreen({caret.x + width, top + l.lineHeight});
        clipped.Add({glm::min(a, b), glm::max(a, b)}, {0, 0}, {1, 1}, editView.caretColor);
    }
}

}  // namespace engine::ui
