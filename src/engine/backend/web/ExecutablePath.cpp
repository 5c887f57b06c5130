// The browser build's "executable": under node the command line's script, whose folder holds the assets
// as the desktop executable's does; a page has none (it names its folders itself).
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/ExecutablePath.h"

namespace engine::backend {
namespace {

EM_JS(char*, ScriptPath, (), {
    const path = typeof process !=
        = "undefined" && process.argv && process.argv[1] ? require("path").resolve(process.argv[1]) : "";
    const size = lengthBytesUTF8(path) + 1;
    const text = _malloc(size);
    stringToUTF8(path, text, size);
    return text;
});

}  // namespace

std::filesystem::path ExecutablePath() {
    const std::unique_ptr<char, decltype(&std::free)> path(ScriptPath(), &std::free);
    return path ? std::filesystem::path(path.get()) : std::filesystem::path();
}

}  // namespace engine::backend
