/*
 * Runs one conversation between a translation driver and a made-up service and host.
 * FuzzConversation takes the first input byte as the choices of the host and serves the rest as
 * the service's bytes through Read, while Host answers the driver's messages and aborts when a
 * checked text has no closing zero. The state lies in globals that are set up at each call, so
 * conversations cannot overlap.
 */
#include "tests/fuzz/comms/drivers.h"

#include "comms/records.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

const uint8_t* input = nullptr;
std::size_t left = 0;
// Bits 0 and 1 choose the field selection, bit 2 the second text, bits 3 and 4 the kind, the rest
// the flags: 0x2A gives 'G', IBM, 'O' and 1.
uint8_t choice = 0;
std::map<int, int> asked;

// An input of odd size comes with a read-ahead, as the library gives one:
// the driver takes the bytes it holds itself, a window of 1 to 61 bytes that
// moves on at each read call, so runs end at every place.
const uint8_t* begin = nullptr;
bool withAhead = false;
ServiceReadAhead ahead;

int Read(char* buffer, int count, int) {
    if (withAhead) {  // what the driver took is gone
        // Must precede the length check, or bytes the driver took from the window would be served
        // twice.
        left -= static_cast<std::size_t>(begin + ahead.at - input);
        input = begin + ahead.at;
    }
    if (left < static_cast<std::size_t>(count)) return 0;  // the end reads as a time-out
    std::memcpy(buffer, input, static_cast<std::size_t>(count));
    input += count;
    left -= static_cast<std::size_t>(count);
    if (withAhead) {
        ahead.at = static_cast<int>(input - begin);
        // quick ends the window: at 10 it is 1 + 70 % 61 = 10 bytes long, so quick is 20, or less
        // when fewer bytes are left.
        ahead.quick = ahead.at + static_cast<int>(std::min<std::size_t>(left, 1 + ahead.at * 7u % 61));
    }
    return count;
}

int Write(int, const char*, int count) { return count; }

template <std::size_t N>
void CheckTexts(const RecordBytes<N>& r, std::initializer_list<std::pair<std::size_t, std::size_t>> fields) {
    for (auto [at, width] : fields)
        if (!std::memchr(r.bytes + at, 0, width)) std::abort();
}

// Each request list gives two records, the second marked "!".
bool Give(int message, RequestRecord& r) {
    // Counted per message until a rewind clears it, so a third request ends the list.
    const int n = asked[message]++;
    if (n >= 2) return false;
    r.clear();
    r.setSymbol(n == 0 ? (message == HM_NEXT_OPTION_CHAIN_REQUEST ? "IBM" : "IBMAE") : "!SKIP");
    r.setKind(choice & 8 ? 'O' : choice & 16 ? 'L' : 'S');
    r.setStart("01/04/99");
    r.setEnd("01/15/99");
    r.setFlags(choice >> 5);
    r.setSecond(choice & 4 ? "01/15/99" : "IBM");
    if (message == HM_NEXT_CURRENT_ARTICLE_REQUEST || message == HM_NEXT_HISTORICAL_ARTICLE_REQUEST)
        r.setArticleId("12345678");
    return true;
}

int Host(int message, void* data) {
    if (IsRequestListMessage(message)) return Give(message, *static_cast<RequestRecord*>(data));
    switch (message) {
    case HM_DATA:
        CheckTexts(*static_cast<ServiceRecord*>(data), {{0, 17}, {17, 9}});
        if (static_cast<ServiceRecord*>(data)->kind() == ServiceRecord::kOptionSeries)
            CheckTexts(*static_cast<ServiceRecord*>(data), {{27, 4}, {33, 12}});
        return 1;
    case HM_HEADLINE:
        CheckTexts(*static_cast<HeadlineRecord*>(data), {{0, 17}, {17, 9}, {26, 9}, {35, 81}, {116, 16}});
        return 1;
    case HM_ARTICLE_STORED:
        CheckTexts(*static_cast<ArticleRecord*>(data), {{0, 17}, {17, 9}, {26, 9}, {35, 17}, {52, 13}});
        return 1;
    case HM_REWIND_REQUESTS:
        asked.clear();
        return 1;
    case HM_FIELD_SELECTION: {
        auto& f = *static_cast<FieldSelection*>(data);
        // Low bits of 0 refuse the selection; 3 accepts it with a source of 0.
        f.setSource((choice & 3) == 1 ? 'A' : (choice & 3) == 2 ? 'G' : 0);
        for (int i = 0; i < 40; i += 3) f.setWanted(i, true);
        return (choice & 3) != 0;
    }
    case HM_SYMBOL_LOOKUP: {
        auto& l = *static_cast<SymbolLookup*>(data);
        // Derived from the symbol's length, so an input gives the same answers each time: five
        // letters give 'Q' and 5.
        l.setKind(l.symbol().size() % 2 ? 'Q' : 'I');
        l.setItem(static_cast<int16_t>(l.symbol().size() % 8));
        return 1;
    }
    default:
        return 1;
    }
}

}  // namespace

void lltest::FuzzConversation(SrvcSetServiceIOProc setServiceIO, SrvcSetReadAheadProc setReadAhead,
                              SrvcStartTranslationProc startTranslation, const uint8_t* data, std::size_t size) {
    lltest::FuzzHome();
    if (size == 0) return;
    choice = data[0];
    begin = input = data + 1;
    left = size - 1;
    asked.clear();
    setServiceIO(Read, Write);
    withAhead = size % 2 == 1;
    if (withAhead) {
        // The window starts empty, so the first bytes have to come through Read.
        ahead = {const_cast<char*>(reinterpret_cast<const char*>(begin)), 0, 0};
        setReadAhead(&ahead);
    }
    startTranslation(Host);
}
