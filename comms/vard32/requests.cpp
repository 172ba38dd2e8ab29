// The request machine: each prompt after the first three "INP" runs it until
// it has sent one line. Items go onto the pending line, joined by ";"; the
// line goes out before an item that would take it past 118 characters or
// that mixes options with other items.
#include "comms/vard32/internal/conversation.h"

#include "comms/service/fieldmap.h"
#include "comms/service/tradingdays.h"

namespace ll::vard32 {

namespace {

constexpr std::size_t kLongestRequestLine = 118;
enum ItemKind { kNoItems = 0, kPlain = 1, kOption = 2 };

// The next record of a request list that is not marked "!"; false at its end.
bool NextRequest(Conversation& c, int message, RequestRecord& r) {
    for (;;) {
        r.clear();
        if (!c.tell(message, &r)) return false;
        if (r.symbol().empty() || r.symbol()[0] != '!') return true;
    }
}

void Rewind(Conversation& c) { c.tell(HM_REWIND_REQUESTS); }

// Sends the pending line; it is then empty.
void SendPending(Conversation& c) {
    c.send(c.pending + "\r");
    c.pending.clear();
    c.pendingKind = kNoItems;
}

// Appends an item; true when the pending line had to go out first, so the
// machine waits for the next prompt.
bool Append(Conversation& c, const std::string& item, ItemKind kind) {
    bool sent = false;
    if (!c.pending.empty() && (c.pending.size() + 1 + item.size() > kLongestRequestLine || c.pendingKind != kind)) {
        SendPending(c);
        sent = true;
    }
    if (!c.pending.empty()) c.pending += ';';
    c.pending += item;
    c.pendingKind = kind;
    return sent;
}

// A line of its own: the pending line goes first, and this one at the next
// prompt. True when this one went out.
bool SendOwnLine(Conversation& c, const std::string& text) {
    if (!c.pending.empty()) {
        SendPending(c);
        return false;
    }
    c.send(text + "\r");
    return true;
}

void ReportLimit(Conversation& c) {
    if (c.limitReported) return;
    c.limitReported = true;
    c.tell(HM_REQUEST_LIMIT);
    c.message("Dial/Data: Request limit exceeded.");
}

std::string Dated(const char* format, std::string_view a, std::string_view b, std::string_view d = {}) {
    char text[128];
    std::snprintf(text, sizeof text, format, std::string(a).c_str(), std::string(b).c_str(), std::string(d).c_str());
    return text;
}

// State 0: the first daily request gives the range of the daily dates.
void LearnDateRange(Conversation& c) {
    RequestRecord r;
    if (NextRequest(c, HM_NEXT_DAILY_REQUEST, r)) {
        const int16_t endDay = DayFromText(r.end());
        const int s = TradingDayOf(DayFromText(r.start())), e = TradingDayOf(endDay);
        int n = e - s + 1;
        if (n > 4) n = endDay == c.today ? 1 : 0;
        c.rangeDays = n > 0 ? n : 0;
        c.rangeEnd = static_cast<int16_t>(e);
    }
    Rewind(c);
}

// State 2: one history item, or false when the request is skipped.
bool HistoryItem(Conversation& c, const RequestRecord& r, std::string& item) {
    int end = TradingDayOf(DayFromText(r.end()));
    if (r.flags() & 2) end -= c.rangeDays;
    int start = TradingDayOf(DayFromText(r.start()));
    if (end < start) return false;
    if (c.units + (end - start + 1) > kUnitLimit) {
        ReportLimit(c);
        const int remaining = kUnitLimit - c.units;
        if (remaining <= 0) return false;
        start = end - remaining + 1;
    }
    c.units += end - start + 1;
    const std::string from = DayText(DayOfTradingDay(static_cast<int16_t>(start)));
    const std::string to = DayText(DayOfTradingDay(static_cast<int16_t>(end)));
    item = Dated(r.kind() == 'O' ? "$O(%s) %s %s" : "(%s) %s %s", r.symbol(), from, to);
    return true;
}

void ChooseFundamentals(Conversation& c) {
    c.wanted.clear();
    const bool given = c.tell(HM_FIELD_SELECTION, &c.wanted) != 0;
    RequestRecord r;
    if (NextRequest(c, HM_NEXT_OPTION_CHAIN_REQUEST, r)) c.flags |= kWantOptionChains;
    Rewind(c);
    const char source = given ? c.wanted.source() : 0;
    if (source == 'A')
        c.firstField = LoadFieldMap("DIALDATA-EXT", 12, "%d", c.wanted, c.hostField);
    else if (source == 'G')
        c.firstField = LoadFieldMap("MARKETGUIDE-EXT", 21, "%d", c.wanted, c.hostField);
    if (source == 'G') c.flags |= kWantMarketGuide;
    c.state = source == 'A' ? 12 : c.flags ? 11 : 16;
}

void AskNews(Conversation& c) {
    RequestRecord r;
    if (NextRequest(c, HM_NEXT_HEADLINE_REQUEST, r)) c.flags |= kWantHeadlines;
    Rewind(c);
    if (NextRequest(c, HM_HISTORICAL_HEADLINES_WANTED, r)) {
        c.flags |= kWantHistoricalHeadlines;
        c.headlineFrom = std::string(r.end());
    }
    Rewind(c);
    if (NextRequest(c, HM_NEXT_CURRENT_ARTICLE_REQUEST, r)) c.flags |= kWantArticles;
    Rewind(c);
    if (NextRequest(c, HM_NEXT_HISTORICAL_ARTICLE_REQUEST, r)) c.flags |= kWantHistoricalArticles;
    Rewind(c);
}

// Sends the items of a request list until a line goes out (true) or the list
// ends: then it is rewound and the machine moves to next.
template <typename MakeItem>
bool ListItems(Conversation& c, int message, int next, MakeItem make) {
    RequestRecord r;
    while (!c.over && NextRequest(c, message, r)) {
        std::string item;
        ItemKind kind = kPlain;
        const int verdict = make(r, item, kind);  // 1 item, 0 skip, -1 the rest dropped
        if (verdict < 0) break;
        if (verdict > 0 && Append(c, item, kind)) return true;
    }
    Rewind(c);
    c.state = next;
    return false;
}

// A flag's opening item: the state after is `then` with the flag, else `skip`.
bool FlagItem(Conversation& c, unsigned flag, const std::string& item, int then, int skip) {
    c.state = c.flags & flag ? then : skip;
    return c.flags & flag ? Append(c, item, kPlain) : false;
}

int HeadlineSymbol(Conversation& c, const RequestRecord& r, std::string& item) {
    if (c.headlineSymbols >= kUnitLimit) return -1;
    ++c.headlineSymbols;
    item = std::string(r.symbol());
    return 1;
}

int RememberArticle(std::vector<RequestRecord>& table, const RequestRecord& r) {
    if (table.size() >= kRememberedArticles) return -1;
    table.push_back(r);
    return 1;
}

// One step; true when the machine waits for the next prompt.
bool Step(Conversation& c, bool enterPrompt) {
    switch (c.state) {
    case 0:
        LearnDateRange(c);
        c.state = 2;
        return false;
    case 2:
        return ListItems(c, HM_NEXT_HISTORY_REQUEST, c.rangeDays ? 4 : 3,
                         [&](const RequestRecord& r, std::string& item, ItemKind& kind) {
                             kind = r.kind() == 'O' ? kOption : kPlain;
                             return HistoryItem(c, r, item) ? 1 : 0;
                         });
    case 4: {
        std::string dates;
        for (int t = c.rangeEnd - c.rangeDays + 1; t <= c.rangeEnd; ++t)
            dates += DayText(DayOfTradingDay(static_cast<int16_t>(t))) + " ";
        if (SendOwnLine(c, dates)) c.state = 1;
        return true;
    }
    case 1:
        return ListItems(c, HM_NEXT_DAILY_REQUEST, 3, [&](const RequestRecord& r, std::string& item, ItemKind& kind) {
            if (c.units + c.rangeDays > kUnitLimit) {
                ReportLimit(c);
                return -1;
            }
            c.units += c.rangeDays;
            kind = r.kind() == 'O' ? kOption : kPlain;
            item = kind == kOption ? "$O(" + std::string(r.symbol()) + ")" : std::string(r.symbol());
            return 1;
        });
    case 3:
        ChooseFundamentals(c);
        return false;
    case 12:
        c.state = 9;
        return Append(c, "$FUN", kPlain);
    case 9:
        while (c.fieldCursor <= 99) {
            const int f = c.fieldCursor++;
            if (c.wanted.wanted(f) && Append(c, std::to_string(f), kPlain)) return true;
        }
        Rewind(c);
        c.state = 10;
        return false;
    case 10:
        return ListItems(c, HM_NEXT_FUNDAMENTALS_REQUEST, 11,
                         [&](const RequestRecord& r, std::string& item, ItemKind&) {
                             item = Dated("%s(%s)", r.symbol(), r.start());
                             return 1;
                         });
    case 11:
        if (!(c.flags & (kWantMarketGuide | kWantOptionChains))) {
            c.state = 16;
            return false;
        }
        c.state = c.flags & kWantMarketGuide ? 8 : 13;
        return Append(c, "$DD", kPlain);
    case 8:
    case 13: {
        if (!enterPrompt || !c.pending.empty()) {
            if (!c.pending.empty()) SendPending(c);
            return true;
        }
        RequestRecord r;
        const bool marketGuide = c.state == 8;
        if (NextRequest(c, marketGuide ? HM_NEXT_FUNDAMENTALS_REQUEST : HM_NEXT_OPTION_CHAIN_REQUEST, r)) {
            c.send((marketGuide ? Dated("G %s %s", r.symbol(), r.end()) : "O " + std::string(r.symbol())) + "\r");
            return true;
        }
        Rewind(c);
        c.state = marketGuide && (c.flags & kWantOptionChains) ? 13 : 16;
        return false;
    }
    case 16:
        AskNews(c);
        c.state = 17;
        return false;
    case 17:
        return FlagItem(c, kWantHeadlines, "$CN HEAD", 21, 18);
    case 21:
        return ListItems(c, HM_NEXT_HEADLINE_REQUEST, 18, [&](const RequestRecord& r, std::string& item, ItemKind&) {
            return HeadlineSymbol(c, r, item);
        });
    case 18:
        return FlagItem(c, kWantHistoricalHeadlines, "$HN HEAD " + c.headlineFrom, 22, 19);
    case 22:
        return ListItems(c, HM_NEXT_HEADLINE_REQUEST, 19, [&](const RequestRecord& r, std::string& item, ItemKind&) {
            return HeadlineSymbol(c, r, item);
        });
    case 19:
        return FlagItem(c, kWantArticles, "$CN NUMB", 23, 20);
    case 23:
        return ListItems(c, HM_NEXT_CURRENT_ARTICLE_REQUEST, 20,
                         [&](const RequestRecord& r, std::string& item, ItemKind&) {
                             item = std::string(r.articleId());
                             return RememberArticle(c.currentArticles, r);
                         });
    case 20:
        return FlagItem(c, kWantHistoricalArticles, "$HN NUMB", 24, 7);
    case 24:
        return ListItems(c, HM_NEXT_HISTORICAL_ARTICLE_REQUEST, 7,
                         [&](const RequestRecord& r, std::string& item, ItemKind&) {
                             item = Dated("%s %s %s", r.symbol(), r.articleId(), r.second());
                             return RememberArticle(c.historicalArticles, r);
                         });
    default:  // 7: the last line, then bare carriage returns
        SendPending(c);
        c.finished = true;
        return true;
    }
}

}  // namespace

void RunRequests(Conversation& c, bool enterPrompt) {
    while (!c.over && !Step(c, enterPrompt)) {}
}

}  // namespace ll::vard32
