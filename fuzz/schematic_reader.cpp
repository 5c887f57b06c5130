// libFuzzer target for the Sponge schematic (.schem) reader of model imports.
#include "ModelReaderCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::CheckModelReader(importing::ReadSchematic, data, size);
}
