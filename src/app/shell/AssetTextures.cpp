#include "app/shell/AssetTextures.h"

#include <map>

#include "app/shell/SpriteNames.h"
#include "engine/Assets.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"

namespace app {

namespace {

// Keyed by the asset root too: tests and the app's --assets may point it elsewhere.
std::map<std::string, std::shared_ptr<const engine::Image>>& Cache() {
    static std::map<std::string, std::shared_ptr<const engine::Image>> cache;
    return cache;
}

int skipping = 0;

std::shared_ptr<const engine::Image> Blank() {
    static const auto blank = std::make_shared<const engine::Image>(1, 1);
    return blank;
}

}  // namespace

PicturesSkipped::PicturesSkipped() {
    ++skipping;
}

PicturesSkipped::~PicturesSkipped() {
    --skipping;
}

void ForgetAssetTextures() {
    Cache().clear();
}

engine::ui::Sprite LoadSprite(const std::string& name) {
    // Names come from scene files too: one that makes no asset path ("../x") names no sprite.
    const auto exists = [](const std::string& path) {
        try {
            return engine::Assets::Exists(path);
        } catch (const engine::AssetError&) {
            return false;
        }
    };
    // The interface sprites' larger picture, so that they stay crisp on big buttons.
    std::string path = SpriteNames::AssetPath(name, 2);
    if (!exists(path)) path = SpriteNames::AssetPath(name, 1);
    if (!exists(path)) path = name + ".png";
    if (!exists(path)) return {};
    auto texture = LoadAssetTexture(path);
    if (!texture) return {};
    engine::ui::Sprite sprite(texture, name);
    sprite.filter = engine::ui::Filter::Nearest;
    return sprite;
}

std::shared_ptr<const engine::Image> LoadAssetTexture(const std::string& assetPath) {
    if (skipping > 0) return Blank();
    auto& cache = Cache();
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
