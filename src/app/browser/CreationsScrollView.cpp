/*
 * Builds two grids of creation cells, the user's own and the featured ones, and keeps their
 * pictures in step with scrolling. Start fills both lists and settles the empty-list image; from
 * then on Update repeats the image check while emptyList is set and runs one picture pass per
 * frame. Removing cells raises emptyList instead of moving the image at once, so the check happens
 * in a later Update. The user's grid is rebuilt at each listing, while the featured grid is tried
 * until it has been built once.
 */
#include "app/browser/CreationsScrollView.h"

#include <algorithm>

#include "app/browser/CreationCellButton.h"
#include "app/browser/FeaturedTexts.h"
#include "app/localisation/Language.h"
#include "app/shell/SceneServices.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "storage/Database.h"
#include "storage/StreamingAssets.h"

namespace {

// Both comparisons are strict, so a rectangle that merely touches the band's edge does not overlap
// it. Y grows upwards here, and the horizontal position plays no part.
bool Overlaps(const engine::ui::Rect& a, float top, float bottom) {
    return a.min.y < top && a.max.y > bottom;
}

}  // namespace

void CreationsScrollView::Start() {
    PopulateItemList();
    // The rest position has to be saved before CheckEmptyList, which may move the image to the
    // centre; in the other order the centre would be taken for the rest position.
    if (EmptyScrollViewImage) emptyImageRest_ = EmptyScrollViewImage->transform().localPosition;
    CheckEmptyList();
}

void CreationsScrollView::Update() {
    if (emptyList) CheckEmptyList();
    LoadVisiblePictures();
}

void CreationsScrollView::PopulateItemList() {
    ClearUserCreationsList();
    // Clearing has just raised this flag. It is lowered again because a refill follows, so listing
    // by itself asks for no check; Start makes one directly.
    emptyList = false;
    userItems.clear();
    for (const std::string& id : Database::GetAllLocalStorageIDs()) userItems.push_back(app::ListedItem(id));
    AddCells(userItems, UserCreations);

    if (featuredCreationsPopulated || !FeaturedCreations) return;
    const std::vector<std::string> ids = Database::GetAllFeaturedStorageIDs();
    try {
        Utilities::CopyStreamingAssetsFeaturedModels(ids);
    } catch (const std::exception& e) {
        // A full or read-only cache costs the featured tab, never the start of the app; the next listing
        // tries again.
        engine::Log::Warning(std::string("The featured creations are not shown: ") + e.what());
        return;
    }
    // This writes into the copies made above, so it follows the copying, and it comes before the
    // ListedItem calls so that the items are made from folders whose texts are already in place.
    if (const ::Language* language = Utilities::Language()) app::LocalizeFeaturedCopies(ids, *language);
    featuredItems.clear();
    for (const std::string& id : ids) {
        const std::string folder = Database::GetAbsolutePathFromFeaturedStorageID(id);
        featuredItems.push_back(app::ListedItem(folder, true));
    }
    AddCells(featuredItems, FeaturedCreations);
    // Set at the very end: the return after a failed copy leaves it false, which is what lets a
    // later call try again.
    featuredCreationsPopulated = true;
}

// MakeCell appends to the parent, so items {1, 2, 3} end up as cells 3, 2, 1. A null parent means
// the screen has no such list, and nothing is made.
void CreationsScrollView::AddCells(const std::vector<Item>& items, engine::GameObject* parent) {
    if (!parent) return;
    // Last first: the newest creation (the largest storage ID) leads the grid.
    for (auto it = items.rbegin(); it != items.rend(); ++it) MakeCell(*it, parent->transform());
}

CreationCellButton& CreationsScrollView::MakeCell(const Item& item, engine::Transform& parent) {
    app::CellLook look;
    look.controller = cellController;
    look.owner = cellOwner;
    return app::MakeCreationCell(parent, item, look);
}

void CreationsScrollView::ClearUserCreationsList() {
    if (!UserCreations) return;
    engine::Transform& list = UserCreations->transform();
    // Index 0 is the template, so the loop starts at 1. Counting upwards relies on Destroy leaving
    // the child in the list for the moment; that is also why other methods here test destroyed().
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
    const Item item = app::ListedItem(storageID);
    // The end of userItems is the place for the newest creation, as AddCells reads the list from
    // the back.
    userItems.push_back(item);
    CreationCellButton& cell = MakeCell(item, UserCreations->transform());
    // Directly after the template: shown first.
    cell.transform().SetSiblingIndex(1);
}

// The image is shown by moving it to its parent's origin and hidden by moving it back to its rest
// position. Showing it is the one outcome that lowers emptyList; while a cell is visible or the
// featured list is in view, the flag stays up and Update checks again next frame.
void CreationsScrollView::CheckEmptyList() {
    // Cells of a list that is switched off (the featured one behind my list) are not seen.
    const bool anyCell = gameObject().scene().FindFirst([](const engine::GameObject& o) {
        return o.tag == CreationCellButton::kTag && !o.destroyed() && o.activeInHierarchy();
    }) != nullptr;
    const bool userListShown = ShowsUserCreations();
    if (!anyCell && userListShown) {
        if (EmptyScrollViewImage) EmptyScrollViewImage->transform().localPosition = engine::Vector3(0.0f);
        emptyList = false;
    } else if (EmptyScrollViewImage) {
        EmptyScrollViewImage->transform().localPosition = emptyImageRest_;
    }
}

void CreationsScrollView::GoToTop() {
    // A vertical position of 1 is the top of the content, 0 the bottom.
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

// Uses two margins so that a cell at the edge does not load and drop in turn. With a window from y
// 0 to 1000, cells touching -1000 to 2000 are read and those outside -2000 to 3000 are dropped; a
// cell between the two bands keeps the state it has.
int CreationsScrollView::LoadVisiblePictures() {
    engine::ui::ScrollRect* scroll = Scroll();
    if (!scroll) return 0;
    // Without a viewport the scroll view's own rectangle serves as the window.
    const engine::ui::RectTransform* window =
        scroll->viewport ? scroll->viewport : gameObject().GetComponent<engine::ui::RectTransform>();
    if (!window) return 0;
    const engine::ui::Rect view = window->pixelRect();
    const float viewTop = view.max.y, viewBottom = view.min.y, viewHeight = view.height();
    int read = 0;
    for (CreationCellButton* cell : Cells()) {
        auto* rect = cell->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        // A cell in a switched-off list counts as far wherever it lies, so changing lists frees
        // the hidden one's pictures.
        const bool shown = cell->gameObject().activeInHierarchy();
        const engine::ui::Rect at = rect->pixelRect();
        const bool near =
            shown && Overlaps(at, viewTop + kLoadMargin * viewHeight, viewBottom - kLoadMargin * viewHeight);
        const bool far = !shown || !Overlaps(at, viewTop + kDropMargin * viewHeight,
                                             viewBottom - kDropMargin * viewHeight);
        // Drops are unlimited, reads are not: ten near cells without pictures are served over
        // three frames as 4, 4 and 2.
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

// Compares the scroll view's content with the user list's rectangle. If there is no scroll view or
// no user list, the answer is true.
bool CreationsScrollView::ShowsUserCreations() const {
    const engine::ui::ScrollRect* scroll = Scroll();
    return !scroll || !UserCreations ||
           scroll->content == UserCreations->GetComponent<engine::ui::RectTransform>();
}
