#pragma once
// A large text part of a package (the 3MF's model, the textured OBJ) written into a scratch file through
// a buffer, so that neither the text nor the package is ever held whole in memory.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "export/mesh/NumberText.h"
#include "formats/Errors.h"

namespace ExporterImporter {

class ScratchText {
  public:
    explicit ScratchText(const std::filesystem::path& path)
        : file_(std::fopen(path.c_str(), "wb")), path_(path) {
        if (!file_) throw formats::IOError("cannot create " + path.string());
        buffer_.reserve(kFlushAt + 4096);
    }
    ~ScratchText() {
        if (file_) std::fclose(file_);
    }
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    void Put(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kFlushAt) Flush();
    }
    // The shortest text that reads back as the same float.
    void PutExact(float value) {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, value + 0.0f);
        buffer_.append(text, static_cast<size_t>(result.ptr - text));
    }
    // The mesh exports' number text (up to 7 significant digits; see NumberText.h).
    void Put(float value) {
        char text[kMaxNumberText];
        buffer_.append(text, static_cast<size_t>(FormatNumberTo(text, value) - text));
    }
    void Put(uint32_t value) {
        char text[24];
        buffer_.append(text, static_cast<size_t>(FormatIntegerTo(text, value) - text));
    }
    // Flushes and closes; throws formats::IOError when the file could not be written.
    void Close() {
        Flush();
        const bool failed = std::fclose(file_) != 0;
        file_ = nullptr;
        if (failed) throw formats::IOError("cannot write " + path_.string());
    }

  private:
    static constexpr size_t kFlushAt = 1 << 20;
    void Flush() {
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
            throw formats::IOError("cannot write " + path_.string());
        buffer_.clear();
    }
    std::FILE* file_;
    std::filesystem::path path_;
    std::string buffer_;
};

}  // namespace ExporterImporter
