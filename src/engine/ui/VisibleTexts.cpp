/*
 * Filters the collected graphics down to the labels that still have visible area, and pairs each
 * text with an object name. Layout runs first, then the tree walk, and each label's rectangle is
 * cut by the screen and its clip.
 */
#include "engine/ui/VisibleTexts.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

// Below this a label has faded away.
constexpr float kVisibleAlpha = 0.02f;

}  // namespace

std::vector<VisibleText> VisibleTexts(const Scene& scene) {
    // Must precede CollectGraphics, which copies rectangles into its entries; later layout changes
    // would not reach them.
    RunLayout(scene);
    const Rect screen{Vector2(0.0f),
                      Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
    std::vector<VisibleText> out;
    for (const GraphicEntry& entry : CollectGraphics(scene)) {
        const auto* label = dynamic_cast<const Text*>(entry.graphic);
        if (!entry.drawn || !label || label->text.empty()) continue;
        // The alphas multiply: 0.1 * 0.5 * 0.3 = 0.015 counts as faded, though no factor does
        // alone.
        if (entry.alpha * label->color.w * label->tintColor().w < kVisibleAlpha) continue;
        std::optional<Rect> seen = Intersect(entry.toPixels.Apply(entry.rect), screen);
        if (seen && entry.clip) seen = Intersect(*seen, *entry.clip);
        if (!seen || seen->width() <= 0.0f || seen->height() <= 0.0f) continue;
        const GameObject& object = label->gameObject();
        const Transform* parent = object.transform().parent();
        const std::string& name = object.name.empty() && parent ? parent->gameObject().name : object.name;
        out.push_back({name, label->text});
    }
    return out;
}

}  // namespace engine::ui
