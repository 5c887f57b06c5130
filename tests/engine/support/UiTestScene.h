#pragma once
// A small UI scene for the toolkit's tests: an 800 x 600 screen, one canvas at scale 1 with an event
// system, helpers that build rectangles and controls, and pointer input fed the way the backends do,
// one frame at a time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::test {

inline std::string SourceDir() {
    const char* env = std::getenv("CUBEHARBOR_SOURCE_DIR");
    return env ? env : CUBEHARBOR_SOURCE_DIR;
}

// The app's fonts: the pixel face with the fallback face behind it.
inline std::shared_ptr<Font> TestFont() {
    static std::shared_ptr<Font> font = Font::FromFiles(
        {SourceDir() + "/assets/Fonts/DotGothic16-Regular.ttf", SourceDir() + "/assets/Fonts/DejaVuSans.ttf"},
        true, 16);
    return font;
}

class UiTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    UiTest() {
        Input::Reset();
        Time::Reset();
        Screen::SetSize(800, 600);
        canvasObject = &scene.CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        events = &scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }
    ~UiTest() override { Input::Reset(); }

    Transform* canvasTransform() { return &canvasObject->transform(); }

    // A rectangle given by its lower-left corner and size inside its parent (anchors at the parent's
    // lower-left corner, pivot at its own centre).
    RectTransform& MakeRect(const std::string& name, Vector2 lowerLeft, Vector2 size,
                            Transform* parent = nullptr) {
        GameObject& o = scene.CreateGameObject(name, parent ? parent : canvasTransform());
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, lowerLeft + size * 0.5f, size);
        return rt;
    }
    // A control of type T with an image as its target graphic.
    template <class T>
    T& MakeControl(const std::string& name, Vector2 lowerLeft, Vector2 size, Transform* parent = nullptr) {
        RectTransform& rt = MakeRect(name, lowerLeft, size, parent);
        rt.gameObject().AddComponent<Image>();
        return rt.gameObject().AddComponent<T>();
    }

    void Frame(float dt = kFrame) {
        Input::BeginFrame();
        scene.RunFrame(dt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void TouchDown(Vector2 p, int finger = 0) {
        Input::FeedTouch(finger, TouchPhase::Began, p);
        Frame();
    }
    void TouchMove(Vector2 p, int finger = 0) {
        Input::FeedTouch(finger, TouchPhase::Moved, p);
        Frame();
    }
    void TouchUp(Vector2 p, int finger = 0) {
        Input::FeedTouch(finger, TouchPhase::Ended, p);
        Frame();
    }
    void Tap(Vector2 p) {
        TouchDown(p);
        TouchUp(p);
    }
    void MouseDown(Vector2 p) {
        Input::FeedMouseMove(p);
        Input::FeedMouseButton(0, true);
        Frame();
    }
    void MouseUp(Vector2 p) {
        Input::FeedMouseMove(p);
        Input::FeedMouseButton(0, false);
        Frame();
    }
    DrawList Draw() {
        DrawList list;
        BuildDrawList(scene, list);
        return list;
    }

    Scene scene{"UiTest"};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

inline void ExpectRect(const Rect& actual, Vector2 min, Vector2 max, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.min.x, min.x, tolerance);
    EXPECT_NEAR(actual.min.y, min.y, tolerance);
    EXPECT_NEAR(actual.max.x, max.x, tolerance);
    EXPECT_NEAR(actual.max.y, max.y, tolerance);
}

}  // namespace engine::ui::test
