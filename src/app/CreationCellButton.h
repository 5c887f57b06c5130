#pragma once
// One cell of the creations browser: a clone of the cell template named "Cellbutton" + the storage ID,
// tagged "CreationCell". Its first child holds the preview picture (child 0) and the title (child 2).
// The screens' own handlers (Menu::ShowCreationClicked, the AR viewer's) call CreationClicked.
#include <string>

#include "app/Item.h"
#include "engine/Component.h"

class CreationPanel;

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class CreationCellButton : public engine::Component {
  public:
    static constexpr const char* kNamePrefix = "Cellbutton";
    static constexpr const char* kTag = "CreationCell";

    std::string Title;
    Item item;
    engine::ui::Text* CreationTitle = nullptr;  // child 2 of the first child unless set
    ::CreationPanel* CreationPanel = nullptr;   // the menu's detail panel; none in the AR scene

    // Finds CreationTitle (child 2 of the first child) when the scene left it unset.
    void Awake() override;
    void OnDestroy() override;
    void Setup(const Item& currentItem);
    void SetTitle(const std::string& title);
    // In the menu: shows this cell's creation in the detail panel and hides the root menu items. In the
    // AR scene: asks the AR screen to place it.
    void CreationClicked();

    // The preview picture of the cell (child 0 of its first child), and showing or dropping its picture:
    // the browser loads pictures only for the cells near the view.
    engine::ui::Image* Picture() const;
    void ShowPicture(std::shared_ptr<const engine::Image> picture);
    void DropPicture();
    bool HasPicture() const { return item.itemImage != nullptr; }
    // Bytes of the decoded picture it holds (RGBA), for the memory figures.
    size_t PictureBytes() const;
    // The picture has been looked for (found or not), so it is not read again while the cell stays near.
    bool pictureLooked = false;
};
