// The start of a fuzz target that reads the data model: its home holds the
// demo database before the first input.
#include "tests/fuzz/support/fuzzhome.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lltest::OpenFuzzDatabase();
    return 0;
}
