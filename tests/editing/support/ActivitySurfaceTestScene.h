/*
 * Gives tests a scene they can steer by world positions: the pointer helpers project a world point
 * through the camera, feed the mouse and run one frame. SetUp first resets the global engine
 * state, then instantiates a template whose Build creates and wires the parts and fills the
 * component pointers, and adds the camera last. Build depends on the material, so that has to
 * exist before the template is instantiated. The pointers refer to objects in `scene` and are null
 * until SetUp has run.
 */
#pragma once
// A creation with its block editor, the four working planes and a handle per axis plane, built the way
// scene data builds them (fields set before Awake), and a main camera. Shared by the plane and handle
// tests.
#include <gtest/gtest.h>

#include <memory>

#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/BlockEditor.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "editing/SurfaceHandle.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "model/BlockMatrix.h"
#include "model/Geometry.h"

namespace planes_test {

using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
// The alpha that the shared material starts with, kept as a name so that tests of the fade can
// refer to it.
constexpr float kPlaneAlpha = 0.4f;
// Where the handles stand off the build cube, clear of every plane's cross-section.
constexpr float kHandleOffset = 1.4f;

// The tolerance holds for each component separately, not for the distance between the points, and
// the label tells which component was off.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

class PlanesScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time, input and screen size are global, so values left by an earlier test would carry
        // over into this one.
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(800, 600);
        // Drops the creation transform held globally, so nothing refers to the scene of an earlier
        // test.
        Utilities::SetCurrentCreationTransform(nullptr);
        material = std::make_shared<engine::Material>();
        material->color = engine::Color(0.2f, 0.6f, 1.0f, kPlaneAlpha);
        material->transparent = true;
        // The function captures this fixture, so the template is registered anew for each test
        // before it is used.
        engine::Templates::Register("Planes Test Creation",
                                    [this](engine::GameObject& root) { Build(root); });
        scene.Instantiate("Planes Test Creation");
        engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<engine::Camera>();
        // No frame has run when SetUp ends; a test that needs the components to have been updated
        // calls RunFrames first.
        PlaceCamera(Vector3(0, 0, -6));
    }

    void TearDown() override { engine::Input::Reset(); }

    void PlaceCamera(const Vector3& position) {
        // The position comes first, because the direction to the origin is worked out from it.
        camera->transform().localPosition = position;
        camera->transform().LookAt(Vector3(0.0f));
    }

    // Uses a fixed time step, so frame counts translate into time: the 16 frames of RunFade make
    // about 0.267 s, one frame more than the 15 that would just equal the fade.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Input::BeginFrame();
            scene.RunFrame(kFrame);
        }
    }
    // Frames covering the 0.25 s fade.
    void RunFade() { RunFrames(16); }

    Vector2 ScreenOf(const Vector3& world) const { return Vector2(camera->WorldToScreenPoint(world)); }

    // One pointer step per frame, as a finger gives them.
    void PointerDown(const Vector3& world) {
        // The pointer is moved before the button goes down, so the press starts at the given
        // point.
        engine::Input::FeedMouseMove(ScreenOf(world));
        engine::Input::FeedMouseButton(0, true);
        RunFrames(1);
    }
    // Leaves the button as it is, so between PointerDown and PointerUp this is a drag and
    // otherwise a hover.
    void PointerMove(const Vector3& world) {
        engine::Input::FeedMouseMove(ScreenOf(world));
        RunFrames(1);
    }
    void PointerUp() {
        engine::Input::FeedMouseButton(0, false);
        RunFrames(1);
    }

    engine::Scene scene;
    std::shared_ptr<engine::Material> material;
    engine::Camera* camera = nullptr;
    Creation* creation = nullptr;
    Editor* editor = nullptr;
    BlockEditor* blockEditor = nullptr;
    ActivitySurfaces* surfaces = nullptr;
    ActivitySurface* freeSurface = nullptr;
    ActivitySurface* axisX = nullptr;
    ActivitySurface* axisY = nullptr;
    ActivitySurface* axisZ = nullptr;
    SurfaceHandle* handleX = nullptr;
    SurfaceHandle* handleY = nullptr;
    SurfaceHandle* handleZ = nullptr;

  private:
    // Runs inside Instantiate, before the components wake, which is why references can still be
    // set after AddComponent. Moving this wiring out of the template would let them wake with
    // empty fields.
    void Build(engine::GameObject& root) {
        creation = &root.AddComponent<Creation>();
        editor = &root.AddComponent<Editor>();
        engine::GameObject& blocks = scene.CreateGameObject("Blocks", &root.transform());
        blocks.AddComponent<BlockMatrix>();
        blockEditor = &blocks.AddComponent<BlockEditor>();
        editor->blockEditor = blockEditor;

        engine::GameObject& set = scene.CreateGameObject("Activity Surfaces", &root.transform());
        // This plane alone follows the camera. It starts with the same normal as the Z plane, so
        // the flag is what tells the two apart.
        freeSurface = &AddSurface(set, "Free Surface", Vector3(0, 0, 1), true);
        axisX = &AddSurface(set, "Axis Surface X", Vector3(1, 0, 0), false);
        axisY = &AddSurface(set, "Axis Surface Y", Vector3(0, 1, 0), false);
        axisZ = &AddSurface(set, "Axis Surface Z", Vector3(0, 0, 1), false);
        surfaces = &set.AddComponent<ActivitySurfaces>();
        surfaces->freeSurface = freeSurface;
        surfaces->axisSurfaceX = axisX;
        surfaces->axisSurfaceY = axisY;
        surfaces->axisSurfaceZ = axisZ;
        editor->activitySurfaces = surfaces;

        // Each handle stands off the cube on the two other axes, on the -z side so the camera sees it.
        handleX = &AddHandle(set, ::Axis::X, axisX, Vector3(0, kHandleOffset, -kHandleOffset));
        // The coordinate along the handle's own axis stays 0, so the Y handle stands at (1.4, 0,
        // -1.4), level with the middle of the cube.
        handleY = &AddHandle(set, ::Axis::Y, axisY, Vector3(kHandleOffset, 0, -kHandleOffset));
        // Here the own axis is z, so the handle cannot move towards the camera and is set off
        // along x and y instead.
        handleZ = &AddHandle(set, ::Axis::Z, axisZ, Vector3(kHandleOffset, kHandleOffset, 0));
        surfaces->surfaceHandlesX = {handleX};
        surfaces->surfaceHandlesY = {handleY};
        surfaces->surfaceHandlesZ = {handleZ};
    }

    ActivitySurface& AddSurface(engine::GameObject& parent, const char* name, const Vector3& normal,
                                bool follow) {
        engine::GameObject& object = scene.CreateGameObject(name, &parent.transform());
        // Puts the planes on the layer meant to be left out of ordinary ray casts, as they cut
        // through the space where blocks and handles are.
        object.layer = engine::Layers::IgnoreRaycast;
        object.AddComponent<engine::MeshFilter>();
        object.AddComponent<engine::MeshRenderer>().materials = {material};
        object.AddComponent<engine::MeshCollider>();
        // Added after the mesh filter, renderer and collider, so those are already on the object
        // when the surface wakes.
        ActivitySurface& surface = object.AddComponent<ActivitySurface>();
        surface.initialNormal = normal;
        surface.followCamera = follow;
        return surface;
    }

    // The axis and the surface are passed separately and must belong together, as in Build, where
    // the X handle gets the X plane.
    SurfaceHandle& AddHandle(engine::GameObject& parent, ::Axis axis, ActivitySurface* surface,
                             const Vector3& position) {
        engine::GameObject& object = scene.CreateGameObject("Handle", &parent.transform());
        object.layer = engine::Layers::SceneGUI;
        object.transform().localPosition = position;
        object.AddComponent<engine::BoxCollider>().size = Vector3(0.15f);
        object.AddComponent<engine::MeshRenderer>().materials = {material};
        // The rail is a child with its own collider. Its 0.1 box is centred in the handle's 0.15
        // box and lies wholly inside it.
        engine::GameObject& rail = scene.CreateGameObject("Rail", &object.transform());
        rail.AddComponent<engine::BoxCollider>().size = Vector3(0.1f);
        SurfaceHandle& handle = object.AddComponent<SurfaceHandle>();
        handle.axis = axis;
        handle.surface = surface;
        return handle;
    }
};

}  // namespace planes_test
