// One libFuzzer program per entry; INKDUEL_FUZZ_ENTRY names it (fuzz::Csv, ...).
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    INKDUEL_FUZZ_ENTRY(data, size);
    return 0;
}
