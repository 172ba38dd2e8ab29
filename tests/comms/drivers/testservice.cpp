// The test service driver: the four entries the library binds, with the
// conversation left to the test; it translates a symbol as its own text
// with "!" before it, and is entitled to whatever was asked for. Without a
// conversation of the test's (in another process, such as the host
// stand-in's) it reads lines from the service: "REC symbol date close"
// becomes a daily-price record, "END" ends, any other line is a text.
#include "tests/comms/drivers/testservice.h"

#include "comms/records.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

lltest::TestConversation conversation = nullptr;
ServiceReadFunction read = nullptr;
ServiceWriteFunction write = nullptr;

void ReadRecords(CommMessageCallback filter) {
    std::string line;
    for (char c; read(&c, 1, -1) == 1;) {
        if (c == '\n') continue;
        if (c != '\r') {
            line += c;
            continue;
        }
        if (line == "END") return;
        std::istringstream words(line);
        std::string tag, symbol, date, close;
        if (words >> tag >> symbol >> date >> close && tag == "REC") {
            ServiceRecord r;
            r.clear();
            r.setSymbol(symbol);
            r.setDate(date);
            r.setKind(ServiceRecord::kPrices);
            for (int i = 0; i < 4; ++i) r.setPrice(i, std::strtof(close.c_str(), nullptr));
            if (!filter(HM_DATA, &r)) return;
        } else if (!line.empty()) {
            filter(HM_TEXT, line.data());
        }
        line.clear();
    }
    filter(HM_BROKEN_OFF, nullptr);
}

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
    if (conversation)
        conversation(filter, read, write);
    else
        ReadRecords(filter);
    return 1;
}

int SrvcTranslateSymbol(char* out, const char* description) {
    out[0] = '!';
    std::strcpy(out + 1, description);
    return 1;
}

int SrvcCheckEntitlementFor(int code) { return code; }

}
