#include "app/CreationCellButton.h"

#include <algorithm>

#include "app/ARViewerGUI.h"
#include "app/SceneRegistry.h"
#include "app/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "storage/Database.h"

void CreationCellButton::Setup(const Item& currentItem) {
    item = currentItem;
    SetTitle(item.itemTitle.value_or(""));
}

void CreationCellButton::SetTitle(const std::string& title) {
    Title = title;
    if (CreationTitle) CreationTitle->text = title;
}

void CreationCellButton::CreationClicked() {
    if (Utilities::CurrentScene() != Utilities::SceneID::ARViewer) return;
    engine::GameObject* canvas = gameObject().scene().Find("Canvas");
    if (auto* screen = canvas ? canvas->GetComponent<ARViewerGUI>() : nullptr)
        screen->LoadModel(item.storageID);
}

namespace app {
namespace {

// The template is instanced by reading a one-object scene text into the scene: the cell arrives as a
// new root object, its tap already bound to the controller. No user text goes into the XML.
engine::GameObject& InstanceCell(engine::Scene& scene, const std::string& controller) {
    const std::string text =
        "<scene><use templates=\"Templates/CreationCell.xml\"/>"
        "<object template=\"CreationCell\" controller=\"" +
        controller + "\"/></scene>";
    engine::SceneFile::LoadText(scene, text, "Scenes/CreationCell", SceneFileOptions());
    return *scene.rootObjects().back();
}

engine::ui::Text* TitleOf(engine::GameObject& cell) {
    engine::Transform& frame = cell.transform().GetChild(0);
    return frame.childCount() > 2 ? frame.GetChild(2).gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Image* PreviewOf(engine::GameObject& cell) {
    engine::Transform& frame = cell.transform().GetChild(0);
    return frame.childCount() > 0 ? frame.GetChild(0).gameObject().GetComponent<engine::ui::Image>()
                                  : nullptr;
}

}  // namespace

Item LocalItem(const std::string& storageID) {
    Item item;
    item.storageID = storageID;
    if (const auto meta = Database::LoadMetaData(storageID, false)) item.itemTitle = meta->name;
    item.itemImage = Database::loadSpriteFromFilePath(storageID, false);
    return item;
}

int PopulateUserCreations(engine::GameObject& list, const std::string& controller) {
    engine::Scene& scene = list.scene();
    for (int i = list.transform().childCount() - 1; i >= 0; --i)
        scene.Destroy(list.transform().GetChild(i).gameObject());
    std::vector<std::string> ids = Database::GetAllLocalStorageIDs();
    std::reverse(ids.begin(), ids.end());
    for (const std::string& id : ids) {
        const Item item = LocalItem(id);
        engine::GameObject& cell = InstanceCell(scene, controller);
        cell.name = std::string(CreationCellButton::kCellPrefix) + id;
        cell.tag = CreationCellButton::kCellTag;
        if (engine::ui::Image* preview = PreviewOf(cell)) {
            preview->sprite = engine::ui::Sprite(item.itemImage, id);
            if (!item.itemImage) preview->color = engine::Color(0.0f);
        }
        auto* button = cell.GetComponent<CreationCellButton>();
        button->CreationTitle = TitleOf(cell);
        button->Setup(item);
        cell.transform().SetParent(&list.transform(), false);
    }
    return static_cast<int>(ids.size());
}

}  // namespace app
