/*
 * Turns script text into a list of steps and plays them into Input. Parse converts and checks the
 * whole text up front, so a malformed line is reported before any step has run. Run and a caller's
 * own frame loop both go through Cursor::Advance, which carries out input steps at once and
 * returns at each frame to be run. Steps between two frames therefore reach Input together, and
 * input after the last frame of a script is fed without a frame to act on it.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/backend/KeyNames.h"

namespace engine {
namespace {

// The finger a `click` taps with, out of the way of the script's own touches.
constexpr int kClickFinger = 1000;

// Returns a view into `s`, so the text behind it must stay alive. Dropping '\r' lets files with
// CRLF line ends parse, since Parse cuts at '\n' alone.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Splits at runs of blanks; the words are views into `s`, and none of them is empty.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Trailing blanks bring the loop here with nothing collected, which must not count as a
        // word.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Everything before a '#' that starts the line or follows a blank.
std::string_view WithoutComment(std::string_view line) {
    // A '#' inside a word stays: "Box#2 # note" is cut to "Box#2 ", and the caller trims the blank
    // left over.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The conversions for one script line, carrying its source and number so that each failure names
// them. It refers to the source name without copying it, so it must not outlive that string.
struct LineParser {
    const std::string& source;
    int line;

    [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(source, line, message); }

    double Number(std::string_view word, const char* what) const {
        double value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The end check refuses trailing characters such as "12px"; from_chars also accepts "inf"
        // and "nan", which isfinite refuses.
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            Fail(std::string(what) + " is not a number: \"" + std::string(word) + "\"");
        // Positions and wheel steps are kept as floats.
        if (std::abs(value) > std::numeric_limits<float>::max())
            Fail(std::string(what) + " is out of range: \"" + std::string(word) + "\"");
        return value;
    }
    int Integer(std::string_view word, const char* what) const {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // "3.0" stops at the dot and is refused here, and so is a number too large for int, which
        // sets `error`.
        if (error != std::errc() || end != word.data() + word.size())
            Fail(std::string(what) + " is not a whole number: \"" + std::string(word) + "\"");
        return value;
    }
    // Must run before the caller indexes `words`: it is what guarantees that words[0] and the rest
    // exist.
    void Count(const std::vector<std::string_view>& words, size_t expected, const char* usage) const {
        if (words.size() != expected) Fail(std::string("expected \"") + usage + "\"");
    }
    TouchPhase Phase(std::string_view word) const {
        if (word == "down") return TouchPhase::Began;
        if (word == "move") return TouchPhase::Moved;
        if (word == "up") return TouchPhase::Ended;
        Fail("expected down, move or up, not \"" + std::string(word) + "\"");
    }
    std::vector<std::string> Keys(std::string_view combination) const {
        std::vector<std::string> keys;
        std::string_view rest = combination;
        while (true) {
            // Searching from index 1 lets '+' itself be named as a key: "ctrl++" splits at index
            // 4, leaving "+", where no further separator is found.
            const size_t plus = rest.find('+', 1);  // a lone "+" is not a separator
            std::string name = Lower(Trim(rest.substr(0, plus)));
            if (name == "ctrl" || name == "control")
                name = "left ctrl";
            else if (name == "shift")
                name = "left shift";
            else if (name == "alt")
                name = "left alt";
            else if (name == "cmd")
                name = "left cmd";
            else if (name == "esc")
                name = "escape";
            // Checked after the short names are replaced, so the step holds names in the form
            // Input takes.
            if (!backend::IsKeyName(name)) Fail("unknown key \"" + name + "\"");
            keys.push_back(name);
            if (plus == std::string_view::npos) break;
            rest = rest.substr(plus + 1);
        }
        return keys;
    }
};

InputScript::Step ParseLine(std::string_view raw, const LineParser& p) {
    using Kind = InputScript::Step::Kind;
    InputScript::Step step;
    // Kept for errors that show up when the step runs, such as a click on an unknown control.
    step.line = p.line;
    const std::string_view trimmed = Trim(raw);
    // Just the one blank after the command is removed from the argument, so further blanks before
    // the text of a `text` step are typed too.
    const size_t space = trimmed.find_first_of(" \t");
    const std::string_view command = trimmed.substr(0, space);
    // `text` keeps its line as written, '#' and all.
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view{} : trimmed.substr(space + 1);
    if (command == "text") {
        if (argument.empty()) p.Fail("text needs something to type");
        step.kind = Kind::Text;
        step.text = std::string(argument);
        return step;
    }
    const std::string_view rest = Trim(WithoutComment(argument));
    const std::vector<std::string_view> words = Words(rest);
    if (command == "frames") {
        p.Count(words, 1, "frames N");
        // `frames` and `wait` leave the kind at its default, Frames. A count of 0 is valid and
        // runs no frame.
        step.frames = p.Integer(words[0], "the frame count");
        if (step.frames < 0) p.Fail("the frame count cannot be negative");
    } else if (command == "wait") {
        p.Count(words, 1, "wait SECONDS");
        const double seconds = p.Number(words[0], "the time");
        // The upper bound also keeps the frame count well inside int: 86400 s * 60 = 5184000.
        if (seconds < 0 || seconds > 24 * 3600) p.Fail("the time must be between 0 and a day");
        step.frames = InputScript::FramesFor(seconds);
    } else if (command == "down" || command == "move" || command == "up") {
        p.Count(words, 3, "down|move|up ID X Y");
        step.kind = Kind::Touch;
        step.phase = p.Phase(command);
        step.finger = p.Integer(words[0], "the touch id");
        // Ids from kClickFinger up are refused so that a script's touch cannot share the finger of
        // a `click`.
        if (step.finger < 0 || step.finger >= kClickFinger) p.Fail("the touch id must be 0 to 999");
        step.position = {p.Number(words[1], "X"), p.Number(words[2], "Y")};
    } else if (command == "mouse") {
        p.Count(words, 3, "mouse down|move|up X Y");
        step.kind = Kind::Mouse;
        step.phase = p.Phase(words[0]);
        step.position = {p.Number(words[1], "X"), p.Number(words[2], "Y")};
    } else if (command == "wheel") {
        p.Count(words, 1, "wheel DY");
        step.kind = Kind::Wheel;
        step.wheel = static_cast<float>(p.Number(words[0], "the wheel step"));
    } else if (command == "key") {
        if (rest.empty()) p.Fail("expected \"key NAME\"");
        step.kind = Kind::Key;
        // Takes the whole rest of the line instead of single words, because key names can contain
        // a blank, as in "left ctrl+z".
        step.keys = p.Keys(rest);
    } else if (command == "click" || command == "screenshot" || command == "texts") {
        if (rest.empty())
            p.Fail("expected \"" + std::string(command) + (command == "click" ? " NAME\"" : " PATH\""));
        step.kind = command == "click" ? Kind::Click : command == "texts" ? Kind::Texts : Kind::Screenshot;
        // Control names and paths may contain blanks for the same reason: the words are not used
        // here.
        step.text = std::string(rest);
    } else {
        p.Fail("unknown step \"" + std::string(command) + "\"");
    }
    return step;
}

// The character a key types when pressed alone (or with shift), as a keyboard would.
std::string TypedText(const std::vector<std::string>& keys) {
    bool shift = false;
    std::string typed;
    int printable = 0;
    for (const std::string& k : keys) {
        if (k == "left shift" || k == "right shift")
            shift = true;
        else if (k.find("ctrl") != std::string::npos || k.find("alt") != std::string::npos ||
                 k.find("cmd") != std::string::npos)
            return {};
        else if (k == "space")
            typed = " ", ++printable;
        else if (k.size() == 1)
            typed = k, ++printable;
    }
    // Exactly one character key must be held: "a+b" types nothing. Other named keys are not
    // counted, so "escape" alone types nothing either.
    if (printable != 1) return {};
    if (shift) {
        // Shift is applied to the letters a to z, "a" becoming "A". Shift with a digit, a sign or
        // space gives no text; which sign a shifted digit makes depends on the keyboard layout.
        if (typed[0] < 'a' || typed[0] > 'z') return {};
        typed[0] = static_cast<char>(typed[0] - 'a' + 'A');
    }
    return typed;
}

}  // namespace

// Rounds up: 0.51 s is 30.6 frames and gives 31, while 0 s gives 0.
int InputScript::FramesFor(double seconds) {
    // Frames until at least that much time has passed; a hair of tolerance keeps 0.5 at 30 frames.
    return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6));
}

InputScript InputScript::Parse(std::string_view text, std::string sourceName) {
    InputScript script;
    script.source_ = std::move(sourceName);
    int lineNumber = 0;
    size_t start = 0;
    // The bound is inclusive, so an empty last line is still visited, harmlessly. The loop ends
    // because `start` moves to at least one past `end` each time, and `end` is at most the size.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        ++lineNumber;
        const std::string_view trimmed = Trim(raw);
        if (!trimmed.empty() && trimmed[0] != '#')
            script.steps_.push_back(ParseLine(raw, LineParser{script.source_, lineNumber}));
        start = end + 1;
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path, 0, "cannot open the script");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // The view passed here points into a temporary string; that works because steps store their
    // own copies of names, texts and keys.
    return Parse(buffer.str(), path);
}

void InputScript::Run(const Host& host) const {
    Cursor cursor(*this, host);
    while (cursor.Advance()) host.runFrame();
}

bool InputScript::Cursor::Advance() {
    // Frames still owed by an earlier step come first, so the steps after a `wait` are held back
    // until it is over.
    if (framesLeft_ > 0) {
        --framesLeft_;
        return true;
    }
    while (next_ < script_.steps_.size()) {
        // `next_` moves on before the step runs, so a step that throws is not repeated if the
        // caller advances again.
        const Step& step = script_.steps_[next_++];
        if (step.kind != Step::Kind::Frames) {
            script_.RunStep(step, host_);
        } else if (step.frames > 0) {
            // The frame announced by this return is already counted: "frames 3" leaves 2, the next
            // two calls use those up, and the fourth goes on to the following step.
            framesLeft_ = step.frames - 1;
            return true;
        }
    }
    return false;
}

void InputScript::RunStep(const Step& step, const Host& host) const {
    using Kind = Step::Kind;
    switch (step.kind) {
        case Kind::Frames:  // run by the cursor
            break;
        case Kind::Touch:
            Input::FeedTouch(step.finger, step.phase, step.position);
            break;
        case Kind::Mouse:
            // The pointer moves first, so that a press or release is fed after its own position.
            Input::FeedMouseMove(step.position);
            // Phase yields Began, Moved or Ended, so what is not a move is a press when Began and
            // otherwise a release.
            if (step.phase != TouchPhase::Moved) Input::FeedMouseButton(0, step.phase == TouchPhase::Began);
            break;
        case Kind::Wheel:
            Input::FeedWheel(step.wheel);
            break;
        case Kind::Key: {
            // All down now; the releases wait for the next frame (Input holds them back).
            for (const std::string& key : step.keys) Input::FeedKey(key, true);
            if (const std::string typed = TypedText(step.keys); !typed.empty()) Input::FeedText(typed);
            for (const std::string& key : step.keys) Input::FeedKey(key, false);
            break;
        }
        case Kind::Text:
            Input::FeedText(step.text);
            break;
        case Kind::Click: {
            std::optional<Vector2> centre;
            try {
                // Without a findControl callback the centre stays empty, and the click fails below
                // like one on an unknown name.
                if (host.findControl) centre = host.findControl(step.text);
            } catch (const std::exception& e) {
                throw ScriptError(source_, step.line, "cannot tap \"" + step.text + "\": " + e.what());
            }
            // Thrown outside the try block: inside it, this error would be caught and wrapped in a
            // second "cannot tap" message.
            if (!centre)
                throw ScriptError(source_, step.line, "no active control named \"" + step.text + "\"");
            // Press and release are both queued at the same point, without a frame between them.
            Input::FeedTouch(kClickFinger, TouchPhase::Began, *centre);
            Input::FeedTouch(kClickFinger, TouchPhase::Ended, *centre);
            break;
        }
        case Kind::Screenshot:
        case Kind::Texts:
            try {
                const auto& write = step.kind == Kind::Texts ? host.texts : host.screenshot;
                if (!write) throw std::runtime_error("not available here");
                // Called at once, without running a frame: input fed since the last frame needs a
                // `frames` or `wait` step first to show in the result.
                write(step.text);
            } catch (const std::exception& e) {
                throw ScriptError(
                    source_, step.line,
                    std::string(step.kind == Kind::Texts ? "texts" : "screenshot") + " failed: " + e.what());
            }
            break;
    }
}

}  // namespace engine
