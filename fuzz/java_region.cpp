// libFuzzer target for the Java world reader: the input is a region file (r.0.0.mca); the box of its first
// two by two chunks, the whole height of a world, is read from it. Any input must be refused with a
// FormatError or read into a model whose every cell is empty or a palette index.
#include <cstdint>
#include <cstdlib>

#include "ModelReaderCheck.h"
#include "formats/RandomAccess.h"
#include "import/world/WorldReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::CheckModelReader(
        [](std::span<const uint8_t> bytes) {
            const formats::MemoryAccess region(bytes, "r.0.0.mca");
            const importing::RegionSource source = [&](int x, int z) -> const formats::RandomAccess* {
                return x == 0 && z == 0 ? &region : nullptr;
            };
            return importing::ReadJavaRegions(source,
                                              importing::WorldBox::Between({0, -64, 0}, {31, 191, 31}));
        },
        data, size);
}
