// The in-process service driver harness.
#include "tests/comms/servicedriver.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace lltest {

namespace {

// What the service sends in this test: converse sets it, and the responder may append to it while
// the driver is still reading.
std::string service;
std::size_t served = 0;

int Read(char* buffer, int count, int) {
    // A short tail is used up although the answer is 0: with 3 bytes left and a count of 5, those
    // 3 go into the buffer, 0 comes back, and the next call starts after them.
    int n = 0;
    while (n < count && served < service.size()) buffer[n++] = service[served++];
    return n == count ? n : 0;  // the script's end reads as a time-out
}

int Write(int, const char* bytes, int count) {
    const std::string text(bytes, static_cast<std::size_t>(count));
    ServiceDriverTest::written += text;
    // The responder gets the script itself, not a copy, so bytes it appends here are there for the
    // driver's next Read. The write is already in written by then.
    if (ServiceDriverTest::responder) ServiceDriverTest::responder(text, service);
    return count;
}

std::string TextOf(void* data) { return data ? static_cast<const char*>(data) : ""; }

int Host(int message, void* data) {
    RecordingHost& h = ServiceDriverTest::host;
    switch (message) {
    case HM_DATA:
        h.records.push_back(*static_cast<const ServiceRecord*>(data));
        // The record is stored before it is counted, so a refused one still shows up in records.
        // With refuseRecord 3 the third record is answered 0 and the fourth 1 again; the default 0
        // matches no record, as the size is at least 1 here.
        return static_cast<int>(h.records.size()) == h.refuseRecord ? 0 : 1;
    case HM_HEADLINE:
        h.headlines.push_back(*static_cast<const HeadlineRecord*>(data));
        return 1;
    case HM_ARTICLE_STORED:
        h.articles.push_back(*static_cast<const ArticleRecord*>(data));
        return 1;
    case HM_TERMINAL_TEXT:
        h.terminal += TextOf(data);
        return 1;
    case HM_AMOUNT_TOTAL:
        h.amountTotals.push_back(*static_cast<const float*>(data));
        return 1;
    case HM_TEXT:
    case HM_PROBLEM_TEXT:
    case HM_MESSAGE:
    case HM_MARKED_TEXT:
        h.messages.push_back({message, TextOf(data)});
        return 1;
    case HM_REWIND_REQUESTS:
        // Without its cursor a list starts again at its first record, because the lookup further
        // down creates a missing cursor as 0.
        h.cursors.clear();
        break;
    case HM_FIELD_SELECTION:
        h.messages.push_back({message, {}});
        if (h.fields) *static_cast<FieldSelection*>(data) = h.selection;
        return h.fields;
    case HM_SYMBOL_LOOKUP: {
        auto& lookup = *static_cast<SymbolLookup*>(data);
        // The driver's own structure carries the question in and the answer out, so the symbol has
        // to be used before the answer overwrites it.
        const auto known = h.lookups.find(std::string(lookup.symbol()));
        h.messages.push_back({message, std::string(lookup.symbol())});
        if (known == h.lookups.end()) return 0;
        lookup = known->second;
        return 1;
    }
    default:
        break;
    }
    // Noted before the list is looked at, so the request that finds the list used up counts too: a
    // driver that reads a list of two records to its end gets 1, 1, 0, and count gives 3.
    h.messages.push_back({message, {}});
    const auto list = h.lists.find(message);
    if (list == h.lists.end()) return 0;
    std::size_t& at = h.cursors[message];
    if (at >= list->second.size()) return 0;
    *static_cast<RequestRecord*>(data) = list->second[at++];
    return 1;
}

}  // namespace

// Static because the driver gets plain function pointers, which carry no test object; the
// constructor therefore resets all three for the next test.
RecordingHost ServiceDriverTest::host;
std::string ServiceDriverTest::written;
std::function<void(const std::string&, std::string&)> ServiceDriverTest::responder;

std::vector<std::string> RecordingHost::texts(int message) const {
    std::vector<std::string> out;
    for (const HostMessage& m : messages)
        if (m.message == message) out.push_back(m.text);
    return out;
}

int RecordingHost::count(int message) const {
    int n = 0;
    for (const HostMessage& m : messages) n += m.message == message;
    return n;
}

std::string PricesText(const ServiceRecord& r) {
    char text[160];
    std::snprintf(text, sizeof text, "%d %s %s %.9g %.9g %.9g %.9g %d,%d,%d", r.kind(), std::string(r.symbol()).c_str(),
                  std::string(r.date()).c_str(), r.price(0), r.price(1), r.price(2), r.price(3), r.count(0), r.count(1),
                  r.count(2));
    return text;
}

RequestRecord Request(const std::string& symbol, char kind, const std::string& start, const std::string& end,
                      uint32_t flags, const std::string& second) {
    RequestRecord r;
    r.clear();
    r.setSymbol(symbol);
    r.setKind(kind);
    r.setStart(start);
    r.setEnd(end);
    r.setFlags(flags);
    r.setSecond(second);
    return r;
}

ServiceDriverTest::ServiceDriverTest(const char* name) {
    const std::string path = std::string(std::getenv("LL_BIN_DIR")) + "/lib" + name + ".so";
    driver.module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (driver.module) {
        driver.setServiceIO = reinterpret_cast<SrvcSetServiceIOProc>(dlsym(driver.module, LL_NAME_SrvcSetServiceIO));
        driver.startTranslation =
            reinterpret_cast<SrvcStartTranslationProc>(dlsym(driver.module, LL_NAME_SrvcStartTranslation));
        driver.translateSymbol =
            reinterpret_cast<SrvcTranslateSymbolProc>(dlsym(driver.module, LL_NAME_SrvcTranslateSymbol));
        driver.checkEntitlementFor =
            reinterpret_cast<SrvcCheckEntitlementForProc>(dlsym(driver.module, LL_NAME_SrvcCheckEntitlementFor));
        driver.setup = reinterpret_cast<SrvcSetupProc>(dlsym(driver.module, LL_NAME_SrvcSetup));
    }
    // The statics outlive a test, so what the previous one left is dropped here.
    host = RecordingHost();
    written.clear();
    responder = nullptr;
    writeFile(homeFile("tov32.ini"), "[Security]\r\nScrambleKey=QWPMZRTUV\r\n");
    oldDir_ = std::filesystem::current_path().string();
    std::filesystem::current_path(home());
    SetLocalNow(1999, 1, 15);
}

ServiceDriverTest::~ServiceDriverTest() {
    // This body runs before the base class's destructor, so the process has left the home folder
    // by then.
    std::filesystem::current_path(oldDir_);
    if (driver.module) dlclose(driver.module);
}

void ServiceDriverTest::converse(const std::string& bytes) {
    // Neither written nor the host's records are cleared here: a second conversation in one test
    // adds to those of the first.
    service = bytes;
    served = 0;
    driver.setServiceIO(Read, Write);
    driver.startTranslation(Host);
}

std::string ServiceDriverTest::translate(const std::string& symbol, const std::string& exchange, char type,
                                         char classLetter, uint8_t flags, int* result) {
    SymbolDescription d;
    d.clear();
    d.setSymbol(symbol);
    d.setExchange(exchange);
    d.setType(type);
    d.setClassLetter(classLetter);
    d.setFlags(flags);
    char out[64] = {};
    const int r = driver.translateSymbol(out, reinterpret_cast<const char*>(d.bytes));
    if (result) *result = r;
    return out;
}

}  // namespace lltest
