/*
 * Lets tests drive the built program from outside and judge what it leaves behind. A test picks a
 * scratch folder, may seed settings in it, runs a script there, and then reads texts, settings,
 * creation names or pixels back. The helpers agree on one layout under that folder: "data" for the
 * store and settings, "cache" beside it.
 */
#include "AppTestSupport.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include <cmath>
#include <stdexcept>

#include "storage/Database.h"

namespace app::test {

RunResult RunWithoutDisplay(const std::vector<std::string>& argv, RunOptions options) {
    return test_support::RunProgram(
        argv, std::move(options).WithoutVariable("DISPLAY").WithoutVariable("WAYLAND_DISPLAY"));
}

// Size, language and seed are fixed so that runs are repeatable, and data and cache lie inside dir
// so that tests with different folders share nothing. The extra arguments come last, after the
// fixed ones.
RunResult RunAppScript(const fs::path& dir, const std::string& script, const std::vector<std::string>& extra,
                       RunOptions options) {
    const fs::path file = dir / "script.txt";
    WriteText(file, script);
    std::vector<std::string> argv = {CubeharborExecutable().string(),
                                     "--headless",
                                     "--size",
                                     "1280x720",
                                     "--data",
                                     (dir / "data").string(),
                                     "--cache",
                                     (dir / "cache").string(),
                                     "--language",
                                     "English",
                                     "--seed",
                                     "3",
                                     "--script",
                                     file.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return RunWithoutDisplay(argv, std::move(options));
}

// The file holds one JSON object per line. A multimap keeps several texts of the same object; a
// malformed line or a missing key throws.
std::multimap<std::string, std::string> ReadTexts(const fs::path& file) {
    std::multimap<std::string, std::string> texts;
    std::istringstream lines(ReadText(file));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        texts.emplace(entry.at("object").get<std::string>(), entry.at("text").get<std::string>());
    }
    return texts;
}

// Writes where RunAppScript points --data, so call it before the run.
void SeedSettings(const fs::path& dir, const std::string& json) {
    fs::create_directories(dir / "data");
    WriteText(dir / "data" / "settings.json", json);
}

// The fallback covers only an absent key; a value that is not a number throws.
int SettingIn(const fs::path& dir, const char* key, int fallback) {
    const nlohmann::json settings = nlohmann::json::parse(ReadText(dir / "data" / "settings.json"));
    return settings.contains(key) ? settings.at(key).get<int>() : fallback;
}

std::vector<std::string> LocalCreations(const fs::path& dir) {
    std::vector<std::string> names;
    const fs::path local = dir / "data" / "Models" / "Local";
    if (fs::is_directory(local))
        for (const auto& entry : fs::directory_iterator(local))
            names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so sorting makes the list comparable. Without the
    // folder the list is empty.
    std::sort(names.begin(), names.end());
    return names;
}

fs::path MakeCreationFolder(const fs::path& folder, const std::vector<PositionBlock>& blocks, int size) {
    fs::create_directories(folder);
    Database::SaveBrixmoldFileToAbsolutePath(folder.string(), blocks, {size, size, size}, {});
    return folder;
}

Rgb PixelAt(const engine::Image& image, engine::Vector2 p) {
    // Image rows count from the top and p.y from the bottom: at height 480, p.y = 0.5 reads row
    // 479. Rounding with floor keeps -0.5 at -1, which is then refused, where a plain cast would
    // give 0.
    const int x = static_cast<int>(std::floor(p.x)), y = image.height - 1 - static_cast<int>(std::floor(p.y));
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        throw std::out_of_range("pixel off the picture");
    const uint8_t* c = image.Pixel(x, y);
    return {c[0], c[1], c[2]};
}

// (100, 50, 40) is red, as 100 > 90; (100, 60, 40) is not, as 1.8 * 60 is 108.
bool IsRed(const Rgb& c) {
    // Red concrete keeps its hue in shade too, only darker.
    return c.r >= 50 && c.r > 1.8f * c.g && c.r > 1.8f * c.b;
}
// Green must lead both others by more than 20: (90, 111, 60) passes, (90, 110, 60) does not.
bool IsGrass(const Rgb& c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}
// The lead of blue over red keeps white and grey out: (135, 206, 235) is sky, (250, 250, 250) is
// not.
bool IsSky(const Rgb& c) {
    return c.b > 150 && c.b > c.r + 10 && c.b >= c.g && !IsGrass(c);
}

}  // namespace app::test
