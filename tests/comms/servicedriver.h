// A service driver under test in this process: loaded from the build, its
// line a script of the service's bytes (with a responder that may add bytes
// as the driver writes), its host a recorder that answers the request lists
// the test sets up.
#pragma once

#include "comms/exports.h"
#include "comms/records.h"
#include "tests/support/testhome.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lltest {

struct ServiceDriver {
    void* module = nullptr;
    SrvcSetServiceIOProc setServiceIO = nullptr;
    SrvcStartTranslationProc startTranslation = nullptr;
    SrvcTranslateSymbolProc translateSymbol = nullptr;
    SrvcCheckEntitlementForProc checkEntitlementFor = nullptr;
    SrvcSetupProc setup = nullptr;
};

struct HostMessage {
    int message;
    std::string text;
};

// What the host stand-in of these tests holds and has been given.
struct RecordingHost {
    std::map<int, std::vector<RequestRecord>> lists;
    std::map<int, std::size_t> cursors;
    bool fields = false;
    FieldSelection selection{};
    std::map<std::string, SymbolLookup> lookups;  // "*" symbols the host knows
    int refuseRecord = 0;                         // the n-th HM_DATA answered 0

    std::vector<ServiceRecord> records;
    std::vector<HeadlineRecord> headlines;
    std::vector<ArticleRecord> articles;
    std::vector<HostMessage> messages;  // every message but the data, with its text where it has one
    std::vector<float> amountTotals;
    std::string terminal;  // the texts of HM_TERMINAL_TEXT

    void add(int message, const RequestRecord& r) { lists[message].push_back(r); }
    std::vector<std::string> texts(int message) const;
    int count(int message) const;
};

// A request record from its fields.
RequestRecord Request(const std::string& symbol, char kind, const std::string& start, const std::string& end,
                      uint32_t flags = 0, const std::string& second = {});

// A price record as "kind symbol date open high low close count,count,count",
// the prices exactly ("%.9g").
std::string PricesText(const ServiceRecord& r);

class ServiceDriverTest : public SuiteHomeTest {
public:
    explicit ServiceDriverTest(const char* driver);
    ~ServiceDriverTest() override;

    // Runs the conversation over the bytes given (and those the responder adds).
    void converse(const std::string& service);
    // The responder sees each write the driver makes and may append bytes to
    // what the service sends.
    static std::function<void(const std::string& written, std::string& service)> responder;

    std::string translate(const std::string& symbol, const std::string& exchange, char type, char classLetter,
                          uint8_t flags, int* result = nullptr);

    static RecordingHost host;
    static std::string written;  // every byte the driver wrote

protected:
    ServiceDriver driver;

private:
    std::string oldDir_;
};

}  // namespace lltest
