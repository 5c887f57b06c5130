#pragma once
// The table a scene file is read against: component types by name with their fields and events, the
// operations of controllers that controls are bound to, and the generators of meshes named in the
// files' resources. Each type registers once, in code:
//
//   registry.Register<ui::Canvas>("Canvas")
//       .Field("sortingOrder", &ui::Canvas::sortingOrder)
//       .Enum("uiScaleMode", &ui::Canvas::uiScaleMode, {{"ConstantPixelSize", ...}, ...});
//   registry.Register<ui::Button>("Button").Event("onClick", &ui::Button::onClick);
//   registry.Register<Menu>("Menu")
//       .Operation("NewButtonClicked", &Menu::NewButtonClicked)     // Menu.NewButtonClicked()
//       .Operation("ToggleSaveMenu", &Menu::ToggleSaveMenu)         // Menu.ToggleSaveMenu(false)
//       .Operation("SetSoundsActive", &Menu::SetSoundsActive);      // takes the Toggle that changed
//
// A field's text becomes a value by the member's type (FieldValue says how each type is written); a
// reference to another object is "@Name" (the first object of that name) or "@Root/Child/Grandchild".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/scenefile/FieldValue.h"
#include "engine/ui/Event.h"

namespace engine {

class Scene;

class ComponentRegistry {
  public:
    using Setter = std::function<void(Component&, const FieldValue&)>;
    // Adds `fire` as a listener of the control's event.
    using EventBinder = std::function<void(Component& control, std::function<void()> fire)>;
    // Checks and parses the argument of a binding (failing through `where`) and returns the call; the
    // call gets the control whose event fired.
    using Operation = std::function<std::function<void(Component& control)>(Component& controller,
                                                                            const FieldValue& where)>;
    using MeshGenerator = std::function<std::shared_ptr<Mesh>(const FieldArguments&)>;

    struct Type {
        std::string name;
        std::function<Component&(GameObject&)> add;
        std::function<Component*(const GameObject&)> get;
        std::map<std::string, Setter, std::less<>> fields;
        std::map<std::string, EventBinder, std::less<>> events;
        std::map<std::string, Operation, std::less<>> operations;
    };

    template <class T>
    class TypeBuilder {
      public:
        explicit TypeBuilder(Type& type) : type_(type) {}

        // Members of a base class of T are fine too.
        template <class M, class Owner>
        TypeBuilder& Field(const std::string& name, M Owner::*member) {
            static_assert(std::is_base_of_v<Owner, T>);
            type_.fields[name] = [member](Component& c, const FieldValue& v) {
                static_cast<T&>(c).*member = FieldParser<M>::Parse(v);
            };
            return *this;
        }
        TypeBuilder& Field(const std::string& name, std::function<void(T&, const FieldValue&)> set) {
            type_.fields[name] = [set](Component& c, const FieldValue& v) { set(static_cast<T&>(c), v); };
            return *this;
        }
        template <class E, class Owner>
        TypeBuilder& Enum(const std::string& name, E Owner::*member,
                          std::vector<std::pair<std::string, E>> values) {
            static_assert(std::is_base_of_v<Owner, T>);
            type_.fields[name] = [member, values](Component& c, const FieldValue& v) {
                static_cast<T&>(c).*member = v.Enum(values);
            };
            return *this;
        }
        template <class Owner, class... Args>
        TypeBuilder& Event(const std::string& name, ui::Event<Args...> Owner::*member) {
            static_assert(std::is_base_of_v<Owner, T>);
            type_.events[name] = [member](Component& c, std::function<void()> fire) {
                (static_cast<T&>(c).*member).AddListener([fire](Args...) { fire(); });
            };
            return *this;
        }
        // void f() | void f(bool|int|float|std::string) from the argument | void f(Control&) gets the
        // control.
        template <class R, class... Params>
        TypeBuilder& Operation(const std::string& name, R (T::*method)(Params...)) {
            static_assert(sizeof...(Params) <= 1, "an operation takes at most one parameter");
            type_.operations[name] = [method](Component& controller, const FieldValue& where) {
                return Bind(static_cast<T&>(controller), method, where);
            };
            return *this;
        }

        // An operation without argument written as a function of the controller, for the members a base
        // class brings (calling them through a converted member pointer would name the wrong object type).
        TypeBuilder& Operation(const std::string& name, std::function<void(T&)> action) {
            type_.operations[name] = [action](Component& controller,
                                              const FieldValue& where) -> std::function<void(Component&)> {
                if (!where.text().empty()) where.Fail("takes no argument");
                T& typed = static_cast<T&>(controller);
                return [&typed, action](Component&) { action(typed); };
            };
            return *this;
        }

      private:
        template <class R>
        static std::function<void(Component&)> Bind(T& controller, R (T::*method)(),
                                                    const FieldValue& where) {
            if (!where.text().empty()) where.Fail("takes no argument");
            return [&controller, method](Component&) { (controller.*method)(); };
        }
        template <class R, class P>
        static std::function<void(Component&)> Bind(T& controller, R (T::*method)(P),
                                                    const FieldValue& where) {
            using Plain = std::remove_cvref_t<P>;
            if constexpr (std::is_base_of_v<Component, Plain>) {
                Component* control = where.control();
                if (!dynamic_cast<Plain*>(control))
                    where.Fail("needs the control it is bound to, of its own type");
                return [&controller, method](Component& c) { (controller.*method)(dynamic_cast<Plain&>(c)); };
            } else {
                Plain argument = FieldParser<Plain>::Parse(where);
                return [&controller, method, argument](Component&) { (controller.*method)(argument); };
            }
        }
        Type& type_;
    };

    template <class T>
    TypeBuilder<T> Register(const std::string& name) {
        Type& type = types_[name];
        type.name = name;
        type.add = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
        type.get = [](const GameObject& o) -> Component* { return o.GetComponent<T>(); };
        return TypeBuilder<T>(type);
    }
    const Type* Find(std::string_view name) const;
    std::vector<std::string> TypeNames() const;

    void AddMeshGenerator(const std::string& name, MeshGenerator generator);
    const MeshGenerator* FindMeshGenerator(std::string_view name) const;

  private:
    std::map<std::string, Type, std::less<>> types_;
    std::map<std::string, MeshGenerator, std::less<>> meshes_;
};

// The engine's own components: transforms aside (written as <transform>/<rect>), the camera, light, mesh
// filter and renderer, colliders, and the UI toolkit (canvas, images, texts, buttons, toggles, sliders,
// input fields, scroll views, layouts, masks, canvas groups, the event system).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
