#pragma once
// The preview picture of an opened creation on its showcase, rendered off-screen without a display, seen
// from the editor camera's start pose.
#include "engine/Image.h"

namespace app {

class OpenedCreation;

constexpr int kMaxPictureSize = 4096;

// A `size` x `size` picture (1..kMaxPictureSize), top row first. Throws std::runtime_error when no GL
// context can be made, and formats::IOError when the packaged block atlas is missing.
engine::Image RenderCreationPicture(OpenedCreation& creation, int size);

}  // namespace app
