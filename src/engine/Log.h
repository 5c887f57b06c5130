#pragma once
// Diagnostic lines for the platform log; never shown to the user. Tests can capture them.
#include <functional>
#include <string>
#include <string_view>

namespace engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);
inline void Info(std::string_view m) {
    Write(Level::Info, m);
}
inline void Warning(std::string_view m) {
    Write(Level::Warning, m);
}
inline void Error(std::string_view m) {
    Write(Level::Error, m);
}

// By default each entry is one line on standard error (line breaks inside a message become spaces).
// Replaces where lines go (standard error by default); an empty function restores the default.
// Returns the previous sink.
using Sink = std::function<void(Level, std::string_view)>;
Sink SetSink(Sink sink);

// Silences the default sink (the command line keeps its standard error for user-facing lines).
void SetQuiet(bool quiet);

}  // namespace engine::Log
