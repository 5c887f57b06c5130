#pragma once
// Helpers of the app tests: creation folders, running the built `cubeharbor` without a display, reading
// colours out of pictures; and the shared scratch folders, files, programs and the build's folders.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "model/Block.h"
#include "support/BuildTree.h"
#include "support/Files.h"
#include "support/Run.h"
#include "support/TempFolder.h"

namespace app::test {

namespace fs = std::filesystem;

// The shared helpers of tests/support serve as this suite's own.
using namespace test_support;

// Runs a program without a display (DISPLAY and WAYLAND_DISPLAY unset), capturing its output.
RunResult RunWithoutDisplay(const std::vector<std::string>& argv);

// A creation folder holding only the creation file.
fs::path MakeCreationFolder(const fs::path& folder, const std::vector<PositionBlock>& blocks, int size);

struct Rgb {
    int r, g, b;
};
// The pixel at (x, y) counted from the lower left, as screen positions are.
Rgb PixelAt(const engine::Image& image, engine::Vector2 screenPosition);
// Judgements of colour, loose enough for lighting and shading.
bool IsRed(const Rgb& c);
bool IsGrass(const Rgb& c);
bool IsSky(const Rgb& c);

}  // namespace app::test
