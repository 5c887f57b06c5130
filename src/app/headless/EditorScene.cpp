#include "app/headless/EditorScene.h"

#include <stdexcept>

#include "app/scenes/AppScenes.h"
#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "editing/UserInput.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "model/BlockMatrix.h"
#include "model/Showcase.h"

namespace app {
namespace {

template <class T>
T& Require(engine::Scene& scene, const char* objectName) {
    engine::GameObject* object = scene.Find(objectName);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component)
        throw std::runtime_error(std::string("Scenes/Editor.xml has no \"") + objectName +
                                 "\" with its component");
    return *component;
}

constexpr const char* kFirstUsePages = "OnBoarding";

}  // namespace

EditorScene::EditorScene() {
    BuildSceneFromFile(scene_);
    // Before they start: their places are drawn from the generator the cell shades are drawn from.
    if (engine::GameObject* clouds = scene_.Find("Clouds")) clouds->SetActive(false);
    root_ = scene_.Find("Creation");
    creation_ = &Require<::Creation>(scene_, "Creation");
    editor_ = &Require<::Editor>(scene_, "Creation");
    blockEditor_ = &Require<::BlockEditor>(scene_, "Blocks");
    matrix_ = &Require<BlockMatrix>(scene_, "Blocks");
    showcase_ = &Require<::Showcase>(scene_, "Showcase");
    camera_ = &Require<engine::Camera>(scene_, "Main Camera");
    cameraControl_ = &Require<::CameraControl>(scene_, "Main Camera");
    userInput_ = &Require<::UserInput>(scene_, "User Input");
    light_ = &Require<engine::Light>(scene_, CameraControl::kLightName);
    // No one sees the first-use pages here: switched off before they start, they neither copy their
    // featured creation into the cache nor mark them as seen in the user's settings.
    if (engine::GameObject* pages = scene_.Find(kFirstUsePages)) pages->SetActive(false);
    blockEditor_->SetSize(kNewBuildSize);
    Frame(0.0f);
}

EditorScene::~EditorScene() = default;

void EditorScene::Frame(float deltaTime) {
    scene_.RunFrame(deltaTime);
}

}  // namespace app
