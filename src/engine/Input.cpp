/*
 * Queues input events as they are fed and turns them into per-frame state, with one ordered queue
 * for every kind of event. BeginFrame clears what lasts a single frame, then applies events from
 * the front and stops at the first one that cannot share the frame with what was already applied.
 * That event and those behind it stay queued, so the order of input is kept. Afterwards the first
 * touch is mirrored onto the primary mouse button. Readers look at the resulting state, so a fed
 * event stays invisible until a BeginFrame applies it.
 */
#include "engine/Input.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <variant>

namespace engine::Input {
namespace {

struct TouchEvent {
    int finger;
    TouchPhase phase;
    Vector2 position;
};
struct MouseMove {
    Vector2 position;
};
struct MouseButton {
    int button;
    bool down;
};
struct Wheel {
    float dy;
};
struct Key {
    std::string name;
    bool down;
};
struct Text {
    std::string utf8;
};
using Event = std::variant<TouchEvent, MouseMove, MouseButton, Wheel, Key, Text>;

// Touches, the mouse position, held buttons and held keys carry over between frames; the Down and
// Up records, the wheel and the text are cleared by each BeginFrame. The queue may still hold
// events that an earlier frame put off.
struct State {
    std::deque<Event> queue;
    std::vector<Touch> touches;
    Vector2 mouse{0.0f};
    bool mouseSeen = false;
    bool buttons[3] = {false, false, false};
    bool buttonsDown[3] = {false, false, false};
    bool buttonsUp[3] = {false, false, false};
    Vector2 wheel{0.0f};
    // The transparent std::less<> lets the readers look up a string_view without building a string
    // first.
    std::set<std::string, std::less<>> keys, keysDown, keysUp;
    std::string text;
    bool simulateMouse = true;
    bool mouseFromTouch = false;  // the primary button is currently held by the first touch
};

// Built on first use and shared by feeders, BeginFrame and readers without a lock, so all of them
// belong on one thread.
State& S() {
    static State s;
    return s;
}

// The pointer leads into the touches vector, so adding or erasing a touch invalidates it.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// A mouse move or button event; false when it must wait for the next frame.
bool ApplyMouse(const Event& e) {
    State& s = S();
    if (auto* m = std::get_if<MouseMove>(&e)) {
        s.mouse = m->position;
        s.mouseSeen = true;
    } else if (auto* b = std::get_if<MouseButton>(&e)) {
        // An unknown button counts as handled: returning false would leave it at the front and
        // block the queue for good.
        if (b->button < 0 || b->button > 2) return true;
        // A button changes at most once a frame. When press and release are fed together, the
        // press sets buttonsDown, the release then differs from the held state and waits, and Down
        // and Up show on successive frames.
        if (b->down != s.buttons[b->button] && (s.buttonsDown[b->button] || s.buttonsUp[b->button]))
            return false;
        if (b->down && !s.buttons[b->button]) s.buttonsDown[b->button] = true;
        if (!b->down && s.buttons[b->button]) s.buttonsUp[b->button] = true;
        s.buttons[b->button] = b->down;
    }
    return true;
}

// Applies one event; returns false when it must wait for the next frame (a finger that began this
// frame cannot also end in it, or the press would never be seen).
bool Apply(const Event& e) {
    State& s = S();
    if (auto* t = std::get_if<TouchEvent>(&e)) {
        Touch* touch = FindTouch(t->finger);
        switch (t->phase) {
            case TouchPhase::Began:
                // A finger that ended this frame stays listed until the next BeginFrame, so a
                // quick second touch with the same id waits for it to go.
                if (touch) return false;
                s.touches.push_back({t->finger, t->position, Vector2(0.0f), TouchPhase::Began});
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Moves of a finger that is not down are dropped, not put off.
                if (!touch) return true;
                if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return false;
                // Moves within a frame add up: from x 10 to 12 to 15 leaves a delta of 5 and a
                // position of 15.
                touch->deltaPosition += t->position - touch->position;
                touch->position = t->position;
                // Began has to survive a move in the same frame, or readers and the simulated
                // mouse would miss the press.
                if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!touch) return true;
                if (touch->phase == TouchPhase::Began) return false;
                touch->deltaPosition += t->position - touch->position;
                touch->position = t->position;
                touch->phase = t->phase;
                break;
        }
    } else if (std::holds_alternative<MouseMove>(e) || std::holds_alternative<MouseButton>(e)) {
        // The first touch let go of the primary button this frame (the release is applied at the end of
        // the frame): the mouse waits for the next one, so a press right after a tap is a press of its own
        // rather than lost in the tap's release, however few frames lie between them.
        if (s.mouseFromTouch && !s.touches.empty() &&
            (s.touches.front().phase == TouchPhase::Ended || s.touches.front().phase == TouchPhase::Canceled))
            return false;
        return ApplyMouse(e);
    } else if (auto* w = std::get_if<Wheel>(&e)) {
        s.wheel.y += w->dy;
    } else if (auto* k = std::get_if<Key>(&e)) {
        const bool held = s.keys.count(k->name) > 0;
        // The same one-change rule as for mouse buttons. A repeated down of a held key equals the
        // held state, so it passes without counting as a new press.
        if (k->down != held && (s.keysDown.count(k->name) || s.keysUp.count(k->name))) return false;
        if (k->down) {
            if (!held) s.keysDown.insert(k->name);
            s.keys.insert(k->name);
        } else if (held) {
            s.keysUp.insert(k->name);
            s.keys.erase(k->name);
        }
    } else if (auto* tx = std::get_if<Text>(&e)) {
        s.text += tx->utf8;
    }
    return true;
}

// Must run after the queue is applied, so that it sees this frame's touch phases; its position
// then wins over a mouse move from the same frame. The button is taken only when nothing holds it,
// and mouseFromTouch makes sure that a touch releases only a press it made itself.
void SimulateMouseFromFirstTouch() {
    State& s = S();
    if (!s.simulateMouse || s.touches.empty()) return;
    const Touch& first = s.touches.front();
    s.mouse = first.position;
    s.mouseSeen = true;
    if (first.phase == TouchPhase::Began && !s.buttons[0]) {
        s.buttons[0] = s.buttonsDown[0] = true;
        s.mouseFromTouch = true;
    } else if ((first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled) &&
               s.mouseFromTouch) {
        s.buttons[0] = false;
        s.buttonsUp[0] = true;
        s.mouseFromTouch = false;
    }
}

}  // namespace

int touchCount() {
    return static_cast<int>(S().touches.size());
}
// Throws std::out_of_range for a bad index. The reference holds until the next BeginFrame or Reset
// changes the list.
const Touch& GetTouch(int index) {
    return S().touches.at(index);
}
const std::vector<Touch>& touches() {
    return S().touches;
}
Vector2 mousePosition() {
    return S().mouse;
}
bool mousePresent() {
    return S().mouseSeen;
}
bool GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().buttons[b];
}
bool GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().buttonsDown[b];
}
bool GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().buttonsUp[b];
}
Vector2 mouseScrollDelta() {
    return S().wheel;
}
bool GetKey(std::string_view name) {
    return S().keys.count(name) > 0;
}
bool GetKeyDown(std::string_view name) {
    return S().keysDown.count(name) > 0;
}
bool GetKeyUp(std::string_view name) {
    return S().keysUp.count(name) > 0;
}
const std::string& inputString() {
    return S().text;
}
void SetSimulateMouseWithTouches(bool on) {
    S().simulateMouse = on;
}

void FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    S().queue.push_back(TouchEvent{fingerId, phase, position});
}
void FeedMouseMove(Vector2 position) {
    S().queue.push_back(MouseMove{position});
}
void FeedMouseButton(int button, bool down) {
    S().queue.push_back(MouseButton{button, down});
}
void FeedWheel(float dy) {
    S().queue.push_back(Wheel{dy});
}
// The name is copied because the event may outlive the caller's buffer by several frames.
void FeedKey(std::string_view name, bool down) {
    S().queue.push_back(Key{std::string(name), down});
}
void FeedText(std::string_view utf8) {
    S().queue.push_back(Text{std::string(utf8)});
}

void BeginFrame() {
    State& s = S();
    // Last frame's ended touches go; the rest stand still until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
    std::fill(std::begin(s.buttonsDown), std::end(s.buttonsDown), false);
    std::fill(std::begin(s.buttonsUp), std::end(s.buttonsUp), false);
    s.wheel = Vector2(0.0f);
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    while (!s.queue.empty()) {
        // Stops instead of skipping ahead, since later events would otherwise overtake the one
        // that waits.
        if (!Apply(s.queue.front())) break;
        s.queue.pop_front();
    }
    SimulateMouseFromFirstTouch();
}

// Also drops events still queued and turns mouse simulation back on.
void Reset() {
    S() = State{};
}

}  // namespace engine::Input
