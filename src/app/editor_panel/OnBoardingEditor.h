#pragma once
// The editor's first-use pages, shown once per installation: the first time the editor opens (the
// setting "HasPlayedEditorOnboarding" still 0) it shows page one, and an empty creation gets the
// featured creation "Pingis" to look at. NextInfo turns the pages and hides the panel after the last.
#include <vector>

#include "engine/Component.h"

class OnBoardingEditor : public engine::Component {
  public:
    static constexpr const char* kPlayedKey = "HasPlayedEditorOnboarding";
    static constexpr const char* kFeaturedCreation = "Pingis";

    int i = 0;
    std::vector<engine::GameObject*> Panels;
    engine::GameObject* OnBoardingPanel = nullptr;

    void Start() override;
    void NextInfo();
};
