// The calls custom indicators make of the rule language, installed into the
// indicator library when this library is loaded. A captured copy is an
// RTTForeignCode record with its two names.
#include "indicators/customhook.h"
#include "platform/base/fixedtext.h"
#include "rules/rtt.h"

#include <new>
#include <string>

namespace {

struct Captured {
    RTTForeignCode foreign{};
    char names[2][64];
};

bool Compile(const char* path) {
    std::string copy = path ? path : "";
    return RTTCompileRTTFile(nullptr, copy.data()) != 0;
}

void* Capture(const char* udf1, const char* udf2) {
    auto* captured = new (std::nothrow) Captured;
    if (!captured) return nullptr;
    const char* names[2] = {udf1, udf2};
    for (int k = 0; k < 2; ++k) {
        ll::CopyText(captured->names[k], names[k]);
        captured->foreign.entry[k].name = captured->names[k];
    }
    if (!RTTCaptureCompile(&captured->foreign)) {
        delete captured;
        return nullptr;
    }
    return captured;
}

void SetReportDate(short date) { RTTRunRule(nullptr, &date); }

float RunCaptured(void* code, int which, IndicatorLibrary* library, short date) {
    if (!code) return 0;
    return RTTRunForeignUDF(&static_cast<Captured*>(code)->foreign, which, library, date);
}

void Release(void* code) {
    if (!code) return;
    auto* captured = static_cast<Captured*>(code);
    RTTReleaseForeign(&captured->foreign);
    delete captured;
}

const ll::CustomRuleLanguage kLanguage = {Compile, Capture, SetReportDate, RunCaptured, Release};

// Installed at load.
[[maybe_unused]] const bool g_installed = (ll::SetCustomRuleLanguage(&kLanguage), true);

}  // namespace
