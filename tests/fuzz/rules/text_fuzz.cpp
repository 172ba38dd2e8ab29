// Rule text of any bytes: compiled with the diagnostics going to a window,
// then everything compiled is run (runall.h).
#include "rules/rtt.h"
#include "tests/fuzz/rules/runall.h"
#include "tests/support/fakewindow.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lltest::PrepareRuleFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    lltest::FakeWindow window;
    RTTCompile(window.handle(), text.data());
    lltest::RunEveryRule();
    return 0;
}
