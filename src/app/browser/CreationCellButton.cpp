/*
 * Builds the cells of a creations list from a scene template and keeps each cell's item, title and
 * picture in step. MakeCreationCell instances and fills one cell; PopulateUserCreations empties a
 * list and makes a cell for each local creation, then gives it its picture. A cell reports taps
 * and its own destruction to its owner, if it has one. Pictures can be dropped and shown again
 * later without rebuilding the cell.
 */
#include "app/browser/CreationCellButton.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "app/browser/CreationListOwner.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "storage/Database.h"

void CreationCellButton::Awake() {
    engine::Transform& cell = transform();
    // The title is the third child, hence the check for more than two; a title set beforehand is
    // kept.
    if (!CreationTitle && cell.childCount() > 0 && cell.GetChild(0).childCount() > 2)
        CreationTitle = cell.GetChild(0).GetChild(2).gameObject().GetComponent<engine::ui::Text>();
}

void CreationCellButton::OnDestroy() {
    if (owner) owner->CellGone(*this);
}

void CreationCellButton::Setup(const Item& currentItem) {
    // The picture pointer is copied along with the item, but only the title reaches the screen
    // here; ShowPicture has to be called to draw the picture.
    item = currentItem;
    SetTitle(item.itemTitle.value_or(""));
}

void CreationCellButton::SetTitle(const std::string& title) {
    Title = title;
    if (CreationTitle) CreationTitle->text = title;
}

void CreationCellButton::CreationClicked() {
    if (owner) owner->CreationClicked(*this);
}

engine::ui::Image* CreationCellButton::Picture() const {
    engine::Transform& cell = transform();
    if (cell.childCount() == 0 || cell.GetChild(0).childCount() == 0) return nullptr;
    return cell.GetChild(0).GetChild(0).gameObject().GetComponent<engine::ui::Image>();
}

void CreationCellButton::ShowPicture(std::shared_ptr<const engine::Image> picture) {
    // Set for a null picture too, so a search that found nothing also counts as done.
    pictureLooked = true;
    item.itemImage = std::move(picture);
    if (engine::ui::Image* image = Picture()) {
        image->sprite = item.itemImage ? engine::ui::Sprite(item.itemImage) : engine::ui::Sprite();
        // The middle of a square preview fills the 4:3 cell without stretching it.
        if (item.itemImage && item.itemImage->width > 0) {
            // A 400 x 400 picture gives h = 300 and a rect starting at y = 50. One of 400 x 200 is
            // already flatter than 4:3, so h stays 200 and the whole picture is used.
            const int w = item.itemImage->width, h = std::min(item.itemImage->height, w * 3 / 4);
            image->sprite.rect = engine::ui::RectInt{0, (item.itemImage->height - h) / 2, w, h};
        }
        // Without a picture the cell keeps its plain frame colour.
        image->color.w = item.itemImage ? 1.0f : 0.0f;
    }
}

void CreationCellButton::DropPicture() {
    ShowPicture(nullptr);
    // Has to follow ShowPicture, which sets the flag; cleared, it allows the picture to be looked
    // for again.
    pictureLooked = false;
}

size_t CreationCellButton::PictureBytes() const {
    return item.itemImage ? item.itemImage->rgba.size() : 0;
}

namespace app {
namespace {

constexpr const char* kCellSource = "Scenes/CreationCell.xml";

// The template file is read once per process; every cell is built from the same text.
std::string CachedAsset(const std::string& path) {
    static std::map<std::string, std::string> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        const std::vector<uint8_t> bytes = engine::Assets::Read(path);
        // The entry is added only after the read returns, so a read that throws is tried again on
        // the next call.
        it = cache.emplace(path, std::string(bytes.begin(), bytes.end())).first;
    }
    return it->second;
}

}  // namespace

CreationCellButton& MakeCreationCell(engine::Transform& parent, const Item& item, const CellLook& look) {
    // The template is instanced by reading a one-object scene text into the scene: the cell arrives as a
    // new root object, its tap already bound to the controller. No user text goes into the XML.
    engine::Scene& scene = parent.gameObject().scene();
    // The controller and owner go straight into attribute values, so they must not contain quotes
    // or XML markup characters.
    const std::string text =
        "<scene name=\"Cell\"><use templates=\"Templates/CreationCell.xml\"/>"
        "<object name=\"Cellbutton\" template=\"CreationCell\" controller=\"" +
        look.controller + "\" owner=\"" + look.owner + "\" width=\"" + std::to_string(look.width) +
        "\" height=\"" + std::to_string(look.height) + "\" fontSize=\"" + std::to_string(look.fontSize) +
        "\"/></scene>";
    engine::SceneFile::LoadMore(scene, text, kCellSource, CachedAsset);
    // Relies on the new object being the last root, so it is fetched right after loading and
    // before SetParent moves it under the list.
    engine::GameObject& cell = *scene.rootObjects().back();
    cell.name = CreationCellButton::kNamePrefix + item.storageID;
    cell.tag = CreationCellButton::kTag;
    cell.SetActive(true);
    cell.transform().SetParent(&parent, false);
    auto* button = cell.GetComponent<CreationCellButton>();
    if (!button) throw std::runtime_error("the cell template has no CreationCellButton");
    button->Setup(item);
    button->ShowPicture(item.itemImage);
    // ShowPicture has just set this to true even for a null picture; an item that came without one
    // must still count as not looked for.
    button->pictureLooked = item.itemImage != nullptr;
    return *button;
}

Item ListedItem(const std::string& storageID, bool absolutePath) {
    Item item{std::nullopt, nullptr, storageID, absolutePath};
    try {
        // A name that cannot be read leaves the title unset, and the creation is still listed,
        // with an empty title.
        if (auto metaData = Database::LoadMetaData(storageID, absolutePath)) item.itemTitle = metaData->name;
    } catch (const std::exception& e) {
        engine::Log::Warning("Cannot read the name of \"" + storageID + "\": " + e.what());
    }
    return item;
}

int PopulateUserCreations(engine::GameObject& list, const CellLook& look) {
    engine::Scene& scene = list.scene();
    // Runs from the last child to the first, so the remaining indices hold even if a destroyed
    // child leaves the list at once.
    for (int i = list.transform().childCount() - 1; i >= 0; --i)
        scene.Destroy(list.transform().GetChild(i).gameObject());
    std::vector<std::string> ids = Database::GetAllLocalStorageIDs();
    // IDs a, b, c become cells c, b, a, because each new cell is added as the last child.
    std::reverse(ids.begin(), ids.end());
    // ListedItem brings no picture, so each one is read here at once; a creation without a picture
    // is marked as looked for as well.
    for (const std::string& id : ids)
        MakeCreationCell(list.transform(), ListedItem(id), look)
            .ShowPicture(Database::loadSpriteFromFilePath(id, false));
    return static_cast<int>(ids.size());
}

}  // namespace app
