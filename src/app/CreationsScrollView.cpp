/*
 * Fills the user's and the featured list with cells built from a scene-file template, and keeps
 * decoded pictures only for cells near the view. PopulateItemList clears and rebuilds the user's
 * cells from storage, with titles but no pictures; each Update then lets LoadVisiblePictures read
 * a few or drop those scrolled away. Removing cells raises emptyList, which makes Update call
 * CheckEmptyList until the empty-list image has been put in place. Destroyed cells may linger
 * among the children, so the searches for them test destroyed().
 */
#include "app/CreationsScrollView.h"

#include <algorithm>
#include <map>

#include "app/CreationCellButton.h"
#include "app/Menu.h"
#include "app/SceneRegistry.h"
#include "app/Utilities.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "storage/Database.h"
#include "storage/StreamingAssets.h"

namespace {

// Where the cell template is, beside the scene files.
constexpr const char* kCellSource = "Scenes/CreationCell.xml";

// The template file is read once per process; every cell is built from the same text.
std::string CachedAsset(const std::string& path) {
    static std::map<std::string, std::string> cache;
    auto it = cache.find(path);
    // Stored only after Read returns, so a read that throws caches nothing and the next cell tries
    // again.
    if (it == cache.end()) {
        const std::vector<uint8_t> bytes = engine::Assets::Read(path);
        it = cache.emplace(path, std::string(bytes.begin(), bytes.end())).first;
    }
    return it->second;
}

// An unreadable creation still gets a cell: the exception becomes a warning, and Setup turns the
// missing name into an empty title.
std::optional<std::string> TitleOf(const std::string& storageID, bool absolutePath) {
    try {
        if (auto metaData = Database::LoadMetaData(storageID, absolutePath)) return metaData->name;
    } catch (const std::exception& e) {
        engine::Log::Warning("Cannot read the name of \"" + storageID + "\": " + e.what());
    }
    return std::nullopt;
}

Item LocalItem(const std::string& storageID) {
    return Item{TitleOf(storageID, false), nullptr, storageID, false};
}

// Here y grows upward and touching edges do not count: against a view of 0 to 100, a cell at 100
// to 150 is outside and one at 99 to 149 overlaps.
bool Overlaps(const engine::ui::Rect& a, float top, float bottom) {
    return a.min.y < top && a.max.y > bottom;
}

}  // namespace

void CreationsScrollView::Start() {
    PopulateItemList();
    // Remembered before CheckEmptyList can move the image to zero, since this is the place it
    // returns to when cells exist.
    if (EmptyScrollViewImage) emptyImageRest_ = EmptyScrollViewImage->transform().localPosition;
    CheckEmptyList();
}

void CreationsScrollView::Update() {
    if (emptyList) CheckEmptyList();
    LoadVisiblePictures();
}

void CreationsScrollView::PopulateItemList() {
    ClearUserCreationsList();
    emptyList = false;
    userItems.clear();
    for (const std::string& id : Database::GetAllLocalStorageIDs()) userItems.push_back(LocalItem(id));
    AddCells(userItems, UserCreations);

    if (featuredCreationsPopulated || !FeaturedCreations) return;
    const std::vector<std::string> ids = Database::GetAllFeaturedStorageIDs();
    Utilities::CopyStreamingAssetsFeaturedModels(ids);
    featuredItems.clear();
    for (const std::string& id : ids) {
        const std::string folder = Database::GetAbsolutePathFromFeaturedStorageID(id);
        featuredItems.push_back(Item{TitleOf(folder, true), nullptr, folder, true});
    }
    AddCells(featuredItems, FeaturedCreations);
    featuredCreationsPopulated = true;
}

void CreationsScrollView::AddCells(const std::vector<Item>& items, engine::GameObject* parent) {
    if (!parent) return;
    // Last first: the newest creation (the largest storage ID) leads the grid.
    for (auto it = items.rbegin(); it != items.rend(); ++it) MakeCell(*it, parent->transform());
}

CreationCellButton& CreationsScrollView::MakeCell(const Item& item, engine::Transform& parent) {
    engine::Scene& scene = gameObject().scene();
    const std::string panel = Menu ? "@CreationPanel" : "none";
    const std::string text =
        "<scene name=\"Cell\"><use templates=\"Templates/Browser.xml\"/>"
        "<object name=\"Cellbutton\" template=\"CreationCell\" controller=\"" +
        cellController + "\" panel=\"" + panel + "\"/></scene>";
    engine::SceneFile::Options options = app::SceneFileOptions();
    options.read = CachedAsset;
    engine::SceneFile::LoadText(scene, text, kCellSource, options);
    // Relies on LoadText adding the new cell as the last root object, so it must be fetched before
    // SetParent moves it under the list.
    engine::GameObject& cell = *scene.rootObjects().back();
    cell.name = CreationCellButton::kNamePrefix + item.storageID;
    cell.tag = CreationCellButton::kTag;
    cell.SetActive(true);
    cell.transform().SetParent(&parent, false);
    auto* button = cell.GetComponent<CreationCellButton>();
    if (!button) throw std::runtime_error("the cell template has no CreationCellButton");
    button->Setup(item);
    button->ShowPicture(item.itemImage);
    // ShowPicture marks the picture as looked for even when it is null. Taking that back for an
    // item without one lets LoadVisiblePictures read it once the cell comes near.
    button->pictureLooked = item.itemImage != nullptr;
    return *button;
}

void CreationsScrollView::ClearUserCreationsList() {
    if (!UserCreations) return;
    engine::Transform& list = UserCreations->transform();
    // Child 0 is the template and stays. Counting upward relies on Destroy leaving the child in
    // its place for now, or every second cell would be skipped.
    for (int i = 1; i < list.childCount(); ++i) gameObject().scene().Destroy(list.GetChild(i).gameObject());
    emptyList = true;
}

void CreationsScrollView::ClearCellButton(const std::string& storageID) {
    if (engine::GameObject* cell = gameObject().scene().Find(CreationCellButton::kNamePrefix + storageID);
        cell && !cell->destroyed()) {
        gameObject().scene().Destroy(*cell);
        emptyList = true;
    }
}

void CreationsScrollView::AddCellButton(const std::string& storageID) {
    if (!UserCreations) return;
    const Item item = LocalItem(storageID);
    userItems.push_back(item);
    CreationCellButton& cell = MakeCell(item, UserCreations->transform());
    // Directly after the template: shown first.
    cell.transform().SetSiblingIndex(1);
}

void CreationsScrollView::CheckEmptyList() {
    // Cells of a list that is switched off (the featured one behind my list) are not seen.
    const bool anyCell = gameObject().scene().FindFirst([](const engine::GameObject& o) {
        return o.tag == CreationCellButton::kTag && !o.destroyed() && o.activeInHierarchy();
    }) != nullptr;
    // With no Menu to ask, the user's list counts as shown.
    const bool userListShown = !Menu || Menu->ShowsUserCreations();
    if (!anyCell && userListShown) {
        if (EmptyScrollViewImage) EmptyScrollViewImage->transform().localPosition = engine::Vector3(0.0f);
        // The image is in place, so Update can stop searching the scene. While cells remain or
        // another list is shown, a raised flag stays up and the check repeats.
        emptyList = false;
    } else if (EmptyScrollViewImage) {
        EmptyScrollViewImage->transform().localPosition = emptyImageRest_;
    }
}

void CreationsScrollView::GoToTop() {
    if (engine::ui::ScrollRect* scroll = Scroll()) scroll->SetVerticalNormalizedPosition(1.0f);
}

engine::ui::ScrollRect* CreationsScrollView::Scroll() const {
    return gameObject().GetComponent<engine::ui::ScrollRect>();
}

std::vector<CreationCellButton*> CreationsScrollView::Cells() const {
    std::vector<CreationCellButton*> cells;
    for (engine::GameObject* list : {UserCreations, FeaturedCreations}) {
        if (!list) continue;
        for (int i = 0; i < list->transform().childCount(); ++i) {
            engine::GameObject& child = list->transform().GetChild(i).gameObject();
            if (child.destroyed() || child.tag != CreationCellButton::kTag) continue;
            if (auto* cell = child.GetComponent<CreationCellButton>()) cells.push_back(cell);
        }
    }
    return cells;
}

size_t CreationsScrollView::PictureBytes() const {
    size_t bytes = 0;
    for (const CreationCellButton* cell : Cells()) bytes += cell->PictureBytes();
    return bytes;
}

// Drops pictures of hidden or distant cells and reads at most kPicturesPerFrame for near ones,
// returning how many it tried. Margins are fractions of the view height: were they 0.5 to load and
// 1 to drop on a view from 0 to 800, cells reaching into -400 to 1200 would load, and those
// outside -800 to 1600 would be dropped. One between the two bands would keep its state, which
// avoids reading again on small scroll movements.
int CreationsScrollView::LoadVisiblePictures() {
    engine::ui::ScrollRect* scroll = Scroll();
    if (!scroll) return 0;
    const engine::ui::RectTransform* window =
        scroll->viewport ? scroll->viewport : gameObject().GetComponent<engine::ui::RectTransform>();
    if (!window) return 0;
    const engine::ui::Rect view = window->pixelRect();
    const float viewTop = view.max.y, viewBottom = view.min.y, viewHeight = view.height();
    int read = 0;
    for (CreationCellButton* cell : Cells()) {
        auto* rect = cell->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        const bool shown = cell->gameObject().activeInHierarchy();
        const engine::ui::Rect at = rect->pixelRect();
        const bool near =
            shown && Overlaps(at, viewTop + kLoadMargin * viewHeight, viewBottom - kLoadMargin * viewHeight);
        const bool far = !shown || !Overlaps(at, viewTop + kDropMargin * viewHeight,
                                             viewBottom - kDropMargin * viewHeight);
        // Tests pictureLooked rather than HasPicture, so a cell whose read found nothing is also
        // reset and tried again on its return.
        if (far && cell->pictureLooked) {
            cell->DropPicture();
        } else if (near && !cell->pictureLooked && read < kPicturesPerFrame) {
            cell->ShowPicture(
                Database::loadSpriteFromFilePath(cell->item.storageID, cell->item.absolutePath));
            ++read;
        }
    }
    return read;
}
