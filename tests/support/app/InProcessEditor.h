#pragma once
// A fixture that runs the app's editor scene, built from its packaged scene file, inside the test
// process: data, cache and settings in a scratch folder, frames stepped by hand, controls found by name.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/editor_panel/MinecraftGUI.h"
#include "editing/Creation.h"
#include "editing/Editor.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/WaitedWork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app::test {

class InProcessEditor : public ::testing::Test {
  protected:
    void SetUp() override {
        UseAppInProcess(folder.Path());
        engine::SceneManager::LoadScene("Editor");
        Frames(2);
        gui = Scene().Find("MinecraftCanvas")->GetComponent<MinecraftGUI>();
        ASSERT_NE(gui, nullptr);
        editor = gui->creation->Editor();
    }
    void TearDown() override {
        engine::Input::Reset();
        LeaveAppInProcess(folder.Path());
    }
    static engine::Scene& Scene() { return *engine::SceneManager::GetActiveScene(); }
    static void Frames(int n, float seconds = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine::SceneManager::Frame(seconds);
    }
    // Frames until the screen's exports have ended, as a user waits for the busy box (at most `limit`).
    void FramesUntilExportsEnd(int limit = 600) {
        for (int i = 0; i < limit && gui->exports.Running(); ++i) {
            engine::WaitedWork::WaitUntilDone(std::chrono::seconds(30));
            engine::SceneManager::Frame(1.0f / 60);
        }
        ASSERT_FALSE(gui->exports.Running()) << "the exports did not end";
    }
    // One frame of the input fed since the last (touches, mouse, wheel), as a backend delivers it.
    static void Step() {
        engine::Input::BeginFrame();
        Frames(1);
    }
    // The object of that name, an active one before an inactive one (the tube panel has a dismiss button
    // of its own).
    static engine::GameObject* Named(const char* name) {
        engine::GameObject* active = Scene().FindFirst(
            [&](const engine::GameObject& o) { return o.name == name && o.activeInHierarchy(); });
        return active ? active : Scene().Find(name);
    }
    static std::string Label(const char* name) {
        engine::GameObject* object = Named(name);
        return object ? object->GetComponent<engine::ui::Text>()->text : "(no " + std::string(name) + ")";
    }
    // Whether the panel is shown: moved to the centre of the canvas.
    static bool Centred(const char* panel) {
        return Named(panel)->transform().localPosition == engine::Vector3(0.0f);
    }
    static void Click(const char* name) {
        engine::GameObject* object = Named(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }

    TempFolder folder;
    MinecraftGUI* gui = nullptr;
    ::Editor* editor = nullptr;
};

}  // namespace app::test
