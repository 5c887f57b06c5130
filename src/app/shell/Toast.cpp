/*
 * Shows one message at a time on a panel that slides between a parked and a shown position. Show
 * fills the labels and sets a flag; Update then decides when the flag drops and moves `slide_`
 * towards 1 or 0, and Place turns that fraction into a position. A message for a later scene waits
 * in a process-wide slot until the next toast's Start takes it.
 */
#include "app/shell/Toast.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/DesktopReveal.h"

namespace {

// The slot holds a single message: a second TellNextScene before a toast starts replaces the
// first.
std::optional<Toast::Message>& NextSceneMessage() {
    static std::optional<Toast::Message> message;
    return message;
}

const engine::Color kDoneColor{0.365f, 0.608f, 0.227f, 1.0f};     // grass green, #5d9b3a
const engine::Color kStoppedColor{0.545f, 0.545f, 0.545f, 1.0f};  // stone grey, #8b8b8b
constexpr float kTextRight = -20.0f, kTextRightBesideButton = -206.0f;

// Cubic ease-out, fast at first and slow at the end: t = 0.5 gives u = 0.5 and 1 - 0.125 = 0.875.
float EaseOut(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

// Moves only the right edge of the label and keeps its upper offset, so the text can make room for
// the button.
void SetRight(engine::ui::Text* label, float right) {
    if (!label) return;
    if (auto* rect = label->gameObject().GetComponent<engine::ui::RectTransform>())
        rect->SetOffsetMax(engine::Vector2(right, rect->offsetMax().y));
}

}  // namespace

Toast* Toast::Of(const engine::Scene& scene) {
    return scene.FindObjectOfType<Toast>();
}

void Toast::Tell(const engine::Scene& scene, Message message) {
    engine::Log::Info("Toast: " + message.title + (message.detail.empty() ? "" : " " + message.detail));
    if (Toast* toast = Of(scene)) toast->Show(std::move(message));
}

void Toast::TellNextScene(Message message) {
    NextSceneMessage() = std::move(message);
}

void Toast::Awake() {
    rect_ = gameObject().GetComponent<engine::ui::RectTransform>();
    // The parked height is read here, before Update first moves the panel; later it could be a
    // position halfway through a slide.
    if (rect_) restY_ = rect_->anchoredPosition().y;
}

void Toast::Start() {
    // The exchange empties the slot as it reads it, so the message appears once and not again in
    // the scene after.
    if (std::optional<Message> waiting = std::exchange(NextSceneMessage(), std::nullopt)) {
        engine::Log::Info("Toast: " + waiting->title +
                          (waiting->detail.empty() ? "" : " " + waiting->detail));
        Show(std::move(*waiting));
    }
}

void Toast::Show(Message message) {
    message_ = std::move(message);
    if (Title) Title->text = message_.title;
    if (Detail) Detail->text = message_.detail;
    if (Stripe) Stripe->color = message_.kind == Kind::Done ? kDoneColor : kStoppedColor;
    const bool button = platform::HasFileManager() && message_.file.has_value();
    if (ShowInFolderButton) ShowInFolderButton->SetActive(button);
    SetRight(Title, button ? kTextRightBesideButton : kTextRight);
    SetRight(Detail, button ? kTextRightBesideButton : kTextRight);
    // `slide_` is left as it is: a message arriving while the panel is out restarts the time
    // without a new slide, and one arriving during the way back turns the panel round where it is.
    showing_ = true;
    shownFor_ = 0.0f;
}

void Toast::ShowInFolder() {
    if (message_.file) platform::RevealInFileManager(*message_.file);
}

void Toast::Update() {
    const float dt = engine::Time::deltaTime();
    // A tap anywhere else is the next thing the user does: the toast makes way for it.
    if (showing_ && engine::Input::GetMouseButtonDown(0) && rect_ &&
        !rect_->pixelRect().Contains(engine::Input::mousePosition()))
        showing_ = false;
    if (showing_) {
        shownFor_ += dt;
        // The same condition as for the button in Show, so the longer time applies exactly when
        // the button is offered.
        const float hold = message_.file && platform::HasFileManager() ? kWithButtonSeconds : kShownSeconds;
        if (shownFor_ >= hold) showing_ = false;
    }
    // A frame of 0.02 s gives a step of 0.1, so a full slide takes ten such frames. The clamp
    // stops it at either end.
    const float step = dt / kSlideSeconds;
    slide_ = std::clamp(slide_ + (showing_ ? step : -step), 0.0f, 1.0f);
    Place(EaseOut(slide_));
}

void Toast::Place(float shownFraction) {
    if (!rect_) return;
    // Parked with its lower edge above the top of the screen; shown hanging kMargin below it. Where the
    // bar it hangs from was moved below a notch, the parked toast also clears the notch's inset.
    const auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    const float scale = canvas ? canvas->effectiveScaleFactor() : 1.0f;
    // The inset is in screen pixels and is divided into canvas units; a scale of zero drops it
    // instead of dividing.
    const float parkedY = restY_ + (scale > 0.0f ? engine::Screen::safeAreaInsets().top / scale : 0.0f);
    // A height of 80 gives -196. From a parked height of 0, half the slide time (eased to 0.875)
    // puts the panel at -171.5.
    const float shownY = -(rect_->sizeDelta().y + kMargin);
    rect_->SetAnchoredPosition(
        engine::Vector2(rect_->anchoredPosition().x, parkedY + (shownY - parkedY) * shownFraction));
}
