#include "app/AssetTextures.h"

#include <map>

#include "engine/Assets.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"

namespace app {

std::shared_ptr<const engine::Image> LoadAssetTexture(const std::string& assetPath) {
    // Keyed by the asset root too: tests and the app's --assets may point it elsewhere.
    static std::map<std::string, std::shared_ptr<const engine::Image>> cache;
    const std::string key = engine::Assets::Root().string() + "\n" + assetPath;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const engine::Image> image;
    try {
        image = std::make_shared<const engine::Image>(
            engine::ImageCodec::DecodePng(engine::Assets::Read(assetPath)));
    } catch (const std::exception& e) {
        engine::Log::Warning("Cannot load the picture " + assetPath + ": " + e.what());
    }
    cache.emplace(key, image);
    return image;
}

}  // namespace app
