// libFuzzer target for the Bedrock structure file (.mcstructure) reader of model imports.
#include "ModelReaderCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::CheckModelReader(importing::ReadMcstructure, data, size);
}
