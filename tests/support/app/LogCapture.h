#pragma once
// Collects the log lines written while it lives, for tests that check what was logged.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace app::test {

class LogCapture {
  public:
    LogCapture()
        : previous_(engine::Log::SetSink(
              [this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); })) {}
    ~LogCapture() { engine::Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a line holds `part`.
    bool Has(std::string_view part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Every line, for failure messages.
    std::string All() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }

    std::vector<std::string> lines;

  private:
    engine::Log::Sink previous_;
};

}  // namespace app::test
