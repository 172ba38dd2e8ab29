// The test service driver: the four entries the library binds, with the
// conversation left to the test; it translates a symbol as its own text
// with "!" before it, and is entitled to whatever was asked for.
#include "tests/comms/drivers/testservice.h"

#include <cstring>

namespace {

lltest::TestConversation conversation = nullptr;
ServiceReadFunction read = nullptr;
ServiceWriteFunction write = nullptr;

}  // namespace

void TestServiceSetConversation(lltest::TestConversation c) { conversation = c; }

extern "C" {

int SrvcSetServiceIO(ServiceReadFunction r, ServiceWriteFunction w) __asm__(LL_NAME_SrvcSetServiceIO);
int SrvcStartTranslation(CommMessageCallback filter) __asm__(LL_NAME_SrvcStartTranslation);
int SrvcTranslateSymbol(char* out, const char* description) __asm__(LL_NAME_SrvcTranslateSymbol);
int SrvcCheckEntitlementFor(int code) __asm__(LL_NAME_SrvcCheckEntitlementFor);

int SrvcSetServiceIO(ServiceReadFunction r, ServiceWriteFunction w) {
    read = r;
    write = w;
    return 1;
}

int SrvcStartTranslation(CommMessageCallback filter) {
    if (conversation) conversation(filter, read, write);
    return 1;
}

int SrvcTranslateSymbol(char* out, const char* description) {
    out[0] = '!';
    std::strcpy(out + 1, description);
    return 1;
}

int SrvcCheckEntitlementFor(int code) { return code; }

}
