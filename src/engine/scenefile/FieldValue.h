#pragma once
// One field of a component in a scene file: its text, where it stands (for errors) and what it may refer
// to. How each member type is written:
//
//   int, float          "12", "0.5"
//   bool                "true" | "false"
//   std::string         as written
//   Vector2/3, Color    "x y" | "x y z" | "r g b a" (0 to 1) or "#rrggbb" / "#rrggbbaa"
//   Quaternion          Euler angles in degrees, "x y z"
//   T* (a component)    "@Name" or "@Root/Child": that object's T ("" or "none": nullptr)
//   GameObject*         "@Name" or "@Root/Child"
//   std::vector<T*>     references separated by commas
//   Material, Mesh      "#id" of a resource of the file; a list of materials separated by commas
//   ui::Sprite          a sprite's name, looked up by the loader's sprite source
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A scene file (or a template it uses) that cannot be loaded; what() is "FILE:LINE: what is wrong".
class SceneFileError : public std::runtime_error {
  public:
    SceneFileError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line) {}
    const std::string& file() const { return file_; }
    int line() const { return line_; }

  private:
    std::string file_;
    int line_;
};

// What field texts may refer to; the loader provides it.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    virtual GameObject* FindObject(std::string_view path) const = 0;
    virtual std::shared_ptr<Material> FindMaterial(std::string_view id) const = 0;
    virtual std::shared_ptr<Mesh> FindMesh(std::string_view id) const = 0;
    // An empty sprite when there is none of that name.
    virtual ui::Sprite LoadSprite(std::string_view name) const = 0;
};

struct FieldLocation {
    std::string file;
    int line = 0;
};

class FieldValue {
  public:
    FieldValue(std::string name, std::string text, const FieldContext* context, FieldLocation where,
               Component* control = nullptr)
        : name_(std::move(name)),
          text_(std::move(text)),
          context_(context),
          where_(std::move(where)),
          control_(control) {}

    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }
    // The control an operation is bound to (set while binding events).
    Component* control() const { return control_; }
    const FieldLocation& location() const { return where_; }

    [[noreturn]] void Fail(const std::string& message) const;

    int Int() const;
    float Float() const;
    bool Bool() const;
    // Exactly `count` numbers separated by blanks.
    std::vector<float> Floats(size_t count) const;
    Color Colour() const;
    template <class E>
    E Enum(const std::vector<std::pair<std::string, E>>& values) const {
        for (const auto& [name, value] : values)
            if (name == text_) return value;
        std::string known;
        for (const auto& entry : values) known += (known.empty() ? "" : ", ") + entry.first;
        Fail("\"" + text_ + "\" is none of " + known);
    }
    // "" or "none" give nullptr.
    GameObject* Object() const;
    template <class T>
    T* ComponentOf() const {
        GameObject* object = Object();
        if (!object) return nullptr;
        if (T* component = object->GetComponent<T>()) return component;
        Fail("the object \"" + object->name + "\" has no component of the needed type");
    }
    // The parts of a comma-separated list, each a field of its own.
    std::vector<FieldValue> List() const;
    std::shared_ptr<engine::Material> Material() const;
    std::shared_ptr<engine::Mesh> Mesh() const;
    ui::Sprite Sprite() const;

  private:
    std::string name_, text_;
    const FieldContext* context_;
    FieldLocation where_;
    Component* control_;
};

// The attributes of a resource element (a mesh generator's parameters).
class FieldArguments {
  public:
    explicit FieldArguments(std::vector<FieldValue> values) : values_(std::move(values)) {}
    bool Has(std::string_view name) const;
    // Fails through the element when the attribute is missing.
    const FieldValue& Get(std::string_view name) const;
    float Float(std::string_view name, float otherwise) const {
        return Has(name) ? Get(name).Float() : otherwise;
    }
    const FieldLocation& location() const { return location_; }
    void SetLocation(FieldLocation location) { location_ = std::move(location); }

  private:
    std::vector<FieldValue> values_;
    FieldLocation location_;
};

template <class M, class = void>
struct FieldParser;

template <>
struct FieldParser<int> {
    static int Parse(const FieldValue& v) { return v.Int(); }
};
template <>
struct FieldParser<float> {
    static float Parse(const FieldValue& v) { return v.Float(); }
};
template <>
struct FieldParser<bool> {
    static bool Parse(const FieldValue& v) { return v.Bool(); }
};
template <>
struct FieldParser<std::string> {
    static std::string Parse(const FieldValue& v) { return v.text(); }
};
template <>
struct FieldParser<Vector2> {
    static Vector2 Parse(const FieldValue& v) {
        const auto f = v.Floats(2);
        return {f[0], f[1]};
    }
};
template <>
struct FieldParser<Vector3> {
    static Vector3 Parse(const FieldValue& v) {
        const auto f = v.Floats(3);
        return {f[0], f[1], f[2]};
    }
};
template <>
struct FieldParser<Color> {
    static Color Parse(const FieldValue& v) { return v.Colour(); }
};
template <>
struct FieldParser<Quaternion> {
    static Quaternion Parse(const FieldValue& v) {
        const auto f = v.Floats(3);
        return Quaternion(glm::radians(Vector3(f[0], f[1], f[2])));
    }
};
template <>
struct FieldParser<GameObject*> {
    static GameObject* Parse(const FieldValue& v) { return v.Object(); }
};
template <class T>
struct FieldParser<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static T* Parse(const FieldValue& v) { return v.ComponentOf<T>(); }
};
template <class T>
struct FieldParser<std::vector<T*>> {
    static std::vector<T*> Parse(const FieldValue& v) {
        std::vector<T*> out;
        for (const FieldValue& part : v.List()) out.push_back(FieldParser<T*>::Parse(part));
        return out;
    }
};
template <>
struct FieldParser<std::shared_ptr<Material>> {
    static std::shared_ptr<Material> Parse(const FieldValue& v) { return v.Material(); }
};
template <>
struct FieldParser<std::vector<std::shared_ptr<Material>>> {
    static std::vector<std::shared_ptr<Material>> Parse(const FieldValue& v) {
        std::vector<std::shared_ptr<engine::Material>> out;
        for (const FieldValue& part : v.List()) out.push_back(part.Material());
        return out;
    }
};
template <>
struct FieldParser<std::shared_ptr<Mesh>> {
    static std::shared_ptr<Mesh> Parse(const FieldValue& v) { return v.Mesh(); }
};
template <>
struct FieldParser<ui::Sprite> {
    static ui::Sprite Parse(const FieldValue& v) { return v.Sprite(); }
};

}  // namespace engine
