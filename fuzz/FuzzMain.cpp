// The libFuzzer entry of one harness; QUARN_FUZZ_TARGET names its function in FuzzTargets.h.
#include "targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return QuarnFuzz::QUARN_FUZZ_TARGET(data, size);
}
