#pragma once
// A freeform panel laid out the way scene data lays it out: a canvas with an event system, the panel
// object with an animator (one state per trigger, so the state after a frame tells which trigger fired
// last), the full-screen dismiss button behind everything, then the tool, colour and shape buttons in a
// grid and the brush slider with its "Handle". Faces come from a test source that makes one small
// picture per name, so a face can be told by its name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "freeform/PanelSprites.h"
#include "freeform/ToolPanel.h"

// Replaces the packaged faces for as long as it lives.
struct TestFaces {
    PanelSprites::Source previous;
    std::map<std::string, engine::ui::Sprite> made;
    TestFaces() {
        previous = PanelSprites::SetSource([this](const std::string& name) {
            auto [it, fresh] = made.try_emplace(name);
            if (fresh) it->second = engine::ui::Sprite(std::make_shared<engine::Image>(1, 1), name);
            return it->second;
        });
    }
    ~TestFaces() { PanelSprites::SetSource(std::move(previous)); }
};

inline const std::vector<std::string> kPanelTriggers = {"PanelTrigger", "PanelTriggerReverse",
                                                        "ExampleTrigger", "ExampleTriggerReverse"};
inline constexpr const char* kIdle = "Idle";

// The panel object with its controls, in `scene`.
inline engine::GameObject& BuildPanelControls(engine::Scene& scene,
                                              const std::vector<std::string>& shapeButtonNames) {
    using namespace engine::ui;
    engine::GameObject* canvas = scene.Find("Canvas");
    if (!canvas) {
        canvas = &scene.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }
    engine::GameObject& panel = scene.CreateGameObject("Freeform Panel", &canvas->transform());
    RequireRectTransform(panel).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(kIdle);
    for (const std::string& trigger : kPanelTriggers) {
        controller->AddState(trigger);
        controller->AddTriggerTransition("", trigger, trigger);
    }
    panel.AddComponent<Animator>().SetController(controller);

    int slot = 0;
    auto place = [&](const std::string& name, engine::Vector2 size) -> engine::GameObject& {
        engine::GameObject& o = scene.CreateGameObject(name, &panel.transform());
        const engine::Vector2 cell(20.0f + 70.0f * (slot % 12), 20.0f + 70.0f * (slot / 12));
        ++slot;
        RequireRectTransform(o).Set({0, 0}, {0, 0}, {0.5f, 0.5f}, cell + size * 0.5f, size);
        o.AddComponent<Image>();
        return o;
    };
    auto button = [&](const std::string& name) { place(name, {60, 60}).AddComponent<Button>(); };
    place("DismissButton", {100, 100}).AddComponent<Button>();
    for (const char* name : {"PenButton", "EreaserButton", "BucketButton", "TranslateButton", "RotateButton"})
        button(name);
    for (const char* name : {"ColorOne", "ColorTwo", "ColorThree", "ColorFour", "ColorFive", "ColorSix",
                             "ColorSeven", "ColorEight", "ColorNine", "ColorTen", "ColorEleven"})
        button(name);
    for (const std::string& name : shapeButtonNames) button(name);
    engine::GameObject& sliderObject = place("BrushSlider", {200, 30});
    engine::GameObject& area = scene.CreateGameObject("Handle Slide Area", &sliderObject.transform());
    RequireRectTransform(area).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::GameObject& handle = scene.CreateGameObject("Handle", &area.transform());
    RequireRectTransform(handle).Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
    handle.AddComponent<Image>();
    auto& slider = sliderObject.AddComponent<Slider>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    slider.SetMinValue(0.02f);
    slider.SetMaxValue(0.5f);
    return panel;
}

// The controls, then the panel component T, whose creation step finds them.
template <class T>
T& BuildPanel(engine::Scene& scene, const std::vector<std::string>& shapeButtonNames) {
    return BuildPanelControls(scene, shapeButtonNames).template AddComponent<T>();
}

inline const std::string& FaceOf(engine::ui::Button* button) {
    return ToolPanel::ImageOf(button)->sprite.name;
}
inline engine::Color TintOf(engine::ui::Button* button) {
    return ToolPanel::ImageOf(button)->color;
}
