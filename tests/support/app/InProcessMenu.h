#pragma once
// A fixture that runs the app's menu scene, built from its packaged scene file, inside the test process:
// data, cache and settings in a scratch folder, frames stepped by hand (input fed between them), controls
// found by name and tapped through their bindings.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/menu/Menu.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/WaitedWork.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace app::test {

class InProcessMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        UseAppInProcess(folder.Path());
        BeforeTheMenuStarts();
        engine::SceneManager::LoadScene("Menu");
        Frames(2);
        menu = Scene().Find("Canvas")->GetComponent<Menu>();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        engine::Input::Reset();
        LeaveAppInProcess(folder.Path());
    }
    // Settings and creations a test wants in place before the scene wakes.
    virtual void BeforeTheMenuStarts() {}

    static engine::Scene& Scene() { return *engine::SceneManager::GetActiveScene(); }
    static void Frames(int n, float seconds = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::SceneManager::Frame(seconds);
        }
    }
    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* object = Scene().Find(name);
        if (!object) throw std::runtime_error("no object " + name);
        return *object;
    }
    static std::string Label(const std::string& name) {
        engine::GameObject* object = Scene().Find(name);
        return object ? object->GetComponent<engine::ui::Text>()->text : "(no " + name + ")";
    }
    // A tap on a control: it becomes the selected control (as the pointer makes it), then its click runs.
    static void Tap(const std::string& name, int frames = 3) {
        engine::GameObject& object = Find(name);
        if (engine::ui::EventSystem* events = engine::ui::EventSystem::current())
            events->SetSelectedGameObject(&object);
        object.GetComponent<engine::ui::Button>()->onClick.Invoke();
        Frames(frames);
    }
    // A one-finger swipe from `from` to `to` in screen pixels, over a few frames.
    static void Swipe(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::FeedTouch(0, engine::TouchPhase::Began, from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            engine::Input::FeedTouch(0, engine::TouchPhase::Moved, from + (to - from) * (i / 4.0f));
            Frames(1);
        }
        engine::Input::FeedTouch(0, engine::TouchPhase::Ended, to);
        Frames(1);
    }
    // Whether a popup is shown: moved to the centre of the canvas.
    static bool Centred(const std::string& panel) {
        return Find(panel).transform().localPosition == engine::Vector3(0.0f);
    }

    TempFolder folder;
    Menu* menu = nullptr;
};

}  // namespace app::test
