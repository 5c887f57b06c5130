#pragma once
// The template world's icon, shown in the game's world list until an export puts the creation's preview
// in its place: a block on grass under a blue sky.
#include "engine/Image.h"

namespace worldgen {

inline constexpr int kWorldIconWidth = 320;
inline constexpr int kWorldIconHeight = 180;

engine::Image DrawWorldIcon();

}  // namespace worldgen
