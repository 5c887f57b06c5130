/*
 * Turns the text of one scene-file field into a typed value, or throws a SceneFileError naming the
 * field, file and line when the text does not fit. The numeric readers trim the text and use
 * std::from_chars, which ignores the locale, and they demand that the whole text is used up.
 * References to objects and resources carry a mark in front, '@' or '#', and are looked up through
 * the FieldContext. FieldArguments searches a list of such fields by name.
 */
#include "engine/scenefile/FieldValue.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Returns a view into the caller's characters, not a copy, so it lasts only as long as they do.
// Text of nothing but blanks gives an empty view.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool ParseFloat(std::string_view text, float& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "1.5x". It also reads "inf" and "nan", which isfinite keeps out.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void FieldValue::Fail(const std::string& message) const {
    throw SceneFileError(where_.file, where_.line, "\"" + name_ + "\": " + message);
}

int FieldValue::Int() const {
    const std::string_view t = Trim(text_);
    int value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "12.5" stops at the dot and fails the end check; a number too large for int comes back as an
    // error.
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        Fail("\"" + text_ + "\" is not a whole number");
    return value;
}

float FieldValue::Float() const {
    float value = 0;
    if (!ParseFloat(Trim(text_), value)) Fail("\"" + text_ + "\" is not a number");
    return value;
}

bool FieldValue::Bool() const {
    if (text_ == "true") return true;
    if (text_ == "false") return false;
    Fail("\"" + text_ + "\" is neither true nor false");
}

std::vector<float> FieldValue::Floats(size_t count) const {
    std::vector<float> out;
    std::string_view rest = Trim(text_);
    while (!rest.empty()) {
        const size_t blank = rest.find_first_of(" \t");
        float value = 0;
        if (!ParseFloat(rest.substr(0, blank), value)) Fail("\"" + text_ + "\" is not a list of numbers");
        out.push_back(value);
        // Trim swallows a run of blanks, so "1   2" gives two numbers with no empty piece between
        // them.
        rest = blank == std::string_view::npos ? std::string_view{} : Trim(rest.substr(blank));
    }
    if (out.size() != count) Fail("wants " + std::to_string(count) + " numbers, not \"" + text_ + "\"");
    return out;
}

Color FieldValue::Colour() const {
    const std::string_view t = Trim(text_);
    if (!t.empty() && t[0] == '#') {
        if (t.size() != 7 && t.size() != 9) Fail("\"" + text_ + "\" is not #rrggbb or #rrggbbaa");
        float channels[4] = {1, 1, 1, 1};
        // Each turn reads two digits after the '#'. In "#ff8000", i = 0, 2, 4 gives 255, 128 and
        // 0, stored as 1, about 0.502 and 0, while alpha keeps its 1.
        for (size_t i = 0; i + 1 < t.size(); i += 2) {
            const int high = HexDigit(t[i + 1]), low = i + 2 < t.size() ? HexDigit(t[i + 2]) : -1;
            if (high < 0 || low < 0) Fail("\"" + text_ + "\" is not a hexadecimal colour");
            channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    const size_t parts = [&] {
        size_t n = 0;
        bool inWord = false;
        for (char c : t) {
            const bool blank = c == ' ' || c == '\t';
            if (!blank && !inWord) ++n;
            inWord = !blank;
        }
        return n;
    }();
    // Three words leave alpha at 1. Any other count asks for four, so two or five words fail
    // inside Floats.
    const auto f = Floats(parts == 3 ? 3 : 4);
    return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

GameObject* FieldValue::Object() const {
    const std::string_view t = Trim(text_);
    if (t.empty() || t == "none") return nullptr;
    if (t[0] != '@') Fail("a reference is written \"@Name\" or \"@Root/Child\", not \"" + text_ + "\"");
    // With no context, a reference fails as if its object were not found.
    GameObject* object = context_ ? context_->FindObject(t.substr(1)) : nullptr;
    if (!object) Fail("no object \"" + std::string(t.substr(1)) + "\" in the scene");
    return object;
}

std::vector<FieldValue> FieldValue::List() const {
    std::vector<FieldValue> parts;
    std::string_view rest = text_;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view part = Trim(rest.substr(0, comma));
        // Empty parts are dropped, so "@A,,@B," gives two. Each part keeps the name and location
        // of the whole field for its errors.
        if (!part.empty()) parts.emplace_back(name_, std::string(part), context_, where_, control_);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return parts;
}

std::shared_ptr<Material> FieldValue::Material() const {
    const std::string_view t = Trim(text_);
    if (t.empty() || t == "none") return nullptr;
    if (t[0] != '#') Fail("a resource is written \"#id\", not \"" + text_ + "\"");
    auto material = context_ ? context_->FindMaterial(t.substr(1)) : nullptr;
    if (!material) Fail("no material \"" + std::string(t.substr(1)) + "\" among the resources");
    return material;
}

std::shared_ptr<Mesh> FieldValue::Mesh() const {
    const std::string_view t = Trim(text_);
    if (t.empty() || t == "none") return nullptr;
    if (t[0] != '#') Fail("a resource is written \"#id\", not \"" + text_ + "\"");
    auto mesh = context_ ? context_->FindMesh(t.substr(1)) : nullptr;
    if (!mesh) Fail("no mesh \"" + std::string(t.substr(1)) + "\" among the resources");
    return mesh;
}

ui::Sprite FieldValue::Sprite() const {
    const std::string_view t = Trim(text_);
    if (t.empty() || t == "none") return {};
    ui::Sprite sprite = context_ ? context_->LoadSprite(t) : ui::Sprite{};
    if (!sprite) Fail("no sprite \"" + text_ + "\"");
    return sprite;
}

bool FieldArguments::Has(std::string_view name) const {
    for (const FieldValue& v : values_)
        if (v.name() == name) return true;
    return false;
}

// The reference points into values_, so it must not outlive this object. The first field of that
// name wins.
const FieldValue& FieldArguments::Get(std::string_view name) const {
    for (const FieldValue& v : values_)
        if (v.name() == name) return v;
    throw SceneFileError(location_.file, location_.line, "missing \"" + std::string(name) + "\"");
}

}  // namespace engine
