// libFuzzer target for pixel art from pictures (PNG and JPEG): any input must be refused with a FormatError
// or become blocks of kinds with a flat colour inside a build cube of the picture's longer side, at most the
// asked size.
#include <cstdint>
#include <cstdlib>

#include "formats/Errors.h"
#include "import/picture/PictureImport.h"
#include "model/KindColors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    importing::PictureBlocks picture;
    try {
        picture = importing::ReadPicture(std::span(data, size), {.size = 24});
    } catch (const formats::FormatError&) {
        return 0;
    }
    if (picture.buildSize < 1 || picture.buildSize > 24) std::abort();
    for (const PositionBlock& block : picture.blocks) {
        if (!HasFlatColour(block.ColorCode())) std::abort();
        const Vector3i& p = block.Position();
        if (!p.IsWithinBounds({0, 0, 0}, {picture.buildSize, picture.buildSize, picture.buildSize}))
            std::abort();
    }
    return 0;
}
