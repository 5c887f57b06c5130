/*
 * Gives tests scratch folders, shell commands and hand-built bytes. A folder lives as long as its
 * object and is deleted with it, so files and commands that use it must finish first. The
 * builder's calls append to one buffer in a fixed byte order and return the builder, so that calls
 * can be chained.
 */
#include "TestSupport.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace formats::test {

TempFolder::TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("cubeharbor-formats-" + std::to_string(random()) + std::to_string(attempt));
        // False means that the name is already taken, so the loop tries another; other errors
        // throw from this overload.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::List() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    std::FILE* pipe = popen(command.c_str(), "r");
    // A pipe that cannot be opened leaves the exit code at -1 and the output empty.
    if (!pipe) return result;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
    // The output is read to its end first, so the command cannot stay blocked on a full pipe while
    // this waits for it.
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ShellQuote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so the quote closes, an escaped one follows
        // and a new quote opens: it's becomes 'it'\''s'.
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes& Bytes::U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

Bytes& Bytes::Number(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        // 0x0102 in two bytes: big-endian shifts by 8 then 0, giving 01 02; little-endian by 0
        // then 8, giving 02 01.
        int shift = big_ ? (size - 1 - i) * 8 : i * 8;
        bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }
    return *this;
}

Bytes& Bytes::Str(std::string_view raw) {
    I16(static_cast<int16_t>(raw.size()));
    return Raw(raw);
}

Bytes& Bytes::Raw(std::string_view raw) {
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
}

}  // namespace formats::test
