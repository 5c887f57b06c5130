/*
 * Builds an editor scene in memory and gives tests short calls to aim at it, gesture in it and
 * read it back. A test turns a cell face into a screen point with the camera, sends that point to
 * the editor through Press, DragTo and Release, then compares the cells of the main matrix. Shape
 * gestures end in a recorder, which logs the calls and returns actions without making a shape. The
 * input, screen, random and current-creation state is global, so the constructor sets it afresh
 * and one fixture should live at a time.
 */
#pragma once
// A creation in an editor scene, built in code the way the scene data lays it out: the main camera
// (tag "MainCamera") looking at the creation's tree (CreationFixture) whose root also has Creation and
// Editor; below it "Blocks" (main matrix and BlockEditor, layer "Blocks"), "Temporary Blocks",
// "Freeform", the four working planes and the showcase.
// Tests drive it through the editor's begin/continue/finish/cancel with screen positions, and run frames
// so that chunk meshes (and so the ray casts) follow the cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/ActivitySurface.h"
#include "editing/ActivitySurfaces.h"
#include "editing/BlockEditor.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "editing/FreeformTools.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "model/BlockChunk.h"
#include "model/BlockMatrix.h"
#include "model/Geometry.h"
#include "model/Showcase.h"
#include "model/support/CreationFixture.h"

// Records what the editor asks of the freeform tools; each finish hands back a fresh record of the kind
// the real tools would make.
struct RecordingFreeformTools : FreeformTools {
    // Method names in call order. The vectors below grow only on calls that carry such an
    // argument, so their indexes do not line up with this one.
    std::vector<std::string> calls;
    std::vector<engine::GameObject*> objects;   // the object argument of each object call
    std::vector<engine::Vector3> points;        // point arguments, in call order
    std::vector<engine::Vector2> screenPoints;  // screen arguments, in call order
    std::vector<ActionStack::ActionPtr> undone;

    // Of the arguments only the point is kept; a test cannot check the number, the colour or the
    // shape here.
    void BeginNewShape(const engine::Vector3& p, float, ColorCode, PolylineShape) override {
        Call("BeginNewShape");
        points.push_back(p);
    }
    // Adds two points per call, a before b. After a begin and one continue, points holds three
    // entries: index 0 from the begin, 1 and 2 from here.
    void ContinueNewShape(const engine::Vector3& a, const engine::Vector3& b, float) override {
        Call("ContinueNewShape");
        points.push_back(a);
        points.push_back(b);
    }
    ActionStack::ActionPtr FinishNewShape() override { return Record("FinishNewShape", nullptr); }
    void CancelNewShape() override { Call("CancelNewShape"); }
    void BeginEraseShape(engine::GameObject* s) override { Object("BeginEraseShape", s); }
    void ContinueEraseShape(const engine::Vector2& p) override { Screen("ContinueEraseShape", p); }
    ActionStack::ActionPtr FinishEraseShape(engine::GameObject* s) override {
        return Record("FinishEraseShape", s);
    }
    void BeginTranslateShape(engine::GameObject* s) override { Object("BeginTranslateShape", s); }
    // Adds one point per call, where ContinueRotateShape adds two, so count the earlier calls
    // before indexing into points.
    void ContinueTranslateShape(const engine::Vector3& t) override {
        Call("ContinueTranslateShape");
        points.push_back(t);
    }
    ActionStack::ActionPtr FinishTranslateShape() override { return Record("FinishTranslateShape", nullptr); }
    void BeginRotateShape(engine::GameObject* s) override { Object("BeginRotateShape", s); }
    void ContinueRotateShape(const engine::Vector3& a, const engine::Vector3& b) override {
        Call("ContinueRotateShape");
        points.push_back(a);
        points.push_back(b);
    }
    ActionStack::ActionPtr FinishRotateShape() override { return Record("FinishRotateShape", nullptr); }
    void BeginPaintShape(engine::GameObject* s) override { Object("BeginPaintShape", s); }
    void ContinuePaintShape(const engine::Vector2& p) override { Screen("ContinuePaintShape", p); }
    ActionStack::ActionPtr FinishPaintShape(engine::GameObject* s) override {
        return Record("FinishPaintShape", s);
    }
    void UndoAction(const ActionStack::ActionPtr& action) override {
        Call("UndoAction");
        undone.push_back(action);
    }
    void Clear() override { Call("Clear"); }
    // The tools hold no tubes of their own: nothing to save, no tube to colour.
    std::vector<Database::FreeformShape> SavedShapes() const override { return {}; }
    std::optional<ColorCode> ShapeColorCode(const engine::GameObject&) const override { return std::nullopt; }

  private:
    void Call(const char* name) { calls.emplace_back(name); }
    void Object(const char* name, engine::GameObject* s) {
        Call(name);
        objects.push_back(s);
    }
    void Screen(const char* name, const engine::Vector2& p) {
        Call(name);
        screenPoints.push_back(p);
    }
    // Logs a finish call and makes its action. Finishes without an object pass null, which is kept
    // out of objects; the action is made either way. Object, by contrast, stores whatever pointer
    // it gets, null included.
    ActionStack::ActionPtr Record(const char* name, engine::GameObject* s) {
        Call(name);
        if (s) objects.push_back(s);
        return ActionStack::NewShapeAction(s);
    }
};

// The scene, root, matrix and showcase come from the base. The pointers below are borrowed from
// objects in that scene, so they must not be deleted or used once the scene is gone.
struct EditingFixture : CreationFixture {
    static constexpr int kScreenWidth = 1000;
    static constexpr int kScreenHeight = 800;
    // The key of the planes in the global template table; registering and instantiating must use
    // the same string.
    static constexpr const char* kPlanesTemplate = "Editing Test Working Planes";

    engine::Camera* camera = nullptr;
    Creation* creation = nullptr;
    Editor* editor = nullptr;
    BlockEditor* blockEditor = nullptr;
    BlockMatrix* temporary = nullptr;
    ActivitySurfaces* surfaces = nullptr;
    engine::GameObject* freeform = nullptr;
    RecordingFreeformTools freeformTools;

    // Builds the scene in dependency order: globals, camera, root, children, then the links
    // between them. The size is the number of cells along one side; a fixed seed makes random
    // draws repeat from run to run.
    explicit EditingFixture(int size = 16, uint32_t seed = 7) : CreationFixture("Editor") {
        engine::Random::InitState(seed);
        engine::Input::Reset();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        RegisterPlanesTemplate();

        engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<engine::Camera>();

        // Must precede the lines below, which add components to root and parent the other objects
        // under it.
        AddRoot();
        creation = &root->AddComponent<Creation>();
        editor = &root->AddComponent<Editor>();
        Utilities::SetCurrentCreationTransform(&root->transform());

        engine::GameObject& blocks = AddMainMatrix();
        // The preview object carries the name BlockEditor declares for it and exists before that
        // component is added further down, so a lookup by name can succeed from the start.
        engine::GameObject& preview =
            scene.CreateGameObject(BlockEditor::kTemporaryBlocksName, &root->transform());
        preview.layer = engine::Layers::IgnoreRaycast;
        temporary = &preview.AddComponent<BlockMatrix>();
        blockEditor = &blocks.AddComponent<BlockEditor>();

        freeform = &scene.CreateGameObject("Freeform", &root->transform());
        freeform->layer = engine::Layers::Freeform;

        surfaces = scene.Instantiate(kPlanesTemplate, &root->transform()).GetComponent<ActivitySurfaces>();

        AddShowcase();
        // AddShowcase has to run first, since this copies the base's pointer as it stands at this
        // moment.
        creation->showcase = showcase;

        // Set before the first frame, so the editor does not run one without its freeform tools.
        editor->freeformEditor = &freeformTools;
        blockEditor->SetSize(size);
        // The eye stands in front on the negative z side and above the origin, so faces turned to
        // negative z or upwards can be seen, while those turned to positive z cannot.
        LookFrom({0.3f, 1.6f, -4.0f});
        // One frame up front lets a test cast rays straight after construction.
        Frame();
    }
    // The global would otherwise keep pointing at this root's transform after the scene is
    // destroyed, and the next test could read it.
    ~EditingFixture() { Utilities::SetCurrentCreationTransform(nullptr); }
    // A copy would share the original's component pointers, and its editor would still call the
    // original's freeformTools.
    EditingFixture(const EditingFixture&) = delete;
    EditingFixture& operator=(const EditingFixture&) = delete;

    ActivitySurface& Free() const { return *surfaces->FreeSurface(); }
    ActivitySurface& AxisY() const { return *surfaces->AxisSurfaceY(); }
    ActionStack& stack() const { return editor->actionStack(); }
    int size() const { return blockEditor->Size(); }

    // Each frame advances a sixtieth of a second, so 60 frames make one second of scene time. A
    // count of zero or less runs nothing.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) scene.RunFrame(1.0f / 60.0f);
    }
    // The camera has no parent, so the local position is also the world position. The eye must not
    // be the origin, as there would be no direction to look in.
    void LookFrom(const engine::Vector3& eye) {
        camera->transform().localPosition = eye;
        camera->transform().LookAt(engine::Vector3(0.0f));
    }

    // ---- Geometry of the creation's space ----
    engine::Vector3 CellCenter(const Vector3i& cell) const {
        return blockEditor->GetBlockCenterFromCoordinates(cell);
    }
    // Steps half a cell edge from the cell's centre along the face's normal. An edge is 2 / size,
    // so at size 16 the step is 1 / 16 = 0.0625. The step ignores root's transform and so fits a
    // root that is neither turned nor scaled.
    engine::Vector3 FaceCenter(const Vector3i& cell, SignedAxis face) const {
        const engine::Vector3 step(Utilities::GetSignedAxisVector(face));
        return CellCenter(cell) + step * (1.0f / static_cast<float>(size()));
    }
    // Drops the depth, so the result alone does not tell whether the point is hidden; ScreenOfFace
    // checks that with a ray.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        return engine::Vector2(camera->WorldToScreenPoint(world));
    }
    // The screen point of a face's centre; fails the test when the camera does not see that face there.
    engine::Vector2 ScreenOfFace(const Vector3i& cell, SignedAxis face) const {
        const engine::Vector3 target = FaceCenter(cell, face);
        const engine::Vector2 screen = ScreenOf(target);
        const auto hit = editor->Raycast(screen);
        // The tolerance is an eighth of a cell edge, about 0.016 at size 16. The cell's other
        // faces are at least 1 / size away from this centre, so a hit on one of them, or on a
        // block in front, is told apart. The expectation does not stop the test, and the point is
        // returned anyway.
        EXPECT_TRUE(hit && glm::length(hit->point - target) < 0.25f / static_cast<float>(size()))
            << "face " << static_cast<int>(face) << " of " << cell.ToString() << " is not in view";
        return screen;
    }

    // ---- Gestures, as the input handler makes them ----
    bool Press(const engine::Vector2& screen) {
        // Stored whether or not the editor accepts the press, so a following drag or release has a
        // starting point.
        last = screen;
        return editor->BeginAction(screen);
    }
    // Hands over the previous and the new position, then moves on. Updating last first would make
    // each drag zero pixels long.
    void DragTo(const engine::Vector2& screen) {
        editor->ContinueAction(last, screen);
        last = screen;
    }
    // Finishes at the last position sent; to release elsewhere, drag there first.
    void Release() { editor->FinishAction(last); }
    void Cancel() { editor->CancelAction(); }
    // Press at the first point, drag through the others, release at the last; a frame after each step.
    bool Stroke(const std::vector<engine::Vector2>& path) {
        // The path needs at least one point, since front() on an empty vector is undefined. Three
        // points give one press, two drags, a release at the third and four frames.
        const bool began = Press(path.front());
        Frame();
        for (size_t i = 1; i < path.size(); ++i) {
            DragTo(path[i]);
            Frame();
        }
        // Reached even when the press was refused; the caller learns of that from the returned
        // value.
        Release();
        Frame();
        return began;
    }

    // ---- Cells ----
    void Put(const Vector3i& cell, ColorCode code) { matrix->SetColorCode(cell, code); }
    // Both corners are included: from {0,0,0} to {1,2,0} sets 2 * 3 * 1 = 6 cells, and a reversed
    // axis sets none. The cells are written past the editor, so run a frame before casting rays at
    // them.
    void Fill(const Vector3i& from, const Vector3i& to, ColorCode code) {
        for (int x = from.x; x <= to.x; ++x)
            for (int y = from.y; y <= to.y; ++y)
                for (int z = from.z; z <= to.z; ++z) Put({x, y, z}, code);
    }
    ColorCode At(const Vector3i& cell) const { return matrix->GetColorCode(cell); }
    // Copies the cells with z running fastest, so cell (x, y, z) is at (x * n + y) * n + z; at
    // size 16, (1, 2, 3) is at 291. Two snapshots can be compared whole to show that a cancel or
    // undo restored everything.
    std::vector<ColorCode> Snapshot() const {
        std::vector<ColorCode> cells;
        const int n = size();
        cells.reserve(static_cast<size_t>(n) * n * n);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (int z = 0; z < n; ++z) cells.push_back(matrix->GetColorCode(x, y, z));
        return cells;
    }
    int CountBlocks() const { return CountBlocks(*matrix); }
    // Static and given its matrix, so it can count the temporary blocks as well as the main ones.
    static int CountBlocks(const BlockMatrix& m) {
        int count = 0;
        const int n = m.Size();
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (int z = 0; z < n; ++z) count += m.GetActive(x, y, z);
        return count;
    }

    engine::Vector2 last{0.0f};

  private:
    static void RegisterPlanesTemplate() {
        // The table outlives a fixture, so later fixtures in the same process reuse the entry. The
        // registered function captures nothing and stays valid after the fixture that registered
        // it is gone.
        if (engine::Templates::Has(kPlanesTemplate)) return;
        // As scene data would: the fields are set before the components wake.
        engine::Templates::Register(kPlanesTemplate, [](engine::GameObject& object) {
            object.layer = engine::Layers::IgnoreRaycast;
            // Builds one plane as a child and returns its surface, which the child object owns, so
            // the pointer outlives this call.
            auto plane = [&](const char* name, engine::Vector3 normal, bool followCamera) {
                engine::GameObject& child = object.scene().CreateGameObject(name, &object.transform());
                child.AddComponent<engine::MeshFilter>();
                auto& renderer = child.AddComponent<engine::MeshRenderer>();
                // Made anew for each plane, so recolouring or fading one leaves the other three as
                // they are.
                auto material = std::make_shared<engine::Material>();
                material->color = {1.0f, 1.0f, 1.0f, 0.4f};
                renderer.materials.push_back(material);
                child.AddComponent<engine::MeshCollider>();
                auto& surface = child.AddComponent<ActivitySurface>();
                surface.initialNormal = normal;
                surface.followCamera = followCamera;
                return &surface;
            };
            auto& set = object.AddComponent<ActivitySurfaces>();
            // Starts with the same normal as the Z plane; what sets it apart is that it follows
            // the camera.
            set.freeSurface = plane("Free Surface", {0, 0, 1}, true);
            set.axisSurfaceX = plane("Axis Surface X", {1, 0, 0}, false);
            set.axisSurfaceY = plane("Axis Surface Y", {0, 1, 0}, false);
            set.axisSurfaceZ = plane("Axis Surface Z", {0, 0, 1}, false);
        });
    }
};
