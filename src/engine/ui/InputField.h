#pragma once
// A one-line text entry. Pressing it selects and focuses it; while focused it takes the frame's typed
// text (engine::Input::inputString) at the caret, and backspace, delete, left, right, home and end;
// return ends the edit, escape ends it restoring the text it started with. Losing the selection ends
// the edit too. The placeholder shows while the text is empty. The caret blinks.
#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Text;

class InputField : public Selectable {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    // Both are children of the field, as authored.
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;  // characters; 0: no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 1.0f;
    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;  // return pressed

    const std::string& text() const { return text_; }
    // Sets the text (cut to the character limit) and tells onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    // Caret as a character index.
    int caretPosition() const;
    void SetCaretPosition(int characters);
    void ActivateInputField();
    void DeactivateInputField();

    void Update() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

  private:
    std::string Filter(std::string_view typed, size_t insertAt) const;
    void Insert(std::string_view typed);
    void ReplaceText(std::string value, bool notify);
    void HandleKeys();
    bool KeyPressedOrRepeated(const char* key);
    void RestartBlink();
    void UpdateView();

    std::string text_;
    std::string textAtFocus_;
    size_t caretByte_ = 0;
    bool focused_ = false;
    float blinkStart_ = 0.0f;
    const char* heldKey_ = nullptr;
    float heldSince_ = 0.0f, lastRepeat_ = 0.0f;
};

}  // namespace engine::ui
