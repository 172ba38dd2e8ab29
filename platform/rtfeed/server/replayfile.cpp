// Reading a recorded session. The reader takes any bytes: every number is
// checked to be whole and finite, every symbol to be one the feed accepts,
// and texts are cut to what the records hold, so a bad file is refused
// with the line that is wrong and never read past.
#include "platform/rtfeed/server/replayfile.h"

#include "platform/base/fixedtext.h"
#include "platform/base/le.h"
#include "platform/rtfeed/internal/protocol.h"
#include "platform/rtfeed/internal/trades.h"
#include "platform/rtfeed/server/clock.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace ll::feed {
namespace {

// Compared with the whole line, so leading or trailing blanks make the header fail; only a final
// CR is removed first.
constexpr char kHeader[] = "flinto-replay 1";

struct QuoteKey {
    const char* name;
    uint8_t offset;
    uint8_t kind;
};
// The kind decides how many bytes ApplyQuoteFields writes at the offset, so it must match the
// field's type in RTQuote. An offset above 255 would not compile, because the braces forbid
// narrowing.
constexpr QuoteKey kQuoteKeys[] = {
    {"yclose", offsetof(RTQuote, yesterdayClose), 'd'},
    {"last", offsetof(RTQuote, last), 'd'},
    {"volume", offsetof(RTQuote, volume), 'u'},
    {"bid", offsetof(RTQuote, bid), 'd'},
    {"ask", offsetof(RTQuote, ask), 'd'},
    {"bidsize", offsetof(RTQuote, bidSize), 'u'},
    {"asksize", offsetof(RTQuote, askSize), 'u'},
    {"high", offsetof(RTQuote, high), 'd'},
    {"low", offsetof(RTQuote, low), 'd'},
    {"open", offsetof(RTQuote, open), 'd'},
    {"tradevol", offsetof(RTQuote, tradeVolume), 'u'},
    {"yhigh", offsetof(RTQuote, yearHigh), 'd'},
    {"ylow", offsetof(RTQuote, yearLow), 'd'},
    {"market", offsetof(RTQuote, market), 'm'},
    {"divdate", offsetof(RTQuote, dividendDate), 'D'},
    {"divfreq", offsetof(RTQuote, dividendFrequency), 'i'},
    {"div", offsetof(RTQuote, dividendAmount), 'd'},
    {"eps", offsetof(RTQuote, earnings), 'd'},
    {"implied", offsetof(RTQuote, impliedPrice), 'd'},
    {"yvolume", offsetof(RTQuote, yesterdayVolume), 'u'},
};

// The words of a line, and the rest of it after any word.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    // An empty word means the line has ended, which callers treat as a missing field. Words are
    // views into the line and must not outlive it.
    std::string_view Next() {
        Skip();
        std::size_t n = 0;
        while (n < rest_.size() && rest_[n] != ' ' && rest_[n] != '\t') ++n;
        std::string_view word = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return word;
    }
    // What is left, which the words then no longer hold.
    std::string_view Rest() {
        // Only the blanks before the text are dropped; those inside and after it stay. Emptying
        // rest_ makes Done true, so a record that ends in free text passes the check for extra
        // fields.
        Skip();
        std::string_view rest = rest_;
        rest_ = {};
        return rest;
    }
    bool Done() {
        Skip();
        return rest_.empty();
    }

private:
    void Skip() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

bool Number(std::string_view word, double& value) {
    if (word.empty()) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end test refuses "12x", where only a prefix is a number. from_chars also accepts "inf"
    // and "nan", which isfinite turns away.
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// For an unsigned type from_chars takes no minus sign, so "-5" is refused, as is a value above
// 4294967295.
bool Count(std::string_view word, uint32_t& value) {
    if (word.empty()) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

bool Whole(std::string_view word, int32_t& value) {
    if (word.empty()) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

bool Moment(Words& words, int64_t& at) {
    // The two words are taken in separate statements because C++ leaves the order of evaluating
    // call arguments open, and date and time could be swapped.
    const std::string_view date = words.Next();
    const std::string_view time = words.Next();
    return ParseMoment(date, time, at);
}

// Turns one line at a time into additions to the session. It holds references to the caller's
// session and error text, so both must outlive it. After a failure the session keeps what earlier
// lines added.
class Reader {
public:
    Reader(ReplaySession& session, std::string& error) : session_(session), error_(error) {}

    bool Line(std::string_view line) {
        Words words(line);
        const std::string_view first = words.Next();
        if (first == "symbol") return Symbol(words);
        if (first == "article") return Article(words);
        // A timed line has no leading keyword: its first word is already the date, so reading
        // starts again from the beginning of the line.
        Words timed(line);
        ReplayEvent event;
        if (!Moment(timed, event.at)) return Fail("a record begins with its date and time");
        // Equal times are allowed and keep file order. The order matters because the replay stops
        // at the first event that is later than its clock.
        if (!session_.events.empty() && event.at < session_.events.back().at)
            return Fail("the record is earlier than the one before");
        const std::string_view kind = timed.Next();
        const std::string_view symbol = timed.Next();
        if (kind == "headline") {
            event.kind = ReplayEvent::Headline;
            // "-" stands for no symbol and must not reach Known, which would check it and enter it
            // in the symbol table.
            if (symbol != "-" && !Known(symbol)) return false;
            event.symbol = symbol == "-" ? std::string() : std::string(symbol);
            const std::string_view item = timed.Next();
            if (item.empty() || item.size() > kItemMax)
                return Fail("a headline needs an item of at most 21 characters");
            CopyText(event.headline.item, item);
            CopyText(event.headline.text, timed.Rest());
            event.headline.date = DayOf(event.at);
            event.headline.time = TimeOf(event.at);
        } else {
            if (!Known(symbol)) return false;
            event.symbol = symbol;
            bool ok = false;
            if (kind == "tick")
                ok = Tick(timed, event);
            else if (kind == "bidask")
                ok = BidAsk(timed, event);
            else if (kind == "quote")
                ok = Quote(timed, event);
            else if (kind == "bar")
                ok = Bar(timed, event);
            else
                return Fail("unknown record");
            if (!ok) return false;
        }
        // Catches surplus words, such as a third number after a trade's price and volume. The
        // event is stored only after this, so a refused line never leaves a partial event.
        if (!timed.Done()) return Fail("more fields than the record has");
        session_.events.push_back(std::move(event));
        return true;
    }

    void At(int line) { line_ = line; }
    // Returns false so that callers can report and leave in one statement. The line number is the
    // one last given to At.
    bool Fail(const char* what) {
        error_ = "line " + std::to_string(line_) + ": " + what;
        return false;
    }

private:
    bool Known(std::string_view symbol) {
        if (!IsValidSymbol(symbol)) return Fail("not a symbol");
        // try_emplace leaves an existing entry alone, so a class and description from an earlier
        // "symbol" line are kept. A new entry gets the defaults of ReplaySymbol.
        session_.symbols.try_emplace(std::string(symbol));
        return true;
    }

    bool Symbol(Words& words) {
        const std::string_view symbol = words.Next();
        int32_t type = 0;
        if (!IsValidSymbol(symbol)) return Fail("not a symbol");
        // The range is checked here because the number is later cast to ClassType without another
        // test.
        if (!Whole(words.Next(), type) || type < 0 || type > 10) return Fail("a class is a number from 0 to 10");
        // A later "symbol" line overwrites the entry, including one that a timed line created with
        // defaults.
        ReplaySymbol& s = session_.symbols[std::string(symbol)];
        s.classType = type;
        s.description = std::string(words.Rest().substr(0, kDescriptionMax));
        return true;
    }

    bool Article(Words& words) {
        const std::string_view item = words.Next();
        if (item.empty() || item.size() > kItemMax) return Fail("an article needs an item of at most 21 characters");
        // Lines with the same item are appended in file order, even when other records stand
        // between them. One without text adds an empty line to the article.
        session_.articles[std::string(item)].emplace_back(words.Rest().substr(0, kLineMax));
        return true;
    }

    bool Tick(Words& words, ReplayEvent& e) {
        e.kind = ReplayEvent::Tick;
        e.tick = {DayOf(e.at), TimeOf(e.at), 0, 0};
        // The || operands run from left to right, so the words are consumed in the order of the
        // format.
        if (!Number(words.Next(), e.tick.price) || !Count(words.Next(), e.tick.volume))
            return Fail("a trade is a price and a volume");
        return true;
    }

    bool BidAsk(Words& words, ReplayEvent& e) {
        e.kind = ReplayEvent::BidAsk;
        e.bidAsk = {DayOf(e.at), TimeOf(e.at), 0, 0, 0, 0};
        if (!Number(words.Next(), e.bidAsk.bid) || !Number(words.Next(), e.bidAsk.ask) ||
            !Count(words.Next(), e.bidAsk.bidSize) || !Count(words.Next(), e.bidAsk.askSize))
            return Fail("a bid/ask is a bid, an ask and their sizes");
        return true;
    }

    bool Quote(Words& words, ReplayEvent& e) {
        e.kind = ReplayEvent::Quote;
        // The loop runs to the end of the line, so any number of assignments is accepted, even
        // none; such a quote still changes the date and time when played.
        for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
            const std::size_t equals = word.find('=');
            // Without "=" the key is the whole word, since substr accepts npos as a length. The
            // test below then refuses it even if the name is known.
            const std::string_view key = word.substr(0, equals);
            const std::string_view value =
                equals == std::string_view::npos ? std::string_view() : word.substr(equals + 1);
            const QuoteKey* found = nullptr;
            for (const QuoteKey& k : kQuoteKeys)
                if (key == k.name) found = &k;
            if (!found || equals == std::string_view::npos) return Fail("unknown quote field");
            QuoteField field;
            field.offset = found->offset;
            field.kind = found->kind;
            bool ok = true;
            if (field.kind == 'm') {
                // Two characters at most, which leaves the last of the three bytes for the
                // terminator.
                ok = value.size() <= 2;
                CopyText(field.market, value);
            } else if (field.kind == 'D') {
                int64_t at = 0;
                // Midnight completes the date so that ParseMoment can check it; only the day
                // number is kept.
                ok = ParseMoment(value, "00:00:00", at);
                field.number = static_cast<double>(DayOf(at));
            } else {
                uint32_t count = 0;
                int32_t whole = 0;
                ok = field.kind == 'd'   ? Number(value, field.number)
                     : field.kind == 'u' ? Count(value, count)
                                         : Whole(value, whole);
                // A double holds every 32-bit integer exactly, so one member can carry all the
                // numeric kinds without loss.
                if (field.kind == 'u') field.number = count;
                if (field.kind == 'i') field.number = whole;
            }
            if (!ok) return Fail("a quote field's value does not fit it");
            e.quote.push_back(field);
        }
        return true;
    }

    bool Bar(Words& words, ReplayEvent& e) {
        e.kind = ReplayEvent::Bar;
        int64_t start = 0;
        int32_t interval = 0;
        double open = 0, high = 0, low = 0, close = 0;
        uint32_t volume = 0, openInterest = 0;
        // This moment is the bar's own start, separate from the one that opens the line and says
        // when the bar is played. The && chain consumes the words in order and stops at the first
        // bad one.
        const bool ok = Moment(words, start) && Whole(words.Next(), interval) && interval >= kMinInterval &&
                        interval <= kMaxInterval && Number(words.Next(), open) && Number(words.Next(), high) &&
                        Number(words.Next(), low) && Number(words.Next(), close) && Count(words.Next(), volume);
        if (!ok) return Fail("a bar is its start, its interval (60 to 3600), four prices and a volume");
        // The open interest is optional: a missing word leaves it 0, but a word that is present
        // must be a valid count.
        const std::string_view interest = words.Next();
        if (!interest.empty() && !Count(interest, openInterest)) return Fail("an open interest is a count");
        // The record is packed: its fields are set, never bound to references.
        RTPriceData& b = e.bar;
        b = RTPriceData{};
        b.size = sizeof(RTPriceData);
        b.interval = interval;
        b.day = DayOf(start);
        b.time = TimeOf(start);
        b.open = open;
        b.high = high;
        b.low = low;
        b.close = close;
        b.volume = volume;
        b.openInterest = openInterest;
        return true;
    }

    ReplaySession& session_;
    std::string& error_;
    int line_ = 0;
};

}  // namespace

// Splits the text into lines, skips blank and "#" lines, requires the header as the first other
// line and gives the rest to the reader. The session is cleared first, and its contents count only
// when the result is true.
bool ReadReplay(std::string_view text, ReplaySession& session, std::string& error) {
    session = ReplaySession{};
    Reader reader(session, error);
    bool header = false;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; removing all that is left then ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Skipped lines are counted too, so the reported number matches what an editor shows.
        reader.At(++number);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Tested before comments are skipped, so a NUL is refused there as well.
        if (line.find('\0') != std::string_view::npos) return reader.Fail("a NUL byte");
        Words words(line);
        const std::string_view first = words.Next();
        if (first.empty() || first.front() == '#') continue;
        if (!header) {
            if (line != kHeader) return reader.Fail("the file does not begin with \"flinto-replay 1\"");
            header = true;
            continue;
        }
        if (!reader.Line(line)) return false;
    }
    if (header) return true;
    reader.At(number + 1);  // the header is missing where it should have come
    return reader.Fail("the file does not begin with \"flinto-replay 1\"");
}

// Writes only the fields that the line named, so the others keep their values from earlier
// records. Offsets and kinds are not checked here; they must come from the key table, as the
// reader ensures.
void ApplyQuoteFields(RTQuote& quote, const std::vector<QuoteField>& fields) {
    auto* base = reinterpret_cast<uint8_t*>(&quote);
    quote.size = sizeof(RTQuote);
    for (const QuoteField& f : fields) {
        switch (f.kind) {
        case 'd':
            StoreF64(base + f.offset, f.number);
            break;
        case 'u':
            // The cast back is exact, because the reader accepted only values that fit 32 bits.
            StoreU32(base + f.offset, static_cast<uint32_t>(f.number));
            break;
        case 'i':
            StoreI32(base + f.offset, static_cast<int32_t>(f.number));
            break;
        case 'D':
            StoreI16(base + f.offset, static_cast<int16_t>(f.number));
            break;
        case 'm':
            // All three bytes are copied, so a shorter code leaves nothing of a longer one before
            // it.
            std::memcpy(base + f.offset, f.market, sizeof f.market);
            break;
        }
    }
}

}  // namespace ll::feed
