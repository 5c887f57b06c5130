#pragma once
// The packaged assets the app cannot run without. An assets folder that lacks any of them (a wrong --assets,
// a half-copied installation) is refused at start with one line, rather than starting with a warning per
// missing picture and font.
#include <filesystem>

namespace app {

// Throws engine::AssetError naming the folder and what it lacks.
void CheckPackagedAssets(const std::filesystem::path& root);

}  // namespace app
