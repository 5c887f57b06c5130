// libFuzzer target for the voxel file (.vox) reader of model imports.
#include "ModelReaderCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::CheckModelReader(importing::ReadVox, data, size);
}
