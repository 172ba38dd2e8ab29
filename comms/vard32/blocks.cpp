// Data lines in blocks: price and factor lines and MarketGuide lines are held
// until their block's checksum line and delivered only when it confirms them
// (a block that fails is sent again, so holding it whole keeps a failed
// block's records from the host and delivers each good one once); the
// fundamentals lines likewise until theirs. Text and option lines go at once.
#include "comms/vard32/internal/conversation.h"

#include "comms/service/counts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ll::vard32 {

namespace {

constexpr int kMostFailures = 6;
constexpr int64_t kMissingFundamental = -99999;

// 10^n for the digits a column can hold.
double PowerOfTen(int64_t n) {
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    return n >= 0 && n <= 9 ? kPowers[n] : std::pow(10.0, static_cast<double>(n));
}

// (v mod 100,000) x 10^(v div 100,000). An exponent of 0 to 9 is exact in
// 64 bits; the others take the wide way.
int32_t DecodedCount(int64_t v) {
    static constexpr int64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    if (const int64_t n = v / 100000; n >= 0 && n <= 9) {
        const int64_t count = v % 100000 * kPowers[n];
        return static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
    }
    return SaturatedCount(static_cast<long double>(v % 100000) * static_cast<long double>(PowerOfTen(v / 100000)));
}

float Scaled(int64_t raw, int decimals) { return static_cast<float>(static_cast<double>(raw) / PowerOfTen(decimals)); }

// The description of an entry's symbol: its own for a plain symbol, the
// host's answer for a "*" symbol (the last answer kept); false when unknown.
bool Resolve(Conversation& c, const std::string& symbol, SymbolLookup& d) {
    d.clear();
    if (symbol.empty() || symbol[0] != '*') {
        d.setSymbol(symbol);
        d.setKind('S');
        return true;
    }
    if (symbol != c.cachedLookup) {
        c.cachedAnswer.clear();
        c.cachedAnswer.setSymbol(symbol);
        c.cachedKnown = c.tell(HM_SYMBOL_LOOKUP, &c.cachedAnswer) != 0;
        c.cachedLookup = symbol;
    }
    d = c.cachedAnswer;
    return c.cachedKnown;
}

// Sends a record; a refusal ends the conversation.
bool Deliver(Conversation& c, const ServiceRecord& r) {
    if (c.tell(HM_DATA, &r)) return true;
    c.over = true;
    return false;
}

ServiceRecord Started(std::string_view symbol, const std::string& date, uint8_t kind) {
    ServiceRecord r;
    r.clear();
    r.setSymbol(symbol);
    r.setDate(date);
    r.setKind(kind);
    return r;
}

// A fundamental value under its vendor field and, when one stands for it,
// under the host's field too.
bool DeliverFundamental(Conversation& c, std::string_view symbol, const std::string& date, int field, float value) {
    ServiceRecord r = Started(symbol, date, ServiceRecord::kFundamental);
    r.setItem(static_cast<int16_t>(field));
    r.setF32(33, value);
    if (!Deliver(c, r)) return false;
    if (c.hostField[field] < 0) return true;
    r.setItem(static_cast<int16_t>(c.hostField[field]));
    return Deliver(c, r);
}

bool DeliverBreadth(Conversation& c, const Entry& e, const SymbolLookup& d) {
    ServiceRecord r = Started(d.symbol(), e.date, ServiceRecord::kBreadth);
    const int item = d.item();
    r.setItem(static_cast<int16_t>(item));
    r.setTag(1);
    r.setI32(33, SaturatedCount(static_cast<long double>(e.values[3] / static_cast<int64_t>(PowerOfTen(e.decimals)))));
    if (!Deliver(c, r)) return false;
    if (item < 2 || item > 4) return true;
    std::string volume(d.symbol());
    if (!volume.empty()) volume[0] = '!';
    if (volume.size() >= 4) volume[3] = 'V';
    r.setSymbol(volume);
    r.setItem(static_cast<int16_t>(item + 3));
    r.setI32(33, SaturatedCount(static_cast<long double>(DecodedCount(e.values[4])) * 1000));
    return Deliver(c, r);
}

bool DeliverPrices(Conversation& c, const Entry& e, const SymbolLookup& d) {
    std::string_view symbol = d.symbol();
    const std::size_t bang = symbol.find('!');
    if (bang != std::string_view::npos) symbol = symbol.substr(0, bang + 3);
    ServiceRecord r =
        Started(symbol, e.date, bang != std::string_view::npos ? ServiceRecord::kOptionPrices : ServiceRecord::kPrices);
    for (int i = 0; i < 4; ++i) r.setPrice(i, Scaled(e.values[i], e.decimals));
    for (int i = 0; i < 3; ++i) r.setCount(i, DecodedCount(e.values[4 + i]));
    if (d.kind() == 'I') r.setCount(0, SaturatedCount(static_cast<long double>(r.count(0)) * 10));
    return Deliver(c, r);
}

bool DeliverFundamentals(Conversation& c, const Entry& e, const SymbolLookup& d) {
    if (e.group > 0) {  // MarketGuide: six fields a group
        const int count = e.group == 4 ? 2 : 6;
        for (int i = 0; i < count; ++i) {
            const int field = 6 * (e.group - 1) + i + 1;
            if (field >= c.firstField || !c.wanted.wanted(field)) continue;
            const int64_t v = e.values[i];
            const float value =
                v == -999999 || v == -999998 || v == -999997 ? kNotAvailable : static_cast<float>(v * 0.001);
            if (!DeliverFundamental(c, d.symbol(), e.date, field, value)) return false;
        }
        return true;
    }
    if (e.symbol != c.fundamentalsSymbol) {
        c.fundamentalsSymbol = e.symbol;
        c.fundamentalsPosition = 0;
    }
    for (int i = 0; i < e.valueCount; ++i) {
        int seen = 0, field = -1;
        for (int f = 0; f < c.firstField && f < FieldSelection::kFields; ++f)
            if (c.wanted.wanted(f) && seen++ == c.fundamentalsPosition) {
                field = f;
                break;
            }
        ++c.fundamentalsPosition;
        if (field < 0) continue;
        const float value = e.values[i] == kMissingFundamental ? kNotAvailable : static_cast<float>(e.values[i] * 0.01);
        if (!DeliverFundamental(c, d.symbol(), c.todayText, field, value)) return false;
    }
    return true;
}

// One entry's records; false when the host refused one.
bool DeliverEntry(Conversation& c, const Entry& e) {
    if (e.kind == 49 && e.group > 4) {  // a group the service should not send
        ServiceRecord r = Started(e.symbol, e.date, ServiceRecord::kFundamental);
        c.tell(HM_PROBLEM_TEXT, &r);
        return true;
    }
    SymbolLookup d;
    if (!Resolve(c, e.symbol, d)) return true;
    if (e.kind == 49) return DeliverFundamentals(c, e, d);
    if (e.kind == 17) {
        if (e.values[2] == 0) return true;
        ServiceRecord r = Started(d.symbol(), e.date, ServiceRecord::kFactor);
        r.setF32(27, static_cast<float>(100000.0 / static_cast<double>(e.values[2])));
        return Deliver(c, r);
    }
    return d.kind() == 'Q' ? DeliverBreadth(c, e, d) : DeliverPrices(c, e, d);
}

// The held entries in order; the buffer keeps its room for the next block.
void DeliverEntries(Conversation& c) {
    for (const Entry& e : c.entries)
        if (!DeliverEntry(c, e)) break;
    c.entries.clear();
}

int32_t Held(int64_t v) { return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v))); }

// A MarketGuide value: its digits, negative when a "-" stands anywhere.
int64_t GuideValue(const std::string& line, std::size_t from) {
    int64_t value = 0;
    bool negative = false;
    for (std::size_t i = from; i < from + 10 && i < line.size(); ++i) {
        if (line[i] == '-')
            negative = true;
        else if (line[i] >= '0' && line[i] <= '9' && value < INT64_MAX / 10)
            value = value * 10 + (line[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

void PriceLine(Conversation& c, const std::string& line) {
    // Each column by its own call, so each reads with its width known.
    const int64_t values[7] = {ColumnNumber(line, 19, 7),
                               ColumnNumber(line, 26, 7),
                               ColumnNumber(line, 33, 7),
                               ColumnNumber(line, 40, 7),
                               ColumnNumber(line, 47, 6),
                               ColumnNumber(line, 53, 6),
                               line.size() > 65 && line[59] != '%' && line[65] == '%' ? ColumnNumber(line, 59, 6) : 0};
    for (const int64_t v : values) c.blockSum += v;
    if (line[3] == 'F') return;
    Entry& e = c.entries.emplace_back();  // built in place
    e.kind = line[3] == 'S' ? 17 : 18;
    e.symbol = ColumnText(line, 4, 8);
    e.decimals = static_cast<int>(ColumnNumber(line, 12, 1));
    const char* d = line.size() >= 19 ? line.data() + 13 : "      ";  // YYMMDD
    const char date[] = {d[2], d[3], '/', d[4], d[5], '/', d[0], d[1]};
    e.date.assign(date, sizeof date);
    for (int i = 0; i < 7; ++i) e.values[i] = Held(values[i]);
    e.valueCount = 7;
}

void BlockChecksum(Conversation& c, const std::string& line) {
    const int64_t check = ColumnNumber(line, 3, 7);
    const int64_t amount = ColumnNumber(line, 10, 6);
    const bool good = ((c.blockSum / 100) & ~int64_t{1}) == (check & ~int64_t{1});
    c.blockSum = 0;
    if (good) {
        c.amountTotal += static_cast<float>(amount * 0.01);
        c.tell(HM_AMOUNT_TOTAL, &c.amountTotal);
        c.failures = 0;
        if (c.send("C\r")) DeliverEntries(c);
        return;
    }
    c.entries.clear();
    if (++c.failures >= kMostFailures) {
        c.message("Dial/Data: Too many transmission errors.");
        c.over = true;  // the conversation's end sends 4110
        return;
    }
    c.send("N\r");
}

void MarketGuideLine(Conversation& c, const std::string& line) {
    Entry e{};
    e.kind = 49;
    e.decimals = 3;
    e.symbol = ColumnText(line, 2, 7);
    e.group = static_cast<int>(ColumnNumber(line, 9, 1));
    e.date = ColumnText(line, 11, 8);
    const int read = e.group >= 1 && e.group <= 3 ? 6 : 4;
    for (int i = 0; i < read; ++i) {
        const int64_t v = GuideValue(line, 19 + 10 * static_cast<std::size_t>(i));
        c.blockSum += v;
        e.values[i] = Held(v);
    }
    e.valueCount = 6;
    if (e.group < 1 || e.group > 4) e.group = 5;  // reported at delivery
    c.entries.push_back(std::move(e));
}

void FundamentalsLine(Conversation& c, const std::string& line) {
    for (char ch : line) c.lineSum = static_cast<uint8_t>(c.lineSum + static_cast<uint8_t>(ch));
    std::istringstream words(line);
    Entry e{};
    e.kind = 49;
    e.decimals = 2;
    words >> e.symbol;
    e.symbol = e.symbol.substr(0, 15);
    for (int i = 0; i < 10; ++i) {
        std::string word;
        e.values[i] =
            words >> word ? Held(std::strtoll(word.c_str(), nullptr, 10)) : static_cast<int32_t>(kMissingFundamental);
    }
    e.valueCount = 10;
    c.entries.push_back(std::move(e));
}

void FundamentalsChecksum(Conversation& c, const std::string& line) {
    int sum = c.lineSum & 0x7F;
    if (sum < 32) sum += 32;
    c.lineSum = 0;
    if (line.size() >= 2 && static_cast<uint8_t>(line[1]) == sum) {
        if (c.send("C\r")) DeliverEntries(c);
        return;
    }
    c.entries.clear();
    c.send("N\r");
}

void TextLine(Conversation& c, const std::string& line) {
    std::string text = line.substr(3);
    text.erase(0, text.find_first_not_of('%') == std::string::npos ? text.size() : text.find_first_not_of('%'));
    text = text.substr(0, text.find('%'));
    text.erase(text.find_last_not_of(' ') + 1);
    const int message = c.mode == kFundamentals               ? HM_PROBLEM_TEXT
                        : text.find('!') != std::string::npos ? HM_MARKED_TEXT
                                                              : HM_TEXT;
    c.tell(message, text.c_str());
}

void OptionLine(Conversation& c, const std::string& line) {
    std::istringstream words(line.substr(1));
    std::string symbol, second, third, value;
    if (!(words >> symbol >> second >> third) || symbol.size() < 5) return;
    std::getline(words >> std::ws, value);
    if (value.empty()) return;
    ServiceRecord r;
    r.clear();
    r.setKind(ServiceRecord::kOptionSeries);
    r.setSymbol(symbol);
    const std::size_t n = symbol.size();
    r.setRoot(symbol.substr(0, n - 4));
    r.setLetter(31, symbol[n - 4]);
    r.setLetter(32, symbol[n - 3]);
    r.setCodeText(symbol.substr(n - 2));
    r.setF32(45, std::strtof(value.c_str(), nullptr));
    Deliver(c, r);
}

}  // namespace ll::vard32
