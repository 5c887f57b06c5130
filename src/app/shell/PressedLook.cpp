/*
 * Bind resolves the rows to scene objects and remembers each one's unpressed colour and label
 * position. Update then compares the pointer's state with the look last applied and calls Apply
 * only where they differ. Apply works from the remembered values, so Bind belongs at a time when
 * no button is held down.
 */
#include "app/shell/PressedLook.h"

#include "app/shell/AssetTextures.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace app {
namespace {

constexpr const char* kFace = "Minecraft/button_back";
constexpr const char* kFacePressed = "Minecraft/button_back_pressed";
constexpr const char* kBack = "Minecraft/back_button";
constexpr const char* kBackPressed = "Minecraft/back_button_pressed";
constexpr float kLabelDrop = 4.0f;
constexpr float kDarker = 0.8f;

}  // namespace

const std::vector<PressedLook::Row>& PressedLook::MenuRows() {
    // Static because Bind keeps pointers to the rows, which must stay valid as long as the
    // bindings. In each row the pressed sprite comes before the normal one.
    static const std::vector<Row> rows = {
        {"StartButton", "StartButtonImage", kFacePressed, kFace, "StartText"},
        {"NewCreationButton", "NewCreationButtonImage", kFacePressed, kFace, "NewCreationText"},
        {"BrowseCreationsButton", "BrowseCreationsButtonImage", kFacePressed, kFace, "MyCreationsText"},
        {"SettingsButton", "SettingsButtonImage", kFacePressed, kFace, "SettingsImage"},
        {"InspirationButton", "InspirationButtonImage", kFacePressed, kFace, "InspirationText"},
        {"BackButtonCreationPanel", "BackButtonCreationPanelImage", kBackPressed, kBack, ""},
        {"BackButtonMakingPanel", "BackButtonMakingPanelImage", kBackPressed, kBack, ""},
        {"EditButton", "EditButtonImage", kFacePressed, kFace, "EditButtonText"},
        {"MoreButton", "MoreButtonImage", kFacePressed, kFace, "MinecraftText"},
        {"CopyButton", "CopyButtonImage", kFacePressed, kFace, "CopyButtonText"},
        {"ARButton", "ARButtonImage", kFacePressed, kFace, "ARButtonText"},
        {"NewCreationButtonMakingsPanel", "NewCreationPlusImage", "Minecraft/new_icon_pressed",
         "Minecraft/new_icon", ""},
    };
    return rows;
}

void PressedLook::Bind(engine::Scene& scene, const std::vector<Row>& rows) {
    bound_.clear();
    for (const Row& row : rows) {
        engine::GameObject* button = scene.Find(row.button);
        engine::GameObject* image = scene.Find(row.image);
        if (!button || !image) continue;
        // An empty label name or a label missing from the scene gives nullptr, and the button then
        // changes its face only.
        Bound b{&row, button, image, row.label.empty() ? nullptr : scene.Find(row.label)};
        if (auto* picture = image->GetComponent<engine::ui::Image>()) b.normalColor = picture->color;
        if (b.label)
            if (auto* rect = b.label->GetComponent<engine::ui::RectTransform>())
                b.labelAt = rect->anchoredPosition();
        bound_.push_back(b);
    }
}

void PressedLook::Update() {
    for (Bound& b : bound_) {
        const auto* control = b.button->GetComponent<engine::ui::Selectable>();
        // Sliding off a held button brings back its normal look, and sliding back on presses it
        // again.
        const bool pressed = control && control->isPointerDown() && control->isPointerInside();
        // Acting on changes alone spares a sprite lookup per button in every frame.
        if (pressed != b.pressed) Apply(b, pressed);
    }
}

bool PressedLook::IsPressed(const std::string& button) const {
    for (const Bound& b : bound_)
        if (b.row->button == button) return b.pressed;
    return false;
}

void PressedLook::Apply(Bound& b, bool pressed) const {
    b.pressed = pressed;
    if (auto* picture = b.image->GetComponent<engine::ui::Image>()) {
        if (picture->sprite) {
            // LoadSprite sets no border, so the one from the scene is carried over to the new
            // sprite.
            const engine::Vector4 border = picture->sprite.border;
            picture->sprite = LoadSprite(pressed ? b.row->pressedSprite : b.row->normalSprite);
            picture->sprite.border = border;
        } else {
            // The shade is taken from the remembered colour, so repeated presses do not darken it
            // further: a channel of 0.5 goes to 0.4 and back to 0.5. Alpha is kept.
            const float shade = pressed ? kDarker : 1.0f;
            picture->color = engine::Color(engine::Vector3(b.normalColor) * shade, b.normalColor.w);
        }
    }
    // Also measured from the remembered place: a label at y 10 drops to 6 and returns to exactly
    // 10.
    if (b.label)
        if (auto* rect = b.label->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition(b.labelAt - engine::Vector2(0.0f, pressed ? kLabelDrop : 0.0f));
}

}  // namespace app
