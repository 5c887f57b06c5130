/*
 * Links a browser cell's item to what its child objects draw, and to the detail panel that a click
 * opens. Setup fills the title, while pictures come and go through ShowPicture and DropPicture,
 * with pictureLooked telling the caller whether a lookup is still due. The panel is given a
 * pointer to the clicked cell, which OnDestroy takes back.
 */
#include "app/CreationCellButton.h"

#include <algorithm>

#include "app/CreationPanel.h"
#include "app/Menu.h"
#include "app/Utilities.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CreationCellButton::Awake() {
    engine::Transform& cell = transform();
    if (!CreationTitle && cell.childCount() > 0 && cell.GetChild(0).childCount() > 2)
        CreationTitle = cell.GetChild(0).GetChild(2).gameObject().GetComponent<engine::ui::Text>();
}

void CreationCellButton::OnDestroy() {
    // Another cell may have been clicked since, so the panel is cleared only while it still points
    // here.
    if (CreationPanel && CreationPanel->cellButton() == this) CreationPanel->SetCellButton(nullptr);
}

void CreationCellButton::Setup(const Item& currentItem) {
    item = currentItem;
    SetTitle(item.itemTitle.value_or(""));
}

void CreationCellButton::SetTitle(const std::string& title) {
    Title = title;
    if (CreationTitle) CreationTitle->text = title;
}

void CreationCellButton::CreationClicked() {
    if (Utilities::CurrentScene() != Utilities::SceneID::Menu || !CreationPanel) return;
    CreationPanel->SetCellButton(this);
    CreationPanel->UpdateCreationPanel();
    if (::Menu* menu = Utilities::Menu()) menu->SetRootMenuItemsActive(false);
}

engine::ui::Image* CreationCellButton::Picture() const {
    engine::Transform& cell = transform();
    if (cell.childCount() == 0 || cell.GetChild(0).childCount() == 0) return nullptr;
    return cell.GetChild(0).GetChild(0).gameObject().GetComponent<engine::ui::Image>();
}

void CreationCellButton::ShowPicture(std::shared_ptr<const engine::Image> picture) {
    pictureLooked = true;
    item.itemImage = std::move(picture);
    if (engine::ui::Image* image = Picture()) {
        image->sprite = item.itemImage ? engine::ui::Sprite(item.itemImage) : engine::ui::Sprite();
        // The middle of a square preview fills the 4:3 cell without stretching it.
        if (item.itemImage && item.itemImage->width > 0) {
            // Takes the full width and at most three quarters of it in height: a 256x256 picture
            // gives h = 192 and starts at row 32, while one already flatter than 4:3 is kept
            // whole.
            const int w = item.itemImage->width, h = std::min(item.itemImage->height, w * 3 / 4);
            image->sprite.rect = engine::ui::RectInt{0, (item.itemImage->height - h) / 2, w, h};
        }
        // Without a picture the cell keeps its plain frame colour.
        image->color.w = item.itemImage ? 1.0f : 0.0f;
    }
}

void CreationCellButton::DropPicture() {
    ShowPicture(nullptr);
    // Has to follow ShowPicture, which sets the flag even for a null picture.
    pictureLooked = false;
}

size_t CreationCellButton::PictureBytes() const {
    return item.itemImage ? item.itemImage->rgba.size() : 0;
}
