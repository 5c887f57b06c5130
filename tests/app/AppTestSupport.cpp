#include "AppTestSupport.h"

#include <cmath>
#include <stdexcept>

#include "storage/Database.h"

namespace app::test {

RunResult RunWithoutDisplay(const std::vector<std::string>& argv) {
    return test_support::RunProgram(
        argv, test_support::RunOptions().WithoutVariable("DISPLAY").WithoutVariable("WAYLAND_DISPLAY"));
}

fs::path MakeCreationFolder(const fs::path& folder, const std::vector<PositionBlock>& blocks, int size) {
    fs::create_directories(folder);
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), blocks, {size, size, size}, {});
    return folder;
}

Rgb PixelAt(const engine::Image& image, engine::Vector2 p) {
    const int x = static_cast<int>(std::floor(p.x)), y = image.height - 1 - static_cast<int>(std::floor(p.y));
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        throw std::out_of_range("pixel off the picture");
    const uint8_t* c = image.Pixel(x, y);
    return {c[0], c[1], c[2]};
}

bool IsRed(const Rgb& c) {
    // Red concrete keeps its hue in shade too, only darker.
    return c.r >= 50 && c.r > 1.8f * c.g && c.r > 1.8f * c.b;
}
bool IsGrass(const Rgb& c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}
bool IsSky(const Rgb& c) {
    return c.b > 150 && c.b > c.r + 10 && c.b >= c.g && !IsGrass(c);
}

}  // namespace app::test
