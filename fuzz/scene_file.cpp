// libFuzzer target for the scene files, read against the app's registry: the input is a scene file, then
// a NUL and the template file every <use> in it reads. Any input must either be refused with a
// SceneFileError naming one of the two files and a line in it, or build its objects. Components never
// wake here (a scene's components wake once it is whole, and waking is the screens' own code), so the
// run stays off the renderer, the library and the network; a refused file leaves its objects unwoken the
// same way, and the scene is destroyed either way.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/scenes/SceneRegistry.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/scenefile/SceneFile.h"

namespace {

constexpr const char* kSceneName = "Scenes/Fuzz.xml";

engine::SceneFile::Options options;
std::string_view templates;

int Lines(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The built package, for the sprites and animator controllers that fields name.
    engine::Assets::SetRoot(CUBEHARBOR_ASSET_DIR);
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    options = app::SceneFileOptions();
    options.read = [](const std::string&) { return std::string(templates); };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string_view scene = input.substr(0, nul);
    templates = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    engine::Scene built("Fuzz");
    built.HoldAwake();
    try {
        engine::SceneFile::LoadText(built, scene, kSceneName, options);
    } catch (const engine::SceneFileError& error) {
        // A <use> may name the scene's own path, so either file's length bounds the line.
        if (!error.file().starts_with("Scenes/")) std::abort();
        if (error.line() < 0 || error.line() > std::max(Lines(scene), Lines(templates))) std::abort();
    }
    return 0;
}
