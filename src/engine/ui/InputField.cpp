/*
 * Edits one line of UTF-8 text and mirrors it into a text component. Typed text passes through
 * Filter and Insert, editing keys through HandleKeys, and both end in ReplaceText, which stores
 * the value, refreshes the view and notifies listeners. The caret is a byte offset into the text,
 * converted to characters only at the public interface. Focus gates the editing: it is gained by
 * selection or a press, and ending it reports the text. The view is rebuilt every late update as
 * well, which is what makes the caret blink.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {
constexpr float kRepeatDelay = 0.5f, kRepeatInterval = 0.05f;

bool IsDigit(uint32_t c) {
    return c >= '0' && c <= '9';
}
}  // namespace

void InputField::SetText(const std::string& value) {
    ReplaceText(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    ReplaceText(value, false);
}

void InputField::ReplaceText(std::string value, bool notify) {
    if (characterLimit > 0) value = std::string(utf8::Prefix(value, static_cast<size_t>(characterLimit)));
    // Without focus the caret follows the end of the text; with focus it keeps its place but never
    // passes the end.
    if (!focused_) caretByte_ = value.size();
    caretByte_ = std::min(caretByte_, value.size());
    // An unchanged value stops here, so a listener that sets the same text again does not start a
    // loop.
    if (value == text_) return;
    text_ = std::move(value);
    UpdateView();
    if (notify) onValueChanged.Invoke(text_);
}

int InputField::caretPosition() const {
    return static_cast<int>(utf8::Length(std::string_view(text_).substr(0, caretByte_)));
}

void InputField::SetCaretPosition(int characters) {
    // The length of the prefix in bytes is the offset wanted: after one two-byte character,
    // position 1 becomes byte 2. Negative positions count as 0.
    caretByte_ = utf8::Prefix(text_, static_cast<size_t>(std::max(0, characters))).size();
    RestartBlink();
}

void InputField::ActivateInputField() {
    // Returning when already focused keeps textAtFocus_ from being overwritten in the middle of an
    // edit, so escape still restores the text from its start.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    textAtFocus_ = text_;
    caretByte_ = text_.size();
    RestartBlink();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Focus is cleared before onEndEdit is invoked, so a listener that deactivates the field again
    // returns at once and the event is not repeated.
    focused_ = false;
    heldKey_ = nullptr;
    UpdateView();
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    ActivateInputField();
    if (!textComponent) return;
    // Put the caret at the character boundary nearest to the press.
    const RectTransform& rt = textComponent->rectTransform();
    const Vector2 local = rt.localToPixels().Inverse(e.position);
    const Rect r = rt.rect();
    const float scale = textComponent->canvasScale();
    // Canvas units become layout pixels here. The layout counts y downwards from the top, hence
    // the flip, and the scroll is added because the visible left edge may lie inside the text: 10
    // units at scale 2 with scroll 30 give 50.
    const Vector2 inLayout((local.x - r.min.x) * scale + textComponent->editView.scroll,
                           (r.max.y - local.y) * scale);
    caretByte_ = textComponent->layout().ByteIndexAt(inLayout);
    RestartBlink();
}

std::string InputField::Filter(std::string_view typed, size_t insertAt) const {
    std::string out;
    // Taking the smaller of limit and length keeps the unsigned subtraction from wrapping when the
    // text is already over the limit. A limit of 10 with 8 characters leaves room for 2.
    size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) -
                                           std::min<size_t>(characterLimit, utf8::Length(text_))
                                     : SIZE_MAX;
    bool hasPoint = text_.find('.') != std::string::npos;
    bool hasMinus = text_.find('-') != std::string::npos;
    for (const utf8::CodePoint& cp : utf8::Decode(typed)) {
        if (room == 0) break;
        const uint32_t c = cp.value;
        // Drops control characters such as tab, line feed and delete, whatever the content type.
        if (c < 0x20 || c == 0x7F) continue;
        if (contentType != ContentType::Standard) {
            const bool atStart = insertAt == 0 && out.empty();
            bool ok = IsDigit(c);
            // In a decimal field holding "1.5", typing "-2.7" at the start accepts "-27": the
            // minus leads and is the first one, but the text already has a point.
            if (c == '-' && atStart && !hasMinus) ok = hasMinus = true;
            if (c == '.' && contentType == ContentType::DecimalNumber && !hasPoint) ok = hasPoint = true;
            if (!ok) continue;
        }
        utf8::Append(out, c);
        --room;
    }
    return out;
}

void InputField::Insert(std::string_view typed) {
    if (typed.empty()) return;
    const std::string accepted = Filter(typed, caretByte_);
    if (accepted.empty()) return;
    std::string value = text_;
    value.insert(caretByte_, accepted);
    // The caret moves before ReplaceText runs, so the listeners it notifies see the caret behind
    // the new characters.
    caretByte_ += accepted.size();
    ReplaceText(std::move(value), true);
    RestartBlink();
}

bool InputField::KeyPressedOrRepeated(const char* key) {
    const float now = Time::time();
    if (Input::GetKeyDown(key)) {
        heldKey_ = key;
        heldSince_ = lastRepeat_ = now;
        return true;
    }
    // Keys are compared by pointer, not by content, so a caller must pass the same pointer every
    // frame. Only the key pressed last repeats.
    if (heldKey_ != key) return false;
    if (!Input::GetKey(key)) {
        heldKey_ = nullptr;
        return false;
    }
    // A key pressed at 10.0 s repeats from 10.5 s on, then no sooner than 0.05 s after the last
    // repeat and at most once per call.
    if (now - heldSince_ < kRepeatDelay || now - lastRepeat_ < kRepeatInterval) return false;
    lastRepeat_ = now;
    return true;
}

void InputField::HandleKeys() {
    static const char* const kBackspace = "backspace";
    static const char* const kDelete = "delete";
    static const char* const kLeft = "left";
    static const char* const kRight = "right";
    // The key is polled before the caret is tested, so its held state stays current even when
    // there is nothing to erase.
    if (KeyPressedOrRepeated(kBackspace) && caretByte_ > 0) {
        const size_t from = utf8::Previous(text_, caretByte_);
        std::string value = text_;
        value.erase(from, caretByte_ - from);
        caretByte_ = from;
        ReplaceText(std::move(value), true);
        RestartBlink();
    }
    if (KeyPressedOrRepeated(kDelete) && caretByte_ < text_.size()) {
        std::string value = text_;
        value.erase(caretByte_, utf8::Next(text_, caretByte_) - caretByte_);
        ReplaceText(std::move(value), true);
        RestartBlink();
    }
    if (KeyPressedOrRepeated(kLeft)) {
        caretByte_ = utf8::Previous(text_, caretByte_);
        RestartBlink();
    }
    if (KeyPressedOrRepeated(kRight)) {
        caretByte_ = utf8::Next(text_, caretByte_);
        RestartBlink();
    }
    if (Input::GetKeyDown("home")) caretByte_ = 0, RestartBlink();
    if (Input::GetKeyDown("end")) caretByte_ = text_.size(), RestartBlink();
    if (Input::GetKeyDown("escape")) {
        // The old text is restored before the edit ends, so onEndEdit reports the restored value.
        // Returning afterwards keeps a return key in the same frame from submitting.
        ReplaceText(textAtFocus_, true);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown("return") || Input::GetKeyDown("enter") || Input::GetKeyDown("keypad enter")) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && !IsInteractable()) DeactivateInputField();
    if (!focused_ || readOnly) return;
    // Typed text goes in before the keys are handled, so a backspace in the same frame erases the
    // character just typed.
    Insert(Input::inputString());
    HandleKeys();
}

void InputField::RestartBlink() {
    blinkStart_ = Time::time();
}

void InputField::LateUpdate() {
    UpdateView();
}

void InputField::UpdateView() {
    if (placeholder) placeholder->enabled = text_.empty();
    if (!textComponent) return;
    textComponent->text = text_;
    Text::EditView& view = textComponent->editView;
    view.active = true;
    view.caretColor = caretColor;
    view.caretWidth = caretWidth;
    // The caret shows in the first half of each cycle: at 0.85 blinks per second that is about
    // 0.59 of 1.18 seconds. A rate of zero or less keeps the phase at 0, and so the caret steady.
    const float phase =
        caretBlinkRate > 0.0f ? std::fmod((Time::time() - blinkStart_) * caretBlinkRate, 1.0f) : 0.0f;
    view.caretByte = focused_ && phase < 0.5f ? std::optional<size_t>(caretByte_) : std::nullopt;
    // Scroll so that the caret stays inside the field.
    const TextLayout& layout = textComponent->layout();
    const float width = textComponent->rectTransform().rect().width() * textComponent->canvasScale();
    const float caretX = layout.CaretPosition(caretByte_).x;
    const float caretPixels = std::max(1.0f, std::round(caretWidth * textComponent->canvasScale()));
    // The scroll moves only when the caret would leave the field. With width 100, a 2 pixel caret
    // and caretX 130, it becomes 32; moving the caret to 20 then sets it to 20. Text that fits, or
    // a field without focus, shows from its start.
    if (!focused_ || layout.size.x + caretPixels <= width) {
        view.scroll = 0.0f;
    } else if (caretX - view.scroll > width - caretPixels) {
        view.scroll = caretX - width + caretPixels;
    } else if (caretX - view.scroll < 0.0f) {
        view.scroll = caretX;
    }
}

}  // namespace engine::ui
