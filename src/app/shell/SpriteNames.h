#pragma once
// Every sprite name the screens use, in one list. A name is a path without extension below the
// packaged "Resources/" folder: the sprite "Minecraft/Sound_on" is the picture
// "Resources/Minecraft/Sound_on.png", drawn at twice that size in "Resources/Minecraft/Sound_on@2x.png".
// The pictures are pixel art made by the ui_sprites build step; in the 1x file one art pixel is 2 x 2
// screen pixels, in the 2x file 4 x 4, so they stay crisp scaled by whole factors with nearest
// filtering. Block sprites are the exception: "Blocks/<Kind>" is the block icon "Blocks/<Kind>.png"
// the atlas step draws (one size, 128 pixels).
//
//   Minecraft/<Tool>, Minecraft/<Tool> Active      editor tool buttons ("Minecraft/Draw Active")
//   Minecraft/Brushsizes/<Sphere|Cube> <1..7>[ Active]   brush sizes per shape
//   Minecraft/button_back[_pressed], Minecraft/back_button[_pressed], Minecraft/new_icon[_pressed],
//   Minecraft/Sound_on|off, Minecraft/Size[ Active], ...  buttons and icons of the menu and the editor
//   Minecraft/ar_*                                   the AR viewer's hints
//   <freeform tool>_button_icon_0|1, GUI/palette2/..., GUI/shapes2/..., Buttons/...   the tube panels
//   Objects/<Pack>/<Item>                            the object picker, drawn from the models
//   Onboarding/Page<1..4>                            the editor's first-use pages
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editing/ChestObject.h"

namespace app::SpriteNames {

inline constexpr std::string_view kFolder = "Resources/";

// The editor's tool buttons, each with a normal and an " Active" face. "Lower Ground" shares the
// raise button.
inline constexpr std::array<std::string_view, 12> kTools = {
    "Minecraft/Draw",    "Minecraft/Erase",        "Minecraft/Paint",        "Minecraft/Fill",
    "Minecraft/Extrude", "Minecraft/Raise Ground", "Minecraft/Lower Ground", "Minecraft/Move 2",
    "Minecraft/Rotate",  "Minecraft/Copy 2",       "Minecraft/Object",       "Minecraft/Eyedropper"};
inline constexpr std::string_view kActiveSuffix = " Active";

inline constexpr std::array<std::string_view, 2> kBrushShapes = {"Sphere", "Cube"};
inline constexpr int kBrushSizeCount = 7;
inline std::string BrushSize(std::string_view shape, int size, bool active) {
    return "Minecraft/Brushsizes/" + std::string(shape) + " " + std::to_string(size) +
           (active ? " Active" : "");
}

// Buttons and icons with a second face for the pressed or active look ("..._pressed", "... Active").
inline constexpr std::array<std::string_view, 20> kMenuAndPanel = {
    "Minecraft/button_back",    "Minecraft/button_back_pressed",
    "Minecraft/back_button",    "Minecraft/back_button_pressed",
    "Minecraft/new_icon",       "Minecraft/new_icon_pressed",
    "Minecraft/Sound_on",       "Minecraft/Sound_off",
    "Minecraft/Size",           "Minecraft/Size Active",
    "Minecraft/attention_icon", "Minecraft/settings_icon",
    "Minecraft/loading_cog",    "Minecraft/empty_list",
    "Minecraft/Undo",           "Minecraft/list_arrow",
    "Minecraft/Redo",           "Minecraft/Options",
    "Minecraft/Tubes",          "Minecraft/object_icon"};

// The AR viewer's hints: looking for a floor, and placing the creation on it with a tap.
inline constexpr std::array<std::string_view, 3> kArHints = {
    "Minecraft/ar_find_plane", "Minecraft/ar_place_creation", "Minecraft/ar_place_finger"};

inline constexpr std::array<std::string_view, 5> kFreeformTools = {"pen", "eraser", "bucket", "translate",
                                                                   "rotate"};
inline constexpr std::array<std::string_view, 5> kFreeformShapes = {"circle", "square", "hexagon", "star",
                                                                    "heart"};
// The tube panel and its display-only twin: tool faces at the top level and under "Buttons/", colour
// masks and shape faces under "GUI/palette2/", "GUI/shapes2/" and "Buttons/", and the shape icons.
inline std::vector<std::string> FreeformPanel() {
    std::vector<std::string> names;
    for (const std::string folder : {"", "Buttons/"}) {
        for (std::string_view tool : kFreeformTools)
            for (const char* state : {"_button_icon_0", "_button_icon_1"})
                names.push_back(folder + std::string(tool) + state);
        const std::string colours = folder.empty() ? "GUI/palette2/" : folder;
        const std::string shapes = folder.empty() ? "GUI/shapes2/" : folder;
        names.push_back(colours + "color_mask");
        names.push_back(colours + "color_mask_1");
        for (std::string_view shape : kFreeformShapes)
            names.push_back(shapes + std::string(shape) + "_button_icon_1");
        names.push_back(shapes + "shape_deactive");
    }
    // The shapes' icons, in front of their faces in the editor's tube panel.
    for (std::string_view shape : kFreeformShapes)
        names.push_back("GUI/shapes2/" + std::string(shape) + "_icon");
    return names;
}

// "Objects/BasicPack/House": the object picker's button of every stampable object.
inline std::string Object(ChestObject obj) {
    const std::optional<ChestObjects::Name> name = ChestObjects::GetName(obj);
    return name ? "Objects/" + std::string(name->pack) + "/" + std::string(name->item) : std::string();
}

inline constexpr int kOnboardingPageCount = 4;
inline std::string OnboardingPage(int page) {
    return "Onboarding/Page" + std::to_string(page);
}

// The packaged picture of a sprite at scale 1 or 2.
inline std::string AssetPath(std::string_view name, int scale = 1) {
    if (name.starts_with("Blocks/")) return std::string(name) + ".png";
    return std::string(kFolder) + std::string(name) + (scale == 2 ? "@2x" : "") + ".png";
}

// Every name above, block sprites excepted.
inline std::vector<std::string> All() {
    std::vector<std::string> names;
    for (std::string_view tool : kTools) {
        names.emplace_back(tool);
        names.push_back(std::string(tool) + std::string(kActiveSuffix));
    }
    for (std::string_view shape : kBrushShapes)
        for (int size = 1; size <= kBrushSizeCount; ++size)
            for (bool active : {false, true}) names.push_back(BrushSize(shape, size, active));
    names.insert(names.end(), kMenuAndPanel.begin(), kMenuAndPanel.end());
    names.insert(names.end(), kArHints.begin(), kArHints.end());
    for (std::string& name : FreeformPanel()) names.push_back(std::move(name));
    for (int value = 0; value < kChestObjectCount; ++value)
        names.push_back(Object(static_cast<ChestObject>(value)));
    for (int page = 1; page <= kOnboardingPageCount; ++page) names.push_back(OnboardingPage(page));
    return names;
}

}  // namespace app::SpriteNames
