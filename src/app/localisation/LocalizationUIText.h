#pragma once
// Sits on an authored text label and replaces the label's text with the string table's string for its
// key when it starts. A key the table lacks leaves the authored text, so a missing string shows the
// author's wording rather than nothing.
#include <string>

#include "engine/Component.h"

class LocalizationUIText : public engine::Component {
  public:
    std::string key;

    void Start() override { UpdateString(); }
    // Looks the key up in the current scene's table; a non-empty string becomes the label's text.
    void UpdateString();
};
