/*
 * Reads a text description of an animator controller in a single pass and builds the controller as
 * it goes. Lines are split into tokens and dispatched on the first word; a clip or curve line sets
 * the target that later curve and key lines add to, so their order matters. Parameters and clips
 * have to be declared before use, while state names in transitions and in the default are looked
 * up only after the last line. Format errors are thrown with source and line, so the caller gets a
 * finished controller or an exception. A small name table serves the property lookups in both
 * directions.
 */
#include "engine/ui/AnimatorText.h"

#include <charconv>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine::ui {
namespace {

using Type = AnimatorControllerParameter::Type;
using Mode = AnimatorCondition::Mode;

// Searched in both directions, by name for parsing and by value for NameOf. A property without a
// row cannot be written in a curve statement, and its name comes back empty.
constexpr std::pair<AnimatedProperty, std::string_view> kProperties[] = {
    {AnimatedProperty::AnchoredPositionX, "anchoredPosition.x"},
    {AnimatedProperty::AnchoredPositionY, "anchoredPosition.y"},
    {AnimatedProperty::SizeDeltaX, "sizeDelta.x"},
    {AnimatedProperty::SizeDeltaY, "sizeDelta.y"},
    {AnimatedProperty::ScaleX, "scale.x"},
    {AnimatedProperty::ScaleY, "scale.y"},
    {AnimatedProperty::ScaleZ, "scale.z"},
    {AnimatedProperty::GroupAlpha, "groupAlpha"},
    {AnimatedProperty::GraphicAlpha, "graphicAlpha"},
    {AnimatedProperty::Active, "active"},
};

// Good for one Run: the line counter, current clip and current curve are not reset. The text and
// source name are held as views, so the caller's strings must outlive the parser.
class Parser {
  public:
    Parser(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    std::shared_ptr<AnimatorController> Run() {
        auto controller = std::make_shared<AnimatorController>();
        // Borrowed from the shared pointer above, which keeps it alive through the run. If a
        // statement throws, the half-built controller is released with that pointer.
        controller_ = controller.get();
        size_t start = 0;
        while (start <= text_.size()) {
            size_t end = text_.find('\n', start);
            if (end == std::string_view::npos) end = text_.size();
            ++line_;
            Statement(Tokenize(text_.substr(start, end - start)));
            start = end + 1;
        }
        Finish();
        return controller;
    }

  private:
    // Reports whatever line_ holds, so checks made after the last line must first set it back to
    // the statement they are about.
    [[noreturn]] void Fail(const std::string& message) const {
        throw AnimatorFormatError(std::string(source_) + ":" + std::to_string(line_) + ": " + message);
    }

    // A quote opens a quoted token only where a token begins. An option with a space in its value
    // is therefore quoted whole, as "clip=Main Menu"; there is no escape for a quote inside.
    // Within quotes '#' is kept, elsewhere it ends the word and the line. Counting '\r' as a blank
    // lets files with CRLF line ends parse the same.
    std::vector<std::string> Tokenize(std::string_view line) const {
        std::vector<std::string> tokens;
        size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                break;
            } else if (c == '"') {
                const size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) Fail("unclosed quote");
                // An empty pair of quotes still yields a token, an empty one.
                tokens.emplace_back(line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                size_t j = i;
                while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' &&
                       line[j] != '#')
                    ++j;
                tokens.emplace_back(line.substr(i, j - i));
                i = j;
            }
        }
        return tokens;
    }

    float Number(const std::string& token) const {
        float v = 0.0f;
        const char* end = token.data() + token.size();
        // The whole token has to be consumed: "1.5s" stops at the 's' and is refused, as are an
        // empty token, a leading '+' and a value too large for a float.
        auto [ptr, ec] = std::from_chars(token.data(), end, v);
        // from_chars reads "inf" and "nan" too; neither is a time, value or speed to play.
        if (ec != std::errc() || ptr != end || !std::isfinite(v)) Fail("\"" + token + "\" is not a number");
        return v;
    }

    // "key=value" options after the fixed arguments.
    std::map<std::string, std::string> Options(const std::vector<std::string>& t, size_t from,
                                               std::initializer_list<std::string_view> allowed) const {
        // Options may come in any order, and a repeated one overwrites the earlier value.
        std::map<std::string, std::string> out;
        for (size_t i = from; i < t.size(); ++i) {
            const size_t eq = t[i].find('=');
            // Without '=' the position is npos and substr takes the whole token, so "noself"
            // becomes a key with an empty value, while "speed=2" splits into "speed" and "2".
            const std::string key = t[i].substr(0, eq);
            bool known = false;
            for (std::string_view a : allowed) known = known || a == key;
            if (!known) Fail("unexpected \"" + t[i] + "\"");
            out[key] = eq == std::string::npos ? "" : t[i].substr(eq + 1);
        }
        return out;
    }

    void Statement(const std::vector<std::string>& t) {
        // Blank lines and lines holding only a comment end here.
        if (t.empty()) return;
        const std::string& word = t[0];
        if (word == "parameter") return Parameter(t);
        if (word == "clip") return Clip(t);
        if (word == "curve") return Curve(t);
        if (word == "key") return Key(t);
        if (word == "state") return State(t);
        if (word == "default") {
            if (t.size() != 2) Fail("expected \"default STATE\"");
            // The state may be defined further down, so only the name and line are kept and Finish
            // looks it up. A later default statement replaces an earlier one.
            controller_->defaultState = t[1];
            defaultLine_ = line_;
            return;
        }
        if (word == "transition") return Transition(t);
        Fail("unknown statement \"" + word + "\"");
    }

    void Parameter(const std::vector<std::string>& t) {
        if (t.size() < 3 || t.size() > 4) Fail("expected \"parameter TYPE NAME [DEFAULT]\"");
        static const std::map<std::string, Type> types = {
            {"trigger", Type::Trigger}, {"bool", Type::Bool}, {"int", Type::Int}, {"float", Type::Float}};
        const auto type = types.find(t[1]);
        if (type == types.end()) Fail("unknown parameter type \"" + t[1] + "\"");
        if (controller_->FindParameter(t[2])) Fail("parameter \"" + t[2] + "\" declared twice");
        float value = 0.0f;
        if (t.size() == 4) {
            // The words true and false are accepted for bools alone and stored as 1 and 0. Other
            // defaults go through Number, so "parameter int Count true" fails.
            if (type->second == Type::Bool && (t[3] == "true" || t[3] == "false"))
                value = t[3] == "true" ? 1.0f : 0.0f;
            else
                value = Number(t[3]);
        }
        controller_->AddParameter(t[2], type->second, value);
    }

    void Clip(const std::vector<std::string>& t) {
        if (t.size() < 2 || t.size() > 3 || (t.size() == 3 && t[2] != "loop"))
            Fail("expected \"clip NAME [loop]\"");
        if (clips_.count(t[1])) Fail("clip \"" + t[1] + "\" defined twice");
        auto clip = std::make_shared<AnimationClip>();
        clip->name = t[1];
        clip->loop = t.size() == 3;
        clips_[t[1]] = clip;
        // The map shares ownership, so this raw pointer stays valid while other clips are added.
        clip_ = clip.get();
        // Without this, a key written straight after a clip line would be added to the previous
        // clip's last curve.
        curve_ = nullptr;
    }

    void Curve(const std::vector<std::string>& t) {
        if (!clip_) Fail("a curve belongs to a clip: \"clip NAME\" first");
        if (t.size() != 3) Fail("expected \"curve PATH PROPERTY\"");
        const auto property = AnimatedPropertyFromName(t[2]);
        if (!property) Fail("unknown property \"" + t[2] + "\"");
        // The path "." is stored as an empty string.
        clip_->curves.push_back({t[1] == "." ? "" : t[1], *property, {}});
        // Taken again after each push, because adding a curve may move the existing ones.
        curve_ = &clip_->curves.back();
        // An index stays right when the curves move, which a pointer to the curve would not.
        curveLines_.push_back({clip_, clip_->curves.size() - 1, line_});
    }

    void Key(const std::vector<std::string>& t) {
        if (!curve_) Fail("a key belongs to a curve: \"curve PATH PROPERTY\" first");
        if (t.size() < 3 || t.size() > 4) Fail("expected \"key TIME VALUE [linear|smooth|constant]\"");
        Keyframe k{Number(t[1]), Number(t[2]), Interpolation::Smooth};
        if (t.size() == 4) {
            if (t[3] == "linear")
                k.interpolation = Interpolation::Linear;
            else if (t[3] == "constant")
                k.interpolation = Interpolation::Constant;
            else if (t[3] != "smooth")
                Fail("unknown interpolation \"" + t[3] + "\"");
        }
        if (k.time < 0.0f) Fail("key times start at 0");
        // Equal times pass, so two keys can share a moment: after 0 and 0.5, another 0.5 is
        // accepted and 0.4 is refused.
        if (!curve_->keys.empty() && k.time < curve_->keys.back().time) Fail("keys must be in time order");
        curve_->keys.push_back(k);
    }

    // Leaves the current clip alone, so curve lines after a state still go to the last clip. A
    // state without a clip option gets a null clip, and the speed defaults to 1.
    void State(const std::vector<std::string>& t) {
        if (t.size() < 2) Fail("expected \"state NAME [clip=CLIP] [speed=S]\"");
        if (controller_->FindState(t[1])) Fail("state \"" + t[1] + "\" defined twice");
        const auto options = Options(t, 2, {"clip", "speed"});
        std::shared_ptr<const AnimationClip> clip;
        if (auto it = options.find("clip"); it != options.end()) {
            auto c = clips_.find(it->second);
            if (c == clips_.end())
                Fail("unknown clip \"" + it->second + "\" (clips come before the states using them)");
            clip = c->second;
        }
        const float speed = options.count("speed") ? Number(options.at("speed")) : 1.0f;
        controller_->AddState(t[1], std::move(clip), speed);
    }

    // The state names are not checked here, since a transition may precede the states it connects;
    // Finish does that.
    void Transition(const std::vector<std::string>& t) {
        if (t.size() < 4 || t[2] != "->")
            Fail("expected \"transition FROM -> TO [when CONDITIONS] [options]\"");
        AnimatorTransition tr;
        // An empty source stands for "any", and Finish skips the lookup for it.
        tr.from = t[1] == "any" ? "" : t[1];
        tr.to = t[3];
        size_t i = 4;
        if (i < t.size() && t[i] == "when") {
            ++i;
            while (true) {
                if (i >= t.size()) Fail("a condition is missing after \"when\" or \"and\"");
                // Condition returns the index just past the tokens it used. For "transition Idle
                // -> Shown when Speed > 0.5 and !Hidden exit=1" it starts at 5 and returns 8, the
                // "and" moves on to 9, the second call returns 10, and Options reads from there.
                i = Condition(t, i, tr);
                if (i < t.size() && t[i] == "and") {
                    ++i;
                    continue;
                }
                break;
            }
        }
        const auto options = Options(t, i, {"duration", "exit", "noself"});
        if (options.count("duration")) tr.duration = Number(options.at("duration"));
        if (options.count("exit")) {
            tr.hasExitTime = true;
            tr.exitTime = Number(options.at("exit"));
        }
        tr.canTransitionToSelf = !options.count("noself");
        if (tr.conditions.empty() && !tr.hasExitTime) Fail("a transition needs a condition or an exit time");
        // Kept in step with the controller's transitions, one line per entry, because Finish uses
        // the same index for both.
        transitionLines_.push_back(line_);
        controller_->AddTransition(std::move(tr));
    }

    // Reads one condition starting at t[i], adds it to the transition and returns the index of the
    // next unread token.
    size_t Condition(const std::vector<std::string>& t, size_t i, AnimatorTransition& tr) {
        static const std::map<std::string, Mode> comparisons = {
            {"==", Mode::Equals}, {"!=", Mode::NotEqual}, {">", Mode::Greater}, {"<", Mode::Less}};
        AnimatorCondition c;
        std::string name = t[i];
        // Needs both an operator and a token after it. An unfinished "Speed >" falls to the other
        // branch, where a number parameter is refused with the hint to compare it.
        if (i + 2 < t.size() && comparisons.count(t[i + 1])) {
            c.mode = comparisons.at(t[i + 1]);
            c.threshold = Number(t[i + 2]);
            i += 3;
        } else {
            // A plain name leaves the mode at the default of AnimatorCondition; only a leading '!'
            // changes it, and is then cut off before the lookup.
            if (!name.empty() && name[0] == '!') {
                c.mode = Mode::IfNot;
                name.erase(0, 1);
            }
            ++i;
        }
        const AnimatorControllerParameter* p = controller_->FindParameter(name);
        if (!p)
            Fail("unknown parameter \"" + name + "\" (parameters come before the transitions using them)");
        // The form of the condition must suit the parameter's type: comparisons for int and float,
        // the bare or negated name for trigger and bool.
        const bool comparison = c.mode != Mode::If && c.mode != Mode::IfNot;
        if (comparison && (p->type == Type::Trigger || p->type == Type::Bool))
            Fail("\"" + name + "\" is a trigger or bool: it cannot be compared with a number");
        if (!comparison && (p->type == Type::Int || p->type == Type::Float))
            Fail("\"" + name + "\" is a number: compare it with ==, !=, > or <");
        c.parameter = name;
        tr.conditions.push_back(std::move(c));
        return i;
    }

    // Holds the checks that need the whole text: keys follow their curve, and states may follow
    // the lines that name them.
    void Finish() {
        for (const CurveLine& c : curveLines_)
            if (c.clip->curves[c.index].keys.empty()) {
                line_ = c.line;
                Fail("a curve needs at least one key");
            }
        // line_ still holds the last line of the text here, so that is the line reported.
        if (controller_->states.empty()) Fail("no states");
        if (!controller_->defaultState.empty() && !controller_->FindState(controller_->defaultState)) {
            line_ = defaultLine_;
            Fail("unknown default state \"" + controller_->defaultState + "\"");
        }
        for (size_t i = 0; i < controller_->transitions.size(); ++i) {
            const AnimatorTransition& tr = controller_->transitions[i];
            line_ = transitionLines_[i];
            if (!tr.from.empty() && !controller_->FindState(tr.from))
                Fail("unknown state \"" + tr.from + "\"");
            if (!controller_->FindState(tr.to)) Fail("unknown state \"" + tr.to + "\"");
        }
    }

    // Remembers where a curve was declared, so that a missing key is reported there and not at the
    // end of the text.
    struct CurveLine {
        const AnimationClip* clip;
        size_t index;
        int line;
    };

    std::string_view text_, source_;
    int line_ = 0, defaultLine_ = 0;
    std::vector<CurveLine> curveLines_;
    std::vector<int> transitionLines_;
    AnimatorController* controller_ = nullptr;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    AnimationClip* clip_ = nullptr;
    // Null until a curve follows the latest clip line.
    AnimationCurve* curve_ = nullptr;
};

}  // namespace

// The match is exact, including upper and lower case; an unknown name gives nullopt.
std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name) {
    for (const auto& [property, n] : kProperties)
        if (n == name) return property;
    return std::nullopt;
}

// The view refers to a string literal in the table, so it stays valid for the whole program.
std::string_view NameOf(AnimatedProperty property) {
    for (const auto& [p, name] : kProperties)
        if (p == property) return name;
    return {};
}

std::shared_ptr<AnimatorController> ParseAnimatorController(std::string_view text,
                                                            std::string_view sourceName) {
    return Parser(text, sourceName).Run();
}

}  // namespace engine::ui
