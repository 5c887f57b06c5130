#pragma once
// The menu's detail panel for the selected cell: the creation turning on its showcase (loaded into the
// scene object "Gallery Creation"), its name and block count, and the actions offered for it. Own
// creations get CreationPanelItems (edit, AR, rename, duplicate, delete, exports, print); a featured one
// only CopyButton, which keeps it as an own creation.
//
// The panel keeps a copy of the cell's item: a rename or duplicate rebuilds the list (the cell goes),
// and the panel then follows the creation to its new storage ID.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/browser/CreationListOwner.h"
#include "app/browser/Item.h"

class CreationCellButton;
class Editor;
class Menu;

namespace engine::ui {
class Text;
}

class CreationPanel : public app::CreationListOwner {
  public:
    ::Menu* menu = nullptr;
    engine::GameObject* ARButton = nullptr;
    engine::GameObject* ButtonsPanel = nullptr;
    engine::ui::Text* BlocksCounterText = nullptr;
    std::vector<engine::GameObject*> CreationPanelItems;
    engine::GameObject* CopyButton = nullptr;
    // A featured creation's description, in the user's language (shown with CopyButton); empty for own.
    engine::ui::Text* DescriptionText = nullptr;
    std::optional<std::string> loadedModel;  // the storage ID loaded into "Gallery Creation"

    // Whether the device can show AR; the AR button is hidden when it cannot. Tests replace it.
    static std::function<bool()>& ARSupported();

    void Start() override;

    // A tapped cell of the browser: its creation on show, the root menu items hidden.
    void CreationClicked(CreationCellButton& cell) override;
    void CellGone(CreationCellButton& cell) override;
    void SetCellButton(CreationCellButton* cell);
    CreationCellButton* cellButton() const { return cellButton_; }
    // The creation on show (empty storage ID before any cell was chosen).
    const Item& item() const { return item_; }
    bool HasItem() const { return hasItem_; }
    // After a rename or duplicate: the creation on show now lives under another ID with another name.
    void Follow(const std::string& storageID, const std::string& title);

    void UpdateCreationPanel();
    void ChangePanelName();
    void ShowDescription();
    void LoadModel();
    void EditClicked();
    void ARViewerClicked();
    void SaveFeaturedClicked();

    // The editor of "Gallery Creation"; nullptr when the scene has none.
    ::Editor* GalleryEditor() const;

  private:
    CreationCellButton* cellButton_ = nullptr;
    Item item_;
    bool hasItem_ = false;
};
