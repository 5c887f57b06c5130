#pragma once
// The platform log. Info lines are diagnostics (the log's debug level): shown only when verbose. Warnings
// and errors are for whoever runs the program and always shown. Tests can capture every line.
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
// Returns the previous sink. A sink receives every line, whatever the verbosity, one at a time (work
// threads log too); it must not log itself.
using Sink = std::function<void(Level, std::string_view)>;
Sink SetSink(Sink sink);

// Shows Info lines on the default sink (--verbose).
void SetVerbose(bool verbose);
bool Verbose();

// Silences the default sink (the command line keeps its standard error for user-facing lines).
void SetQuiet(bool quiet);
bool Quiet();

}  // namespace engine::Log
