/*
 * Opens a model file once to check its size and detect its compression from the first byte, then
 * opens it anew for each walk. No read position carries over, so a walk can be repeated.
 */
#include "import/ModelBytes.h"

#include "formats/Errors.h"
#include "formats/InputFile.h"

namespace importing {

ModelBytes::ModelBytes(const std::filesystem::path& file, size_t maxSize) : file_(file) {
    formats::InputFile opened(file);
    if (opened.Size() > maxSize)
        throw formats::IOError("\"" + file.string() + "\" is larger than " + std::to_string(maxSize) +
                               " bytes");
    uint8_t first = 0;
    // An empty file gives no byte to judge by and keeps the default, None.
    if (opened.Read(&first, 1) == 1) compression_ = formats::DetectCompression(first);
}

void ModelBytes::WalkFile(bool compressed, size_t maxInflated,
                          const std::function<void(formats::nbt::ByteSource&)>& walk) const {
    formats::InputFile file(file_);
    formats::nbt::InflatingSource source(file, compressed ? compression_ : formats::Compression::None,
                                         maxInflated);
    walk(source);
}

}  // namespace importing
