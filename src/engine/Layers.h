#pragma once
// The fixed scene layers by name. Objects carry a layer number (GameObject::layer); ray casts and cameras
// select layers with bit masks (bit n for layer n). The numbers are part of the scene data, so they never
// change.
#include <array>
#include <optional>
#include <string_view>

namespace engine::Layers {

constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Blocks = 8;     // chunk colliders of a creation's main matrix
constexpr int Freeform = 9;   // freeform tube shapes
constexpr int SceneGUI = 10;  // controls placed in the 3D scene (working-plane handles)

constexpr int kLayerCount = 32;

namespace detail {
struct NamedLayer {
    std::string_view name;
    int layer;
};
inline constexpr std::array<NamedLayer, 8> kNamedLayers = {{
    {"Default", Default},
    {"TransparentFX", TransparentFX},
    {"Ignore Raycast", IgnoreRaycast},
    {"Water", Water},
    {"UI", UI},
    {"Blocks", Blocks},
    {"Freeform", Freeform},
    {"SceneGUI", SceneGUI},
}};
}  // namespace detail

// The layer of that name, or -1 for a name no layer has (as scene data expects of an unknown name).
constexpr int NameToLayer(std::string_view name) {
    for (const auto& entry : detail::kNamedLayers)
        if (entry.name == name) return entry.layer;
    return -1;
}

// The name of a layer; empty for a number without a name.
constexpr std::string_view LayerToName(int layer) {
    for (const auto& entry : detail::kNamedLayers)
        if (entry.layer == layer) return entry.name;
    return {};
}

// Bit mask of one layer; 0 for a number outside 0..31.
constexpr int Mask(int layer) {
    return layer >= 0 && layer < kLayerCount ? int(1u << layer) : 0;
}

// Bit mask of several layers: Mask({Blocks, Freeform}).
template <class... Layer>
constexpr int Mask(int first, Layer... rest) {
    return (Mask(first) | ... | Mask(rest));
}

// Bit mask of layers by name; unknown names add nothing.
template <class... Name>
constexpr int GetMask(Name... names) {
    return (0 | ... | Mask(NameToLayer(std::string_view(names))));
}

constexpr bool InMask(int layer, int mask) {
    return (Mask(layer) & mask) != 0;
}

}  // namespace engine::Layers
