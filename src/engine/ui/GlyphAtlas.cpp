/*
 * Packs glyph bitmaps left to right in shelves on the last page, and opens another page when the
 * next shelf does not fit. Add places each glyph at the cursor that NewPage resets, and earlier
 * pages are not revisited, so slots stay where they were given out.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine::ui {

void GlyphAtlas::NewPage(int minWidth, int minHeight) {
    const int w = std::max(pageSize_, minWidth), h = std::max(pageSize_, minHeight);
    auto page = std::make_shared<engine::Image>(w, h);
    // White with no alpha, so that filtering at glyph edges never darkens the tint.
    for (size_t i = 0; i < page->rgba.size(); i += 4)
        page->rgba[i] = page->rgba[i + 1] = page->rgba[i + 2] = 255;
    page->MarkChanged();
    pages_.push_back(std::move(page));
    cursorX_ = cursorY_ = kPadding;
    shelfHeight_ = 0;
}

GlyphAtlas::Slot GlyphAtlas::Add(int width, int height, const uint8_t* coverage, bool hardEdges) {
    const int w = width + kPadding, h = height + kPadding;
    if (pages_.empty()) NewPage(w + kPadding, h + kPadding);
    engine::Image* page = pages_.back().get();
    // A new shelf starts below the tallest glyph of the current one: after heights 12 and 15 the
    // cursor drops by 16, padding included.
    if (cursorX_ + w > page->width) {
        cursorX_ = kPadding;
        cursorY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    // The width is tested again because a glyph wider than the page needs a larger page.
    if (cursorY_ + h > page->height || cursorX_ + w > page->width) {
        NewPage(w + kPadding, h + kPadding);
        page = pages_.back().get();
    }
    const Slot slot{static_cast<int>(pages_.size()) - 1, cursorX_, cursorY_};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t a = coverage[static_cast<size_t>(y) * width + x];
            if (hardEdges) a = a >= 128 ? 255 : 0;
            page->Pixel(slot.x + x, slot.y + y)[3] = a;
        }
    page->MarkChanged();
    cursorX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return slot;
}

}  // namespace engine::ui
