// The benchmarks' service driver: it only keeps the line functions the
// library hands it, so a benchmark reads through ServiceRead exactly as a
// real driver does (dlsym "BenchServiceRead").
#include "comms/exports.h"
#include "platform/base/export.h"

namespace {

ServiceReadFunction read = nullptr;

}  // namespace

extern "C" {

ServiceReadFunction BenchServiceRead() { return read; }

LL_EXPORT int SrvcSetServiceIO(ServiceReadFunction r, ServiceWriteFunction) __asm__(LL_NAME_SrvcSetServiceIO);
LL_EXPORT int SrvcStartTranslation(CommMessageCallback) __asm__(LL_NAME_SrvcStartTranslation);
LL_EXPORT int SrvcTranslateSymbol(char*, const char*) __asm__(LL_NAME_SrvcTranslateSymbol);
LL_EXPORT int SrvcCheckEntitlementFor(int) __asm__(LL_NAME_SrvcCheckEntitlementFor);

int SrvcSetServiceIO(ServiceReadFunction r, ServiceWriteFunction) {
    read = r;
    return 1;
}
int SrvcStartTranslation(CommMessageCallback) { return 1; }
int SrvcTranslateSymbol(char*, const char*) { return 0; }
int SrvcCheckEntitlementFor(int) { return 0; }
}
