/*
 * Assembles the editor's scene in code. The constructor makes the block materials and a Palette,
 * instantiates the creation from a template, then adds sun, camera, sky and user input around it.
 * BuildCreation runs as the template's builder and fills the member pointers that the rest of the
 * constructor and BuildSurroundings read, so the creation has to come first. Those pointers refer
 * to components that the scene holds. Frame advances the scene by one step, and the destructor
 * withdraws the transform published through Utilities.
 */
#include "app/EditorScene.h"

#include <cmath>

#include "app/SceneMeshes.h"
#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/BlockEditor.h"
#include "editing/CameraControl.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "editing/SurfaceHandle.h"
#include "editing/UserInput.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "freeform/FreeformEditor.h"
#include "model/BlockMatrix.h"
#include "model/Palette.h"
#include "model/Showcase.h"
#include "model/Utilities.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector3;

constexpr const char* kCreationTemplate = "Editor Scene Creation";

// Where the camera is authored; its control turns it 25 degrees round and up from here.
const Vector3 kCameraPosition{0.0f, 0.9f, -7.8f};
// In degrees. With the camera about 7.85 units from the origin, half the angle (15 degrees) covers
// about 2.1 units on either side of the view's centre, which leaves room around a build cube that
// reaches 1 unit each way.
constexpr float kCameraFieldOfView = 30.0f;
// Sunlight from high behind the camera's left shoulder.
const Vector3 kTowardsSun{-0.55f, 1.45f, -0.9f};
// Also sets the sky's size and the far clip plane. The plane lies at twice this distance, 160, so
// the backdrop at 80 is not clipped.
constexpr float kSkyDistance = 80.0f;
// The planes' handles stand this far off the build cube.
constexpr float kHandleOffset = 1.22f;

std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, const std::string& shader,
                                               const Color& colour, bool transparent,
                                               const std::string& texture = "") {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->shader = shader;
    material->color = colour;
    material->transparent = transparent;
    // The queue follows the transparent flag, so a caller cannot set the two at odds.
    material->renderQueue = transparent ? 3000 : 2000;
    material->texture = texture;
    return material;
}

// Creates the child in the parent's own scene. The layer applies to this one object and is not
// taken from the parent, so each nested object must be given its own.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, int layer) {
    engine::GameObject& child = parent.scene().CreateGameObject(name, &parent.transform());
    child.layer = layer;
    return child;
}

// The materials are shared, not copied: the blocks, the preview and the ground all draw with the
// same pair, so changing one of them changes all three.
void AddMatrix(engine::GameObject& object, const std::shared_ptr<engine::Material>& opaque,
               const std::shared_ptr<engine::Material>& transparent) {
    auto& matrix = object.AddComponent<BlockMatrix>();
    matrix.defaultMaterial = opaque;
    matrix.transparentMaterial = transparent;
}

// The mesh may be null, as it is for the working planes. One flag sets both casting and receiving
// of shadows.
void AddRenderer(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                 std::vector<std::shared_ptr<engine::Material>> materials, bool shadows) {
    object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.materials = std::move(materials);
    renderer.castShadows = renderer.receiveShadows = shadows;
}

}  // namespace

EditorScene::EditorScene() {
    chunkMaterial_ = MakeMaterial("Chunk", "Chunk", Color(1.0f), false, kAtlasTexture);
    chunkTransparentMaterial_ = MakeMaterial("Chunk Transparent", "Chunk", Color(1.0f), true, kAtlasTexture);

    scene_.CreateGameObject("Palette").AddComponent<Palette>();
    // As scene data would: every field is set before the creation's components wake. Each build registers
    // its own builder again just before instantiating it.
    engine::Templates::Register(kCreationTemplate, [this](engine::GameObject& root) { BuildCreation(root); });
    // Once this returns, BuildCreation has set creation_, editor_, blockEditor_, matrix_ and
    // showcase_, which the lines below depend on.
    root_ = &scene_.Instantiate(kCreationTemplate);
    root_->name = "Creation";
    // This pointer is global and outlives the scene unless the destructor clears it.
    Utilities::SetCurrentCreationTransform(&root_->transform());
    BuildSurroundings();
    blockEditor_->SetSize(kNewBuildSize);
    // A frame of zero length lets the components run once without time passing, so the scene has
    // been through a first update before the caller sees it.
    Frame(0.0f);
}

EditorScene::~EditorScene() {
    // Clears the global pointer only while it still refers to this scene. If a second EditorScene
    // was built before this one goes, the pointer is already the second one's and must stay.
    if (Utilities::CurrentCreationTransform() == &root_->transform())
        Utilities::SetCurrentCreationTransform(nullptr);
}

void EditorScene::Frame(float deltaTime) {
    scene_.RunFrame(deltaTime);
}

void EditorScene::BuildCreation(engine::GameObject& root) {
    creation_ = &root.AddComponent<::Creation>();
    editor_ = &root.AddComponent<::Editor>();

    engine::GameObject& blocks = Child(root, Showcase::kMainMatrixName, engine::Layers::Blocks);
    AddMatrix(blocks, chunkMaterial_, chunkTransparentMaterial_);
    // The preview has a matrix of its own on the layer that raycasts skip, so blocks shown while
    // editing do not get in the way of picking the real ones.
    engine::GameObject& preview =
        Child(root, BlockEditor::kTemporaryBlocksName, engine::Layers::IgnoreRaycast);
    AddMatrix(preview, chunkMaterial_, chunkTransparentMaterial_);
    blockEditor_ = &blocks.AddComponent<::BlockEditor>();
    // AddMatrix returns nothing, so the matrix it put on the same object is fetched here.
    matrix_ = blocks.GetComponent<BlockMatrix>();

    engine::GameObject& freeform = Child(root, FreeformEditor::kObjectName, engine::Layers::Freeform);
    editor_->freeformEditor = &freeform.AddComponent<FreeformEditor>();
    editor_->blockEditor = blockEditor_;

    BuildWorkingPlanes(root);
    BuildShowcase(root);
    creation_->editor = editor_;
    // showcase_ is set by BuildShowcase, so this link cannot be made any earlier.
    creation_->showcase = showcase_;
}

void EditorScene::BuildWorkingPlanes(engine::GameObject& parent) {
    engine::GameObject& set = Child(parent, "Activity Surfaces", engine::Layers::IgnoreRaycast);
    auto planeMaterial = MakeMaterial("Working Plane", "Unlit", Color(0.45f, 0.75f, 1.0f, 0.32f), true);
    // Each plane starts with no mesh and a collider without one; what is set here is the direction
    // it faces and whether it turns with the camera. The four planes share one material.
    auto plane = [&](const char* name, Vector3 normal, bool followCamera) {
        engine::GameObject& object = Child(set, name, engine::Layers::IgnoreRaycast);
        AddRenderer(object, nullptr, {planeMaterial}, false);
        object.AddComponent<engine::MeshCollider>();
        auto& surface = object.AddComponent<ActivitySurface>();
        surface.initialNormal = normal;
        surface.followCamera = followCamera;
        return &surface;
    };
    auto& surfaces = set.AddComponent<ActivitySurfaces>();
    // Has the same starting normal as the Z plane; followCamera is what tells the two apart.
    surfaces.freeSurface = plane("Free Surface", {0, 0, 1}, true);
    surfaces.axisSurfaceX = plane("Axis Surface X", {1, 0, 0}, false);
    surfaces.axisSurfaceY = plane("Axis Surface Y", {0, 1, 0}, false);
    surfaces.axisSurfaceZ = plane("Axis Surface Z", {0, 0, 1}, false);
    editor_->activitySurfaces = &surfaces;

    // Each handle stands off the cube along the two other axes, on the edge the camera first faces.
    auto handleMaterial = MakeMaterial("Surface Handle", "Unlit", Color(0.62f, 0.84f, 1.0f, 0.7f), true);
    // The axis and the surface must belong together: the X handle gets axisSurfaceX, and so on.
    // The box collider, 0.16 wide, is larger than the cube drawn with size 0.07, which makes the
    // handle easier to hit.
    auto handle = [&](const char* name, ::Axis axis, ActivitySurface* surface, Vector3 position) {
        engine::GameObject& object = Child(set, name, engine::Layers::SceneGUI);
        object.transform().localPosition = position;
        AddRenderer(object, CubeMesh(0.07f), {handleMaterial}, false);
        object.AddComponent<engine::BoxCollider>().size = Vector3(0.16f);
        // The rail has a collider but no renderer, so it can be hit without being seen. As a child
        // it moves with its handle.
        engine::GameObject& rail = Child(object, "Rail", engine::Layers::SceneGUI);
        rail.AddComponent<engine::BoxCollider>().size = Vector3(0.12f);
        auto& h = object.AddComponent<SurfaceHandle>();
        h.axis = axis;
        h.surface = surface;
        return &h;
    };
    // The coordinate along a handle's own axis is 0, so the X handle sits at (0, 1.22, -1.22). The
    // build cube ends at 1, which leaves a gap of 0.22, and negative z is the camera's side. Each
    // list holds one handle.
    surfaces.surfaceHandlesX = {
        handle("Surface Handle X", ::Axis::X, surfaces.axisSurfaceX, {0, kHandleOffset, -kHandleOffset})};
    surfaces.surfaceHandlesY = {
        handle("Surface Handle Y", ::Axis::Y, surfaces.axisSurfaceY, {kHandleOffset, 0, -kHandleOffset})};
    surfaces.surfaceHandlesZ = {
        handle("Surface Handle Z", ::Axis::Z, surfaces.axisSurfaceZ, {kHandleOffset, kHandleOffset, 0})};
}

void EditorScene::BuildShowcase(engine::GameObject& parent) {
    engine::GameObject& stand = Child(parent, "Showcase", engine::Layers::Default);
    engine::GameObject& glass = Child(stand, Showcase::kGlassBoxName, engine::Layers::Default);
    // The half size of 1.004 puts the panes just outside the cube's faces at 1, so they do not
    // flicker against blocks that touch the boundary.
    AddRenderer(glass, GlassBoxMesh(1.004f, 0.012f),
                {MakeMaterial("Glass", "Standard", Color(0.86f, 0.95f, 1.0f, 0.07f), true),
                 MakeMaterial("Glass Edge", "Standard", Color(1.0f, 1.0f, 1.0f, 0.45f), true)},
                false);
    // The base catches taps below the build cube; its top is the grass surface.
    engine::GameObject& base = Child(stand, Showcase::kBaseName, engine::Layers::Default);
    // A box 1 unit high centred at -1.5 spans -2 to -1, so its top meets the bottom of the build
    // cube.
    base.transform().localPosition = {0.0f, -1.5f, 0.0f};
    base.AddComponent<engine::BoxCollider>().size = {2.0f, 1.0f, 2.0f};
    engine::GameObject& ground = Child(stand, Showcase::kGroundName, engine::Layers::Default);
    AddMatrix(ground, chunkMaterial_, chunkTransparentMaterial_);
    showcase_ = &stand.AddComponent<::Showcase>();
}

void EditorScene::BuildSurroundings() {
    engine::GameObject& sun = scene_.CreateGameObject(CameraControl::kLightName);
    // The light's forward axis is the way the light travels, hence the minus sign: with the sun
    // towards (-0.55, 1.45, -0.9), the light shines along about (0.31, -0.81, 0.50), downwards and
    // away from the camera.
    sun.transform().SetRotation(engine::LookRotation(-glm::normalize(kTowardsSun)));
    light_ = &sun.AddComponent<engine::Light>();
    light_->intensity = 1.05f;
    light_->shadowStrength = 0.7f;

    engine::GameObject& eye = scene_.CreateGameObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().localPosition = kCameraPosition;
    // Must follow the position, since the rotation is worked out from where the camera stands.
    eye.transform().LookAt(Vector3(0.0f));
    camera_ = &eye.AddComponent<engine::Camera>();
    camera_->fieldOfView = kCameraFieldOfView;
    camera_->nearClipPlane = 0.1f;
    camera_->farClipPlane = kSkyDistance * 2.0f;
    const SkyColours colours;
    camera_->backgroundColor = colours.bottom;
    // The sky hangs far behind everything, upright in the view whichever way the camera turns.
    engine::GameObject& sky = scene_.CreateGameObject("Sky", &eye.transform());
    sky.transform().localPosition = {0.0f, 0.0f, kSkyDistance};
    // Half the height the camera sees at the sky's distance: 80 * tan(15 degrees) is about 21.4.
    // It follows the field of view and the distance, so changing either constant resizes the
    // backdrop.
    const float visibleHalf = kSkyDistance * std::tan(glm::radians(kCameraFieldOfView) * 0.5f);
    AddRenderer(sky, SkyBackdropMesh(visibleHalf), {MakeMaterial("Sky", "Unlit", Color(1.0f), false)}, false);
    cameraControl_ = &eye.AddComponent<CameraControl>();
    // These two come from the Showcase itself, not from BuildShowcase, so the creation must be
    // instantiated before the surroundings are built. The ground is tested for null because its
    // object is reached through it.
    cameraControl_->showcaseBase = showcase_->baseBox;
    cameraControl_->showcaseGround = showcase_->ground ? &showcase_->ground->gameObject() : nullptr;

    userInput_ = &scene_.CreateGameObject("User Input").AddComponent<UserInput>();
    userInput_->creation = creation_;
    userInput_->cameraControl = cameraControl_;
}

}  // namespace app
