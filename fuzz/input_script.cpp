// libFuzzer target for the input script parser (--script FILE): any text must either be refused with a
// ScriptError naming a line of it, or give steps whose numbers are all usable.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/InputScript.h"

namespace {
bool Finite(engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    using Kind = engine::InputScript::Step::Kind;
    try {
        const engine::InputScript script = engine::InputScript::Parse(text);
        for (const engine::InputScript::Step& step : script.steps()) {
            if (step.line < 1 || step.line > lines || step.frames < 0) std::abort();
            if ((step.kind == Kind::Touch || step.kind == Kind::Mouse) && !Finite(step.position))
                std::abort();
            if (step.kind == Kind::Wheel && !std::isfinite(step.wheel)) std::abort();
            if (step.kind == Kind::Key && step.keys.empty()) std::abort();
            if ((step.kind == Kind::Text || step.kind == Kind::Click || step.kind == Kind::Screenshot) &&
                step.text.empty())
                std::abort();
        }
    } catch (const engine::ScriptError& error) {
        if (error.line() < 1 || error.line() > lines) std::abort();
    }
    return 0;
}
