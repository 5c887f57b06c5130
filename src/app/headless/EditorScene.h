#pragma once
// The editor scene built from its scene file, Scenes/Editor.xml, outside the scene manager (the command
// line renders and exports through it, and tests drive it). One creation on its grass showcase under a
// sky, lit by a diagonal sun, with the editor panel over it:
//
//   "Creation"                       Creation, Editor
//     "Blocks"                       BlockMatrix (the main matrix), BlockEditor; layer Blocks
//     "Temporary Blocks"             BlockMatrix (moving, copying, stamping); layer Ignore Raycast
//     "Freeform"                     FreeformEditor; layer Freeform
//     "Activity Surfaces"            ActivitySurfaces with "Free Surface" and "Axis Surface X/Y/Z", and the
//                                    handles "Surface Handle X/Y/Z" (layer SceneGUI) with their rails
//     "ScaleIndicator"               the figure on its grass block beside the build
//     "Showcase"                     Showcase with "Glass Box", "Base" (box collider, no renderer) and
//                                    "Ground" (the one-layer grass matrix)
//   "Clouds"                         switched off here: drifting, they would draw from the shared random
//                                    generator the cell shades come from, so exports and pictures of one
//                                    folder would change with them
//   "Main Camera"                    Camera, CameraControl; tag MainCamera; "Sky" below it
//   "Directional Light Diagonal"     Light
//   "Palette", "User Input"          Palette; UserInput
//   "Canvas"                         MinecraftGUI and the "Editor Panel"; "EventSystem"
//
// The first-use pages ("OnBoarding") stay off: a command or a test never shows them.
//
// The packaged assets must hold the scene file (engine::Assets); a broken one throws SceneFileError.
#include <memory>
#include <string>

#include "engine/MeshRenderer.h"
#include "engine/Scene.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine
class BlockEditor;
class BlockMatrix;
class CameraControl;
class Creation;
class Editor;
class Showcase;
class UserInput;

namespace app {

class EditorScene {
  public:
    static constexpr const char* kSceneName = "Editor";
    static constexpr int kNewBuildSize = 16;

    // Builds the scene with an empty creation of the new build size and runs its first frame.
    EditorScene();
    EditorScene(const EditorScene&) = delete;
    EditorScene& operator=(const EditorScene&) = delete;
    ~EditorScene();

    engine::Scene& scene() { return scene_; }
    engine::GameObject& root() const { return *root_; }
    ::Creation& creation() const { return *creation_; }
    ::Editor& editor() const { return *editor_; }
    ::BlockEditor& blockEditor() const { return *blockEditor_; }
    BlockMatrix& matrix() const { return *matrix_; }
    ::Showcase& showcase() const { return *showcase_; }
    engine::Camera& camera() const { return *camera_; }
    ::CameraControl& cameraControl() const { return *cameraControl_; }
    ::UserInput& userInput() const { return *userInput_; }
    engine::Light& light() const { return *light_; }

    // One frame of the scene's components (input is the frame loop's business).
    void Frame(float deltaTime);

  private:
    engine::Scene scene_{kSceneName};
    engine::GameObject* root_ = nullptr;
    ::Creation* creation_ = nullptr;
    ::Editor* editor_ = nullptr;
    ::BlockEditor* blockEditor_ = nullptr;
    BlockMatrix* matrix_ = nullptr;
    ::Showcase* showcase_ = nullptr;
    engine::Camera* camera_ = nullptr;
    ::CameraControl* cameraControl_ = nullptr;
    ::UserInput* userInput_ = nullptr;
    engine::Light* light_ = nullptr;
};

}  // namespace app
