#pragma once
// Pages of rasterised glyphs: white pixels whose alpha is the glyph's coverage, so that the quad's
// colour tints them. Glyphs are packed in rows (shelves); a full page starts another. Each change
// bumps the page's version so that the renderer uploads it again.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Image.h"

namespace engine::ui {

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    struct Slot {
        int page = -1;
        int x = 0, y = 0;  // top-left corner in the page
    };
    // Copies a coverage bitmap in. With `hardEdges` coverage becomes fully on or off (pixel fonts).
    Slot Add(int width, int height, const uint8_t* coverage, bool hardEdges);

    const std::vector<std::shared_ptr<engine::Image>>& pages() const { return pages_; }

  private:
    void NewPage(int minWidth, int minHeight);

    static constexpr int kPadding = 1;  // keeps neighbours out of filtered samples
    int pageSize_;
    std::vector<std::shared_ptr<engine::Image>> pages_;
    int cursorX_ = 0, cursorY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine::ui
