/*
 * Translates SDL key codes into the engine's key names and tests whether a name is one of them.
 * Letters, digits, function keys and keypad digits follow rules written out in both functions,
 * which must be changed together; the remaining keys come from kNamed, which both search.
 */
#include "engine/backend/KeyNames.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace engine::backend {
namespace {

// Keys other than letters, digits and function keys.
constexpr std::array<std::pair<SDL_Keycode, std::string_view>, 34> kNamed = {{
    {SDLK_ESCAPE, "escape"},
    {SDLK_RETURN, "return"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_TAB, "tab"},
    {SDLK_SPACE, "space"},
    {SDLK_DELETE, "delete"},
    {SDLK_INSERT, "insert"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "page up"},
    {SDLK_PAGEDOWN, "page down"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_LCTRL, "left ctrl"},
    {SDLK_RCTRL, "right ctrl"},
    {SDLK_LSHIFT, "left shift"},
    {SDLK_RSHIFT, "right shift"},
    {SDLK_LALT, "left alt"},
    {SDLK_RALT, "right alt"},
    {SDLK_LGUI, "left cmd"},
    {SDLK_RGUI, "right cmd"},
    {SDLK_MINUS, "-"},
    {SDLK_EQUALS, "="},
    {SDLK_COMMA, ","},
    {SDLK_PERIOD, "."},
    {SDLK_SLASH, "/"},
    {SDLK_SEMICOLON, ";"},
    {SDLK_QUOTE, "'"},
    {SDLK_LEFTBRACKET, "["},
    {SDLK_RIGHTBRACKET, "]"},
    {SDLK_BACKSLASH, "\\"},
    {SDLK_KP_ENTER, "enter"},
}};

}  // namespace

bool IsKeyName(std::string_view name) {
    // Names are lower case: "a" passes and "A" does not.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return true;
    for (int n = 1; n <= 12; ++n)
        if (name == "f" + std::to_string(n)) return true;
    // Keypad digits are written in brackets, as in "[7]", to differ from the main row's "7".
    if (name.size() == 3 && name[0] == '[' && name[2] == ']' && name[1] >= '0' && name[1] <= '9') return true;
    for (const auto& [code, named] : kNamed)
        if (named == name) return true;
    return false;
}

std::string KeyNameFromSdl(int sdlKeycode) {
    const auto code = static_cast<SDL_Keycode>(sdlKeycode);
    // SDL's codes for these keys are their ASCII characters, so the code itself is the name.
    if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))
        return std::string(1, static_cast<char>(code));
    // The codes run in sequence: SDLK_F5 is SDLK_F1 + 4 and gives "f5".
    if (code >= SDLK_F1 && code <= SDLK_F12) return "f" + std::to_string(code - SDLK_F1 + 1);
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return "[" + std::to_string(code - SDLK_KP_1 + 1) + "]";
    // SDL places keypad 0 after keypad 9, outside the range above.
    if (code == SDLK_KP_0) return "[0]";
    for (const auto& [sdl, named] : kNamed)
        if (sdl == code) return std::string(named);
    return {};
}

}  // namespace engine::backend
