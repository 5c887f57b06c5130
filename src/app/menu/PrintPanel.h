#pragma once
// What the print-order client needs of the screen that shows an order: the main menu's popup operations
// (their `Open` argument says whether the panel is open now: true hides it, false shows it), its alert
// box, the creation's displayed name, and the order panel's size label, price label, size slider and
// thumbnail. The menu implements it; tests and `cubeharbor print` have their own.
#include <string>

#include "app/shell/AlertScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class PrintPanel : public app::AlertScreen {
  public:
    virtual ~PrintPanel() = default;

    // The text of the label "CreationText": the name of the creation on show.
    virtual std::string CreationText() const = 0;

    virtual void ToggleDismissButton(bool Open) = 0;
    virtual void HideLoadingCogs() = 0;
    virtual void TogglePrintMenu(bool Open) = 0;
    virtual void ToggleOrderPrintMenu(bool Open) = 0;

    virtual void SetSizeText(const std::string& text) = 0;
    virtual void SetPriceText(const std::string& text) = 0;
    // Moves the size slider without calling its change handler (the client sets Scale itself).
    virtual void SetSliderValue(float value) = 0;
    // A sprite of the whole thumbnail picture; show it with ShowKeepingAspect.
    virtual void ShowThumbnail(const engine::ui::Sprite& thumbnail) = 0;
};

// The thumbnail in an image of the panel, fitted inside its rectangle with its aspect ratio kept.
inline void ShowKeepingAspect(engine::ui::Image& image, const engine::ui::Sprite& sprite) {
    image.sprite = sprite;
    image.preserveAspect = true;
}
