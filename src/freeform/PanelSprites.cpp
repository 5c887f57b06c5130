/*
 * Resolves a sprite name through a replaceable source, falling back to packaged images when none
 * is set. Packaged results, good or bad, are remembered by name, while a supplied source is called
 * on every Load.
 */
#include "freeform/PanelSprites.h"

#include <map>
#include <memory>
#include <set>

#include "engine/Assets.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"

namespace PanelSprites {
namespace {

engine::ui::Sprite FromPackage(const std::string& name) {
    // Decoded once per run: the panels share their faces.
    static std::map<std::string, engine::ui::Sprite> loaded;
    // Failed names are kept apart so that a later request neither reads the file nor logs again.
    static std::set<std::string> missing;
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
    engine::ui::Sprite sprite;
    sprite.name = name;
    if (missing.contains(name)) return sprite;
    const std::string path = "Resources/" + name + ".png";
    try {
        const std::vector<uint8_t> bytes = engine::Assets::Read(path);
        sprite.texture = std::make_shared<const engine::Image>(engine::ImageCodec::DecodePng(bytes));
    } catch (const std::exception& error) {
        // Read and decode failures both end here, and the caller gets a sprite with a name but no
        // texture.
        engine::Log::Warning("Panel sprite \"" + name + "\" not available: " + error.what());
        missing.insert(name);
        return sprite;
    }
    loaded.emplace(name, sprite);
    return sprite;
}

Source& Current() {
    static Source source;
    return source;
}

}  // namespace

Source SetSource(Source source) {
    Source previous = std::move(Current());
    // Assigned straight after the move, since a moved-from function has no specified content.
    Current() = std::move(source);
    return previous;
}

engine::ui::Sprite Load(const std::string& name) {
    const Source& source = Current();
    // An empty function would throw if called, so it is tested first.
    return source ? source(name) : FromPackage(name);
}

}  // namespace PanelSprites
