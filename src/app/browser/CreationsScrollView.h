#pragma once
// The creations browser's lists: the user's creations (newest first) and, built once, the featured
// creations, each a grid of cells cloned from the cell template "CreationCell" of
// Scenes/Templates/CreationCell.xml. The switched-off authored cell that is the first child of the user list
// stands for the template and is never destroyed.
//
// Pictures are not read when the list is built: every frame the cells within a view's height of the
// scroll view's window get their preview, a few per frame, and cells that scroll more than two views'
// height away drop theirs. So the first frame comes at once and the decoded pictures held stay bounded
// by what is on (or near) the screen, however long the list.
#include <string>
#include <vector>

#include "app/browser/Item.h"
#include "engine/Component.h"
#include "engine/Math.h"

class CreationCellButton;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class ScrollRect;
class RectTransform;
}  // namespace engine::ui

class CreationsScrollView : public engine::Component {
  public:
    // Pictures read per frame at most, and how far around the window cells keep theirs (in heights of
    // the window).
    static constexpr int kPicturesPerFrame = 4;
    static constexpr float kLoadMargin = 1.0f;
    static constexpr float kDropMargin = 2.0f;

    engine::GameObject* CreationCell = nullptr;       // the switched-off template, first user child
    engine::GameObject* UserCreations = nullptr;      // parent of the user's cells
    engine::GameObject* FeaturedCreations = nullptr;  // parent of the featured cells; may be absent
    engine::GameObject* EmptyScrollViewImage = nullptr;
    // What the cell template's button calls: "Menu" in the menu, "ARViewerGUI" in the AR scene; and
    // who is handed a tapped cell (app::CreationListOwner): "@CreationPanel" in the menu.
    std::string cellController = "Menu";
    std::string cellOwner = "none";

    std::vector<Item> userItems, featuredItems;
    bool emptyList = false;
    bool featuredCreationsPopulated = false;

    void Start() override;
    void Update() override;

    void PopulateItemList();
    void ClearUserCreationsList();
    void ClearCellButton(const std::string& storageID);
    void AddCellButton(const std::string& storageID);
    void CheckEmptyList();
    void enableEmptyList() { emptyList = true; }
    void GoToTop();
    // Whether the scroll view shows the user's list (not the featured one).
    bool ShowsUserCreations() const;

    // The picture pass of one frame (Update runs it); returns how many pictures it read.
    int LoadVisiblePictures();
    // Every cell of both lists, and the bytes of pictures they hold now.
    std::vector<CreationCellButton*> Cells() const;
    size_t PictureBytes() const;

  private:
    engine::ui::ScrollRect* Scroll() const;
    // A new switched-on cell for the item, last child of `parent`.
    CreationCellButton& MakeCell(const Item& item, engine::Transform& parent);
    void AddCells(const std::vector<Item>& items, engine::GameObject* parent);

    engine::Vector3 emptyImageRest_{0.0f};
};
