#pragma once
// Scene files: a scene's object tree as readable XML, built into a Scene against a ComponentRegistry.
//
//   <scene name="Menu">
//     <use templates="Templates/Controls.xml"/>          reusable objects, path beside this file
//     <resources>                                         listed once, referred to as "#id"
//       <material id="Glass" shader="Standard" color="0.86 0.95 1 0.07" transparent="true" queue="3000"/>
//       <mesh id="Handle" generator="Cube" size="0.07"/>  a generator registered in code, its parameters
//     </resources>
//     <object name="Canvas" layer="UI" tag="Untagged" active="true">
//       <rect anchorMin="0 0" anchorMax="1 1" pivot="0.5 0.5" position="0 0" size="0 0"/>
//       <component type="Canvas" uiScaleMode="ScaleWithScreenSize" referenceResolution="750 1334"/>
//       <object name="NewCreationButton" template="MainButton" label="New creation" key="new_creation">
//         <rect anchor="0.5 0.5" position="0 -40" size="420 110"/>
//         <component type="Button" onClick="Menu.NewButtonClicked()"/>
//       </object>
//     </object>
//     <object name="Main Camera" tag="MainCamera">
//       <transform position="0 1 -8" lookAt="0 0 0"/>  or rotation="x y z" (degrees), lookDirection, scale
//       <component type="Camera" fieldOfView="30"/>
//     </object>
//   </scene>
//
// An <object> has a name, optionally a tag, a layer (a layer name or number; a child inherits its
// parent's), an active flag, and at most one <rect> (UI objects: anchorMin, anchorMax, anchor for both,
// pivot, position, size, offsetMin, offsetMax) or <transform>. A <component> names a registered type; its
// other attributes are its fields, and an event field binds the control to operations of controllers in
// the same scene: "Controller.Operation()", "Controller.Operation(argument)", several separated by ';'.
// The controller is the first component of that type in the scene.
//
// A template file holds <templates><template name="MainButton"><param name="label" default=""/>
// <object ...>...</object></template>...</templates>. An object with template="MainButton" is built from
// the template's object; its other attributes are the template's parameters, written "$label" inside the
// template; then its own <rect>/<transform> attributes, components (fields of a component type the
// template already has are added to that component) and child objects go on top.
//
// All objects are made first, then every field is set (so references may point anywhere in the file),
// and the components wake only after that, together. Anything wrong throws SceneFileError naming the
// file and line: bad XML, an unknown element, attribute, component type, field, template, parameter,
// resource, reference, controller or operation, or a value that does not parse.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scenefile/ComponentRegistry.h"

namespace engine {

class Scene;

namespace SceneFile {

struct Options {
    const ComponentRegistry* registry = nullptr;
    // Sprites by the names the files use; empty: every sprite is missing.
    std::function<ui::Sprite(std::string_view name)> sprites;
    // The text of a file by its asset path; empty: engine::Assets.
    std::function<std::string(const std::string& path)> read;
};

// What happens when an operation bound to a control throws (a save that fails): the handler gets
// "Controller.Operation" and the error. The default logs it; the app shows it to the user too. The
// control's event never sees the exception.
using OperationErrorHandler = std::function<void(const std::string& operation, const std::exception& error)>;
void SetOperationErrorHandler(OperationErrorHandler handler);

// Builds the scene file at asset path `path` ("Scenes/Menu.xml") into `scene`.
void Load(Scene& scene, const std::string& path, const Options& options);
// The same for a text; `sourceName` is its path in errors and the folder its <use> paths start from.
// The first file a scene is built from leaves its options on the scene.
void LoadText(Scene& scene, std::string_view text, const std::string& sourceName, const Options& options);
// More objects from a text into a scene built from a file, read with that file's options (`read`, when
// given, in place of its file reader). Throws std::logic_error for a scene built in code.
void LoadMore(Scene& scene, std::string_view text, const std::string& sourceName,
              std::function<std::string(const std::string& path)> read = {});

}  // namespace SceneFile
}  // namespace engine
