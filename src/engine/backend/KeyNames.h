#pragma once
// Key names as Input reports them ("a", "5", "escape", "left ctrl", ...), shared by the window backend
// and the scripted-input runner so that both speak the same names.
#include <string>
#include <string_view>

namespace engine::backend {

// Whether Input can ever report a key of this name.
bool IsKeyName(std::string_view name);
// The name of an SDL key code; empty for keys the engine does not name.
std::string KeyNameFromSdl(int sdlKeycode);

}  // namespace engine::backend
