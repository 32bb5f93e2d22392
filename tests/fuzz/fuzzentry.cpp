// The libFuzzer entry point of one reader; the build names the reader in GRAVLIN_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzreaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gravlin::fuzzing::runfuzztarget(GRAVLIN_FUZZ_TARGET, data, size);
}
