#pragma once
// What the UI toolkit hands the renderer each frame: screen-space quads in drawing order. Positions
// are pixels with the origin at the lower left; a quad without a texture is a flat colour.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"

namespace engine::ui {

struct ScreenRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
};

// How a quad's texture is sampled. Glyphs drawn texel for texel and pixel-art sprites want Nearest.
enum class Filter { Linear, Nearest };

struct Quad {
    Vector2 min{0.0f}, max{0.0f};          // corners on screen
    Vector2 uvMin{0.0f}, uvMax{1.0f};      // texture coordinates at min and max (v = 0 is the top row)
    Color color{1.0f};                     // multiplies the texture
    std::shared_ptr<const Image> texture;  // nullptr: white
    std::optional<ScreenRect> clip;        // scissor of scroll views
    Filter filter = Filter::Linear;        // sampling hint for the texture
};

struct DrawList {
    std::vector<Quad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace engine::ui
