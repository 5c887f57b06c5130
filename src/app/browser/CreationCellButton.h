#pragma once
// One cell of a creations list: the menu's browser and the AR screen's list of the user's creations.
// Cells are built from the scene-file template "CreationCell" (Scenes/Templates/CreationCell.xml),
// named "Cellbutton" + the storage ID and tagged "CreationCell". Their first child holds the preview
// picture (child 0) and the title (child 2). The screens' own handlers (Menu::ShowCreationClicked,
// ARViewerGUI::ShowCreationClicked) call CreationClicked, which hands the cell to the list's owner.
#include <memory>
#include <string>

#include "app/browser/Item.h"
#include "engine/Component.h"

namespace app {
class CreationListOwner;
}

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class CreationCellButton : public engine::Component {
  public:
    static constexpr const char* kNamePrefix = "Cellbutton";
    static constexpr const char* kTag = "CreationCell";

    std::string Title;
    Item item;
    engine::ui::Text* CreationTitle = nullptr;  // child 2 of the first child unless set
    app::CreationListOwner* owner = nullptr;    // the menu's detail panel, the AR screen

    // Finds CreationTitle (child 2 of the first child) when the scene left it unset.
    void Awake() override;
    void OnDestroy() override;
    void Setup(const Item& currentItem);
    void SetTitle(const std::string& title);
    // Hands the cell to its owner: in the menu the detail panel shows its creation and the root menu
    // items hide; in the AR scene the AR screen loads the cell's creation into the view.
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

namespace app {

// How a list's cells look and whom they call: the template's parameters.
struct CellLook {
    std::string controller = "Menu";  // the screen whose ShowCreationClicked a tap calls
    std::string owner = "none";       // the list's owner ("@CreationPanel", "@Canvas"), or none
    int width = 300, height = 225;    // the size a line layout gives it (a grid sets its own)
    int fontSize = 28;
};

// A new switched-on cell for `item`, the last child of `parent`, without its picture.
CreationCellButton& MakeCreationCell(engine::Transform& parent, const Item& item, const CellLook& look);
// The item of a creation (a local storage ID, or a folder path when `absolutePath`) with its name as
// far as it can be read; the picture is read later.
Item ListedItem(const std::string& storageID, bool absolutePath = false);
// Replaces the cells under `list` (all its children) with one per local creation, pictures included,
// the newest first as the browser shows them. Returns the number of cells.
int PopulateUserCreations(engine::GameObject& list, const CellLook& look);

}  // namespace app
