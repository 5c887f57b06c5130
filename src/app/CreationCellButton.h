#pragma once
// The cells of a creations list: one per creation, showing its preview picture and name, tapped to
// choose it. The AR screen lists the user's own creations with them (tapping one loads it into the AR
// view); the cells are built from the scene-file template "CreationCell" (Templates/CreationCell.xml),
// so the menu's browser can list its creations with the same cells.
//
// A cell is named "Cellbutton" + its storage ID and tagged "CreationCell"; its first child holds the
// preview image as child 0 and the title text as child 2.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Image.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// One listed creation.
struct Item {
    std::optional<std::string> itemTitle;            // none when its metadata cannot be read
    std::shared_ptr<const engine::Image> itemImage;  // none without a preview
    std::string storageID;                           // a local storage ID, or a featured folder's path
    bool absolutePath = false;
};

class CreationCellButton : public engine::Component {
  public:
    static constexpr const char* kCellPrefix = "Cellbutton";
    static constexpr const char* kCellTag = "CreationCell";

    std::string Title;
    Item item;
    engine::ui::Text* CreationTitle = nullptr;

    void Setup(const Item& currentItem);
    void SetTitle(const std::string& title);
    // In the AR scene: the AR screen loads the cell's creation.
    void CreationClicked();
};

namespace app {

// The item of a local creation: its name and preview picture as far as they can be read.
Item LocalItem(const std::string& storageID);
// Replaces the cells under `list` (all its children) with one per local creation, the newest storage
// order last-first as the browser shows them. `controller` names the screen whose ShowCreationClicked
// the cells' taps call. Returns the number of cells.
int PopulateUserCreations(engine::GameObject& list, const std::string& controller);

}  // namespace app
