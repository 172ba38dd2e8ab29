// The conversation and its request phases: prices, MarketGuide fundamentals
// and option chains, each in batches of up to 20 of the host's requests, each
// request answered before the next is built.
#include "comms/lumb32/internal/session.h"
#include "comms/lumb32/lumb32.h"

#include "comms/service/fieldmap.h"
#include "comms/service/tradingdays.h"
#include "platform/profile/profile.h"
#include "platform/profile/suitesettings.h"
#include "platform/suiteio/home.h"

#include <algorithm>
#include <memory>

namespace ll::lumb32 {

namespace {

// Steps the request number through 1 to 99 and back to 1 (98 gives 99, 99 gives 1), so it always
// fits the two digits of "%02d".
void Advance(Session& s) { s.sequence = s.sequence % 99 + 1; }

// Formats a request under the current number without advancing it; Ask does that. The format must
// take the number first and then at most three strings, and the result is cut at 1,199 characters,
// so long symbol lists are appended by the callers afterwards.
std::string Numbered(const Session& s, const char* format, const std::string& a = {}, const std::string& b = {},
                     const std::string& c = {}) {
    char text[1200];
    std::snprintf(text, sizeof text, format, s.sequence, a.c_str(), b.c_str(), c.c_str());
    return text;
}

// One numbered request and its answers; false when the exchange broke down.
bool Ask(Session& s, const std::string& request, std::vector<Answer> answers) {
    // The expected answers are in place before anything is sent, and the number moves on only
    // after Receive, so the session still holds this request's number while its answers come in.
    // It moves on after a failure too.
    s.answers = std::move(answers);
    s.nextAnswer = 0;
    const bool ready = SendRequest(s, request) && Receive(s) == Received::Ready;
    Advance(s);
    return ready;
}

// The batch of up to 20 records of a request list; false when it is empty.
bool FillBatch(Session& s, int message) {
    s.batch.clear();
    // Counts the records asked for, not those kept: a skipped record uses up one of the tries, so
    // a batch may hold fewer than the limit.
    for (int asked = 0; asked < kBatchSize; ++asked) {
        Slot slot;
        if (!s.tell(message, &slot.request) || slot.request.symbol().empty()) break;
        const RequestRecord& r = slot.request;
        const uint32_t flags = r.flags();
        // Drops symbols starting with '!' and records with flag 1 set but not flag 4.
        if (r.symbol()[0] == '!' || ((flags & 1) && !(flags & 4))) continue;
        std::string symbol(r.symbol());
        // "#ABC@X" becomes symbol "ABC" with exchange "X", while the slot's record keeps the
        // host's full spelling.
        if (symbol[0] == '#') symbol.erase(0, 1);
        if (const std::size_t at = symbol.find('@'); at != std::string::npos) {
            slot.exchange = symbol.substr(at + 1);
            symbol.resize(at);
        }
        slot.symbol = symbol;
        slot.record.setSymbol(r.symbol());
        if (r.kind() != 'L') {
            slot.start = TradingDayOf(DayFromText(r.start()));
            slot.end = TradingDayOf(DayFromText(r.end()));
        }
        s.batch.push_back(slot);
    }
    return !s.batch.empty();
}

// The letter for a request over a range of days, or 0 for a kind that has none. It differs from
// ListLetter for 'O' and 'U', and only here does an exchange change the letter.
char HistoryLetter(const Slot& slot) {
    switch (slot.kind()) {
    case 'I':
    case 'P':
    case 'S':
    case 'W':
        return slot.exchange.empty() ? 'Q' : 'I';
    case 'M':
        return 'U';
    case 'O':
        return 'T';
    case 'U':
        return 'F';
    default:
        return 0;
    }
}

char ListLetter(char kind) {
    switch (kind) {
    case 'I':
    case 'P':
    case 'S':
    case 'W':
        return 'Q';
    case 'M':
        return 'U';
    case 'U':
        return 'C';
    case 'O':
        return 'O';
    default:
        return 0;
    }
}

// Asks for longer ranges one symbol at a time and moves each slot's start past what was asked, so
// that ListRequests, which runs next, sees only the days left over.
bool HistoryRequests(Session& s) {
    for (std::size_t i = 0; i < s.batch.size(); ++i) {
        Slot& slot = s.batch[i];
        const char letter = HistoryLetter(slot);
        if (!letter || (!(slot.request.flags() & 4) && slot.exchange.empty())) continue;
        // Flag 1 holds back the last day. With days 100 to 110 the request covers 100 to 109 and
        // start becomes 110, which leaves one day for a list request.
        const int16_t end = static_cast<int16_t>(slot.end - ((slot.request.flags() & 1) ? 1 : 0));
        if (slot.start == kNone || end < slot.start) continue;
        // Up to three days without an exchange are left to the list requests: 100 to 102 is
        // skipped here, 100 to 103 is asked.
        if (end - slot.start + 1 <= 3 && slot.exchange.empty()) continue;
        std::string request =
            Numbered(s, "*%02dH%s%s,D%s", std::string(1, letter), slot.symbol, ShortDate(slot.start) + ShortDate(end));
        if (!slot.exchange.empty()) request += "," + slot.exchange;
        slot.start = static_cast<int16_t>(end + 1);
        if (!Ask(s, request, {{static_cast<int>(i), letter, 0}})) return false;
    }
    return true;
}

// Asks for one day of many symbols at once, going by the earliest start among the slots of this
// letter. A slot for days 100 to 102 takes part in three requests, one a day.
bool ListRequests(Session& s, char letter) {
    for (;;) {
        int16_t date = kNone;
        for (const Slot& slot : s.batch)
            if (ListLetter(slot.kind()) == letter && slot.exchange.empty() && slot.start != kNone &&
                slot.start <= slot.end)
                date = date == kNone ? slot.start : std::min(date, slot.start);
        if (date == kNone) return true;
        // Never asks for a day after today. If the earliest start lies beyond it, no slot matches
        // the lowered date and the empty answer list ends the loop.
        date = std::min(date, TradingDayOf(s.today));
        std::string request = Numbered(s, "*%02dL%sD%s", std::string(1, letter), ShortDate(date));
        std::vector<Answer> answers;
        bool longer = false;
        for (std::size_t i = 0; i < s.batch.size(); ++i) {
            Slot& slot = s.batch[i];
            const int length = slot.end - slot.start + 1;
            if (ListLetter(slot.kind()) != letter || !slot.exchange.empty() || slot.start != date || length < 1 ||
                length > 3)
                continue;
            longer = longer || length > 1;
            ++slot.start;
            request += "," + slot.symbol;
            // The answer carries its own date because the slot's start has already moved to the
            // next day.
            answers.push_back({static_cast<int>(i), letter, date});
        }
        if (answers.empty()) return true;
        if (!Ask(s, request, std::move(answers))) return false;
        if (!longer) return true;
    }
}

bool IndexRequests(Session& s) {
    for (std::size_t i = 0; i < s.batch.size(); ++i) {
        Slot& slot = s.batch[i];
        if (slot.kind() != 'Q' || slot.start == kNone || slot.end < slot.start) continue;
        const std::string request =
            slot.start == slot.end
                ? Numbered(s, "*%02dI%sD%s*", slot.symbol, ShortDate(slot.start))
                : Numbered(s, "*%02dI%sD%s%s*", slot.symbol, ShortDate(slot.start), ShortDate(slot.end));
        slot.start = static_cast<int16_t>(slot.end + 1);
        if (!Ask(s, request, {{static_cast<int>(i), 'I', 0}})) return false;
    }
    return true;
}

// Puts neighbouring slots with the same start into one request: starts 100, 100, 105 make two
// requests, but 100, 105, 100 make three. The inner loop advances i and takes at least one slot
// each time, so the outer loop always ends.
bool FundamentalsRequests(Session& s) {
    for (std::size_t i = 0; i < s.batch.size();) {
        std::string request = Numbered(s, "*%02d!JE%s", ShortDate(s.batch[i].start));
        std::vector<Answer> answers;
        const int16_t start = s.batch[i].start;
        for (; i < s.batch.size() && s.batch[i].start == start; ++i) {
            request += "," + s.batch[i].symbol;
            answers.push_back({static_cast<int>(i), 'E', 0});
        }
        if (!Ask(s, request, std::move(answers))) return false;
    }
    return true;
}

bool OptionChainRequests(Session& s) {
    for (std::size_t i = 0; i < s.batch.size(); ++i) {
        const Slot& slot = s.batch[i];
        if (slot.kind() != 'L') continue;
        // Of several slots in the batch with the same second symbol only the last one asks, so A,
        // B, A sends requests for B and then A, and the answer is tied to the last slot's index.
        const auto later = std::find_if(s.batch.begin() + static_cast<long>(i) + 1, s.batch.end(),
                                        [&](const Slot& o) { return o.request.second() == slot.request.second(); });
        if (later != s.batch.end()) continue;
        if (!Ask(s, Numbered(s, "*%02dNN%s * * * *", std::string(slot.request.second())),
                 {{static_cast<int>(i), 'N', 0}}))
            return false;
    }
    return true;
}

// Runs the phases in order and has the host rewind its requests after each one, since the next
// phase reads a list through FillBatch again. The first broken exchange ends everything without a
// further rewind.
bool Phases(Session& s) {
    while (FillBatch(s, HM_NEXT_PRICE_REQUEST)) {
        if (!HistoryRequests(s)) return false;
        // These are all the letters ListLetter can return; a new one there must be added here or
        // its slots are never listed.
        for (char letter : {'Q', 'U', 'C', 'O'})
            if (!ListRequests(s, letter)) return false;
        if (!IndexRequests(s)) return false;
    }
    s.tell(HM_REWIND_REQUESTS);
    s.wanted.clear();
    if (s.tell(HM_FIELD_SELECTION, &s.wanted) && s.wanted.source() == 'G') {
        // The field map is loaded before the first fundamentals request, and only when the host's
        // selection names source 'G'.
        LoadFieldMap("MARKETGUIDE-EXT", 21, "%2d", s.wanted, s.hostField);
        while (FillBatch(s, HM_NEXT_FUNDAMENTALS_REQUEST))
            if (!FundamentalsRequests(s)) return false;
        s.tell(HM_REWIND_REQUESTS);
    }
    while (FillBatch(s, HM_NEXT_OPTION_CHAIN_REQUEST))
        if (!OptionChainRequests(s)) return false;
    s.tell(HM_REWIND_REQUESTS);
    return true;
}

std::string VendorId() {
    // Room for seven characters and the terminator; a longer setting is cut.
    char id[8] = {};
    GetPrivateProfileString("LUMB32", "VendorID", "0000", id, sizeof id, CommSettingsFile().c_str());
    return id;
}

}  // namespace

std::string ShortDate(int16_t tradingDay) {
    const CivilDate d = DateOfDay(DayOfTradingDay(tradingDay));
    char text[16];
    // Year, month and day in two digits each, so 5 March 2004 gives "040305". The double remainder
    // keeps the year part from 0 to 99 even for a negative year.
    std::snprintf(text, sizeof text, "%02d%02d%02d", ((d.year % 100) + 100) % 100, d.month, d.day);
    return text;
}

}  // namespace ll::lumb32

using namespace ll::lumb32;

const ServiceDriverName kServiceDriverName = {"LUMB32", "IDC Setup"};

// Runs a whole conversation and returns 1 on every path; a failure reaches the host through
// HM_BROKEN_OFF and the shown text, not through the result.
int SrvcStartTranslation(CommMessageCallback host) {
    const ServiceLine& line = TheServiceLine();
    if (!host || !line.ready()) return 1;
    auto s = std::make_unique<Session>();
    s->host = host;
    s->line = &line;
    s->today = TodayDay();
    std::fill(std::begin(s->hostField), std::end(s->hostField), -1);
    s->tell(HM_ECHO, nullptr);
    s->contractLevel = GetPrivateProfileInt("OPTIONS", "CONTRACTLEVEL", 1, TOV_HomePath("lumb32.ini").c_str());
    const bool microTest = GetPrivateProfileInt("LUMB32", "MICROTEST", 0, CommSettingsFile().c_str()) == 1;
    Advance(*s);
    // The service is heard first: nothing is sent until this Receive reports Ready. MICROTEST set
    // to 1 then leaves out the vendor id.
    bool going = Receive(*s) == Received::Ready;
    if (going && !microTest) {
        going = SendRequest(*s, "$" + VendorId(), Sent::Quiet) && Receive(*s) == Received::Ready;
        Advance(*s);
    }
    s->numbered = true;
    if (going && Phases(*s)) {
        char end[8];
        std::snprintf(end, sizeof end, "*%02dX", s->sequence);
        // The outcome of this last exchange is ignored, because all the phases are done by now and
        // the session counts as complete.
        if (SendRequest(*s, end)) Receive(*s);
        s->tell(HM_LINE_MODE, nullptr);
        return 1;
    }
    // The host gets HM_LINE_MODE on this way out as well, before it is told of the break.
    s->tell(HM_LINE_MODE, nullptr);
    s->tell(HM_BROKEN_OFF);
    s->show("Premature end of session\r");
    return 1;
}
