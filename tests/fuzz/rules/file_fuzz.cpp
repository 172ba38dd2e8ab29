// Rule files of any bytes (a scrambling key is set), compiled and run.
#include "platform/profile/profile.h"
#include "rules/rtt.h"
#include "tests/fuzz/rules/runall.h"
#include "tests/fuzz/support/fuzzhome.h"
#include "tests/support/fakewindow.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lltest::PrepareRuleFuzz();
    // Comes after PrepareRuleFuzz, which puts the home's tov32.ini in place and could otherwise
    // overwrite the key.
    WritePrivateProfileString("Security", "ScrambleKey", "QWPMZRTUV", "tov32.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = lltest::FuzzHome() + "fuzz.rwk";
    // Each input replaces the same file, so nothing of a longer earlier input is left behind its
    // end.
    lltest::WriteFuzzFile(path, data, size);
    lltest::FakeWindow window;
    RTTCompileRTTFile(window.handle(), path.data());
    lltest::RunEveryRule();
    return 0;
}
