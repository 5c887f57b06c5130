#pragma once
// Whole-file writes that never leave a half-written file under the destination's name: the bytes go to
// a temporary sibling, are synced, and the sibling is renamed over the destination. The engine's own
// files (screenshots, pictures, the settings store) go through here.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

namespace engine {

// A write that failed; the message names the file and the reason. The destination is as it was.
class FileWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void WriteFileAtomically(const std::filesystem::path& destination, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::filesystem::path& destination, std::string_view text);

}  // namespace engine
