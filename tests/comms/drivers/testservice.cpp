// The test service driver: the four entries the library binds, with the
// conversation left to the test; it translates a symbol as its own text
// with "!" before it, and is entitled to whatever was asked for. Without a
// conversation of the test's (in another process, such as the host
// stand-in's) it reads lines from the service and acts on each:
//   REC symbol date close          a daily-price record
//   HEAD code date time story text a headline; ART symbol date kind id file
//                                  a stored article
//   ASK message                    asks the host for that request (4096 ...),
//                                  REWIND rewinds the lists, FIELDS asks for
//                                  the field selection, LOOKUP symbol asks
//                                  about a symbol; each tells the host what
//                                  it got back as a text
//   END                            ends; any other line is a text.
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
ServiceReadAhead* readAhead = nullptr;

// What the host answered, as one text to it.
void Tell(CommMessageCallback filter, std::string text) { filter(HM_TEXT, text.data()); }

// One line of the service; false when the host stopped the conversation.
bool Act(CommMessageCallback filter, const std::string& line) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    std::string a, b, c, d, e;
    if (tag == "REC" && words >> a >> b >> c) {
        ServiceRecord r;
        r.clear();
        r.setSymbol(a);
        r.setDate(b);
        r.setKind(ServiceRecord::kPrices);
        for (int i = 0; i < 4; ++i) r.setPrice(i, std::strtof(c.c_str(), nullptr));
        return filter(HM_DATA, &r) != 0;
    }
    if (tag == "HEAD" && words >> a >> b >> c >> d && std::getline(words >> std::ws, e)) {
        HeadlineRecord h;
        h.clear();
        h.setCode(a);
        h.setDate(b);
        h.setTime(c);
        h.setStory(d);
        h.setHeadline(e);
        filter(HM_HEADLINE, &h);
    } else if (tag == "ART" && words >> a >> b >> c >> d >> e) {
        ArticleRecord r;
        r.clear();
        r.setSymbol(a);
        r.setDate(b);
        r.setKindText(c);
        r.setArticleId(d);
        r.setFileName(e);
        filter(HM_ARTICLE_STORED, &r);
    } else if (int message; tag == "ASK" && words >> message) {
        RequestRecord r;
        r.clear();
        if (!filter(message, &r))
            Tell(filter, "request none");
        else
            Tell(filter, "request " + std::string(r.symbol()) + " second=" + std::string(r.second()) +
                             " kind=" + (r.kind() ? std::string(1, r.kind()) : "") +
                             " flags=" + std::to_string(r.flags()) + " start=" + std::string(r.start()) +
                             " end=" + std::string(r.end()) + " item=" + std::to_string(r.item()));
    } else if (tag == "REWIND") {
        filter(HM_REWIND_REQUESTS, nullptr);
    } else if (tag == "FIELDS") {
        FieldSelection f;
        f.clear();
        const bool given = filter(HM_FIELD_SELECTION, &f) != 0;
        std::string wanted;
        for (int i = 0; i < FieldSelection::kFields; ++i)
            if (f.wanted(i)) wanted += (wanted.empty() ? "" : ",") + std::to_string(i);
        Tell(filter, given ? std::string("fields ") + f.source() + " " + wanted : "fields none");
    } else if (tag == "LOOKUP" && words >> a) {
        SymbolLookup l;
        l.clear();
        l.setSymbol(a);
        if (!filter(HM_SYMBOL_LOOKUP, &l))
            Tell(filter, "lookup none");
        else
            Tell(filter, "lookup " + std::string(l.symbol()) + " " + l.kind() + " " + std::to_string(l.item()));
    } else if (!line.empty()) {
        Tell(filter, line);
    }
    return true;
}

void ReadRecords(CommMessageCallback filter) {
    std::string line;
    for (char c; read(&c, 1, -1) == 1;) {
        if (c == '\n') continue;
        if (c != '\r') {
            line += c;
            continue;
        }
        if (line == "END" || !Act(filter, line)) return;
        line.clear();
    }
    filter(HM_BROKEN_OFF, nullptr);
}

}  // namespace

void TestServiceSetConversation(lltest::TestConversation c) { conversation = c; }

ServiceReadAhead* TestServiceReadAhead() { return readAhead; }

extern "C" {

LL_EXPORT int SrvcSetServiceIO(ServiceReadFunction r, ServiceWriteFunction w) __asm__(LL_NAME_SrvcSetServiceIO);
LL_EXPORT int SrvcSetReadAhead(ServiceReadAhead* ahead) __asm__(LL_NAME_SrvcSetReadAhead);
LL_EXPORT int SrvcStartTranslation(CommMessageCallback filter) __asm__(LL_NAME_SrvcStartTranslation);
LL_EXPORT int SrvcTranslateSymbol(char* out, const char* description) __asm__(LL_NAME_SrvcTranslateSymbol);
LL_EXPORT int SrvcCheckEntitlementFor(int code) __asm__(LL_NAME_SrvcCheckEntitlementFor);

int SrvcSetServiceIO(ServiceReadFunction r, ServiceWriteFunction w) {
    read = r;
    write = w;
    readAhead = nullptr;
    return 1;
}

int SrvcSetReadAhead(ServiceReadAhead* ahead) {
    readAhead = ahead;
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
