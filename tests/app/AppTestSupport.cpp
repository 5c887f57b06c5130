#include "AppTestSupport.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "storage/Database.h"

namespace app::test {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cubeharbor-app-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RunResult RunProgram(const std::vector<std::string>& argv) {
    TempFolder streams;
    const fs::path out = streams / "out", err = streams / "err";
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        if (!::freopen(out.c_str(), "w", stdout) || !::freopen(err.c_str(), "w", stderr)) ::_exit(126);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(out);
    result.err = ReadText(err);
    return result;
}

fs::path CubeharborExecutable() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "cubeharbor";
}

fs::path BuildAssets() {
    return CubeharborExecutable().parent_path() / "assets";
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
