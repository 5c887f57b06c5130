#pragma once
// The preview picture of a creation on its showcase, rendered off-screen without a display: the editor
// scene with the creation loaded, seen from the editor camera's start pose.
#include "engine/Image.h"
#include "storage/CreationContent.h"

namespace app {

constexpr int kMaxPictureSize = 4096;

// A `size` x `size` picture (1..kMaxPictureSize), top row first. Cell shades are drawn from a fixed seed,
// so one creation always gives the same picture. Throws std::runtime_error when no GL context can be
// made, and formats::IOError when the packaged block atlas is missing.
engine::Image RenderCreationPicture(const Database::CreationContent& content, int size);

}  // namespace app
