#include "import/ModelBytes.h"

#include <algorithm>

#include "formats/Compression.h"
#include "formats/Errors.h"
#include "formats/Files.h"
#include "formats/InputFile.h"

namespace importing {

namespace {

// The file's first `size` bytes, read as the stream reader asks for them.
class FileSource final : public formats::nbt::ByteSource {
  public:
    FileSource(const std::filesystem::path& path, uint64_t size) : file_(path), left_(size) {}
    size_t Read(uint8_t* out, size_t size) override {
        const size_t got = file_.Read(out, static_cast<size_t>(std::min<uint64_t>(size, left_)));
        left_ -= got;
        return got;
    }
    size_t MostRemaining() const override { return static_cast<size_t>(left_); }

  private:
    formats::InputFile file_;
    uint64_t left_;
};

}  // namespace

ModelBytes::ModelBytes(const std::filesystem::path& file, size_t maxSize) {
    formats::InputFile opened(file);
    uint8_t first = 0;
    const bool empty = opened.Read(&first, 1) == 0;
    if (!empty && formats::DetectCompression(first) != formats::Compression::None) {
        held_ = formats::ReadFile(file, maxSize);
        bytes_ = held_;
        return;
    }
    if (opened.Size() > maxSize)
        throw formats::IOError("\"" + file.string() + "\" is larger than " + std::to_string(maxSize) +
                               " bytes");
    if (empty) return;  // no bytes: nothing to stream
    file_ = file;
    fileSize_ = opened.Size();
}

std::unique_ptr<formats::nbt::ByteSource> ModelBytes::Open() const {
    return std::make_unique<FileSource>(file_, fileSize_);
}

}  // namespace importing
