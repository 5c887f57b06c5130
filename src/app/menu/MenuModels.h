#pragma once
// The demo models the start screen orbits: one of these folder names below "MenuModels/" in the
// packaged assets is picked at random each time the menu starts. Each folder holds a creation file.
#include <array>
#include <string_view>

namespace app {

inline constexpr std::array<std::string_view, 24> kMenuModelNames = {
    "Rainbow", "Mushroom", "Rocket",  "Duck",   "Cactus", "Hut",   "Windmill", "Robot",
    "Pig",     "Tree",     "Boat",    "Heart",  "Cake",   "Ufo",   "Snowman",  "Tent",
    "Fish",    "Crystal",  "Pumpkin", "Flower", "Well",   "Train", "Lollipop", "Island"};

inline constexpr std::string_view kMenuModelFolder = "MenuModels/";

}  // namespace app
