// libFuzzer target for the Java structure file (.nbt) reader of model imports.
#include "ModelReaderCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::CheckModelReader(importing::ReadStructureNbt, data, size);
}
