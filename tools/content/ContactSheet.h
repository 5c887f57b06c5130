#pragma once
// One picture showing many: tiles in rows, each with its label underneath, and a title on top, so that a
// whole group of content models can be looked over at once.
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/ui/FontFace.h"

namespace content {

struct LabelledPicture {
    std::string label;
    std::string detail;     // a smaller second line under the label
    engine::Image picture;  // every picture of a sheet has the same size
};

engine::Image ComposeContactSheet(const std::string& title, const std::vector<LabelledPicture>& tiles,
                                  const engine::ui::FontFace& font, int columns);

// Writes `text` with its baseline at (x, baseline) in `colour` (RGB), blending by the glyphs' coverage.
void DrawText(engine::Image& image, int x, int baseline, const std::string& text,
              const engine::ui::FontFace& font, float pixelSize, uint32_t colour);

}  // namespace content
