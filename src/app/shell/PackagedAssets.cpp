/*
 * Checks the folder first and then each required entry beneath it, gathering what is missing so
 * that one exception names it all.
 */
#include "app/shell/PackagedAssets.h"

#include <string>
#include <system_error>
#include <vector>

#include "app/shell/AssetTextures.h"
#include "engine/Assets.h"

namespace app {
namespace {

// What the editor draws with, and the template world every Bedrock export starts from.
const char* const kRequired[] = {
    kBlockAtlasTexture,        "Fonts/DejaVuSans.ttf", "Fonts/DotGothic16-Regular.ttf",
    "InfiniteWorld/level.dat", "InfiniteWorld/db",
};

}  // namespace

void CheckPackagedAssets(const std::filesystem::path& root) {
    std::error_code error;
    // With an error code given, a path that cannot be examined counts as absent and does not throw
    // a filesystem error of its own.
    if (!std::filesystem::is_directory(root, error))
        throw engine::AssetError("no assets folder " + root.string());
    std::vector<std::string> missing;
    // A file or a folder of that name will do; its contents are not looked at.
    for (const char* asset : kRequired)
        if (!std::filesystem::exists(root / asset, error)) missing.emplace_back(asset);
    if (missing.empty()) return;
    std::string list;
    for (const std::string& asset : missing) list += (list.empty() ? "" : ", ") + asset;
    throw engine::AssetError("the assets folder " + root.string() + " is incomplete: it lacks " + list);
}

}  // namespace app
