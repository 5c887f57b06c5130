#pragma once
// Shared helpers of the formats tests: a scratch folder, running a command, and hand-built NBT bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace formats::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end of the test.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    // Names of everything directly inside, sorted.
    std::vector<std::string> List() const;

  private:
    std::filesystem::path path_;
};

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output only
};
// Runs a shell command and collects its standard output.
CommandResult RunCommand(const std::string& command);
// The argument quoted for the shell.
std::string ShellQuote(std::string_view text);

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

// Builds NBT bytes by hand, in either byte order, for inputs our writer would never produce.
class Bytes {
  public:
    explicit Bytes(bool bigEndian = true) : big_(bigEndian) {}
    Bytes& U8(uint8_t value);
    Bytes& I16(int16_t value) { return Number(static_cast<uint16_t>(value), 2); }
    Bytes& I32(int32_t value) { return Number(static_cast<uint32_t>(value), 4); }
    Bytes& I64(int64_t value) { return Number(static_cast<uint64_t>(value), 8); }
    // A u16 length and then the raw bytes.
    Bytes& Str(std::string_view raw);
    // Type id and name.
    Bytes& Named(uint8_t type, std::string_view name) { return U8(type).Str(name); }
    Bytes& Raw(std::string_view raw);
    const std::vector<uint8_t>& Get() const { return bytes_; }
    operator const std::vector<uint8_t>&() const { return bytes_; }

  private:
    Bytes& Number(uint64_t value, int size);
    bool big_;
    std::vector<uint8_t> bytes_;
};

}  // namespace formats::test
