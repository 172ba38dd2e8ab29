// The entries both service drivers share.
#include "comms/service/entries.h"

#include "comms/service/serviceline.h"
#include "comms/service/setup.h"

namespace {
bool entitled = false;
}

ServiceLine& TheServiceLine() {
    static ServiceLine line;
    return line;
}

// A new read function comes without a read-ahead until the library offers its own.
int SrvcSetServiceIO(ServiceReadFunction read, ServiceWriteFunction write) {
    TheServiceLine() = {read, write};
    return 1;
}

int SrvcSetReadAhead(ServiceReadAhead* ahead) {
    TheServiceLine().ahead = ahead;
    return 1;
}

int SrvcCheckEntitlementFor(int code) {
    if ((code & 0xFF) == 255) entitled = true;
    return entitled ? 1 : 0;
}

int SrvcSetup(HWND owner, CryptoFunction scramble) {
    return RunServiceSetup(owner, scramble, kServiceDriverName.section, kServiceDriverName.caption);
}
