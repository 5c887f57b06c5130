#pragma once
// Shared helpers of the app tests: scratch folders, creation folders, running the built `cubeharbor`, the
// packaged assets of the build, and reading colours out of pictures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "model/Block.h"

namespace app::test {

namespace fs = std::filesystem;

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};
// Runs a program without a display (DISPLAY and WAYLAND_DISPLAY unset), capturing its output.
RunResult RunProgram(const std::vector<std::string>& argv);
// The built executable and its packaged assets (build/bin beside build/tests).
fs::path CubeharborExecutable();
fs::path BuildAssets();

// A creation folder holding only the creation file.
fs::path MakeCreationFolder(const fs::path& folder, const std::vector<PositionBlock>& blocks, int size);
std::string ReadText(const fs::path& path);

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
