#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine::Log {
namespace {
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
bool& QuietFlag() {
    static bool quiet = false;
    return quiet;
}
// Work threads log too (an export or import running beside the frames): one entry at a time.
std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}
bool& VerboseFlag() {
    static bool verbose = false;
    return verbose;
}
}  // namespace

void Write(Level level, std::string_view message) {
    const std::lock_guard lock(WriteMutex());
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (QuietFlag() || (level == Level::Info && !VerboseFlag())) return;
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // One entry, one line: line breaks inside a message become spaces.
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

Sink SetSink(Sink sink) {
    const std::lock_guard lock(WriteMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void SetVerbose(bool verbose) {
    VerboseFlag() = verbose;
}
bool Verbose() {
    return VerboseFlag();
}

void SetQuiet(bool quiet) {
    QuietFlag() = quiet;
}
bool Quiet() {
    return QuietFlag();
}

}  // namespace engine::Log
