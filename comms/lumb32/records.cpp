// Packets into records: by the packet's type and the letter of the answer it
// belongs to. Scaled counts are computed wide and kept within 32 bits.
#include "comms/lumb32/internal/session.h"

#include "comms/service/counts.h"
#include "comms/service/tradingdays.h"
#include "platform/base/le.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace ll::lumb32 {

namespace {

constexpr int kMostFields = 25;

// A field's number as from_chars reads it (0 when it reads none). A plain
// decimal of up to seven digits and its power of ten are both exact in a
// float, so their correctly rounded quotient is from_chars' own result; the
// product of the digits and the double nearest 10^-n lies within a relative
// 2^-52 of that quotient, while such a quotient is at least a relative 2^-41
// from any point halfway between two floats, so the product rounds to the
// same float (checked for every such decimal). Anything else is left to
// from_chars.
float FieldValue(const char* from, const char* to) {
    static constexpr double kInversePowers[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
    const bool negative = from < to && *from == '-';
    const char* const first = from + (negative ? 1 : 0);
    const char* p = first;
    const char* dot = nullptr;
    uint32_t digits = 0;  // wraps past nine digits, unused then
    for (; p < to; ++p) {
        const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(*p)) - '0';
        if (digit < 10)
            digits = digits * 10 + digit;
        else if (*p == '.' && !dot)
            dot = p;
        else
            break;
    }
    const std::ptrdiff_t count = p - first - (dot ? 1 : 0);
    if (p == to && count > 0 && count <= 7) {
        const float value = static_cast<float>(static_cast<double>(digits) * kInversePowers[dot ? to - dot - 1 : 0]);
        return negative ? -value : value;
    }
    float value = 0.0f;
    std::from_chars(from, to, value);
    return value;
}

// The commas of eight bytes of text: the top bit of each byte that is one.
uint64_t CommaBits(const char* at) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const uint64_t x = ll::LoadU64(at) ^ 0x2C2C2C2C2C2C2C2Cull;  // a comma is 0 now
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// A date as records carry it, held in place of a string.
struct DateText {
    char text[8];
    std::size_t size = 0;
    bool empty() const { return size == 0; }
    operator std::string_view() const { return {text, size}; }
};

// The fields of an unpacked text, split at "," (at most kMostFields, the
// last up to the end); a number is read when asked for. The text must
// outlive them.
class Fields {
public:
    explicit Fields(std::string_view text) {
        const char* const end = text.data() + text.size();
        const char* from = text.data();
        const char* p = from;
        for (; p + 8 <= end && count_ < kMostFields; p += 8)
            for (uint64_t commas = CommaBits(p); commas && count_ < kMostFields; commas &= commas - 1) {
                const char* comma = p + std::countr_zero(commas) / 8;
                add(from, comma);
                from = comma + 1;
            }
        for (; p < end && count_ < kMostFields; ++p)
            if (*p == ',') {
                add(from, p);
                from = p + 1;
            }
        if (count_ < kMostFields) add(from, end);
    }
    std::string_view text(int k) const {
        return k < count_ ? std::string_view(from_[k], static_cast<std::size_t>(to_[k] - from_[k]))
                          : std::string_view();
    }
    bool has(int k) const { return k < count_ && from_[k] < to_[k] && *from_[k] != 'N' && *from_[k] != 'E'; }
    float value(int k) const { return has(k) ? FieldValue(from_[k], to_[k]) : 0.0f; }
    // A required field: with a value that is not 0.
    bool required(int k) const { return has(k) && value(k) != 0.0f; }
    // A float times a factor of up to 2^29 is exact in a double.
    int32_t scaled(int k, double factor) const { return SaturatedCount(static_cast<double>(value(k)) * factor); }
    // MM/DD/YY of a date field (YYMMDD, or YYYYMMDD when long is allowed); empty when it is neither.
    DateText date(int k, bool eightDigits = false) const {
        const std::string_view t = text(k);
        if (t.size() != (eightDigits ? 8u : 6u) ||
            !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {};
        const char* ymd = t.data() + t.size() - 6;
        return {{ymd[2], ymd[3], '/', ymd[4], ymd[5], '/', ymd[0], ymd[1]}, 8};
    }

private:
    void add(const char* from, const char* to) {
        from_[count_] = from;
        to_[count_++] = to;
    }

    const char* from_[kMostFields];  // of each field; only count_ of them set
    const char* to_[kMostFields];
    int count_ = 0;
};

const Answer* Current(const Session& s) { return s.nextAnswer < s.answers.size() ? &s.answers[s.nextAnswer] : nullptr; }

ServiceRecord Started(const Session& s, const Answer& a, std::string_view date, uint8_t kind) {
    ServiceRecord r = s.batch[static_cast<std::size_t>(a.slot)].record;
    r.setDate(date);
    r.setKind(kind);
    return r;
}

void Send(const Session& s, const ServiceRecord& r) { s.tell(HM_DATA, &r); }

void Factor(const Session& s, const Answer& a, std::string_view date, float factor) {
    ServiceRecord r = Started(s, a, date, ServiceRecord::kFactor);
    r.setF32(27, factor);
    Send(s, r);
}

void Prices(const Session& s, const Answer& a, std::string_view date, uint8_t kind, float open, float high, float low,
            float close, int32_t c0, int32_t c1, int32_t c2) {
    ServiceRecord r = Started(s, a, date, kind);
    const float prices[4] = {open, high, low, close};
    for (int i = 0; i < 4; ++i) r.setPrice(i, prices[i]);
    r.setCount(0, c0);
    r.setCount(1, c1);
    r.setCount(2, c2);
    Send(s, r);
}

void ListPacket(const Session& s, const Answer& a, const Fields& f) {
    const std::string requestDate = DayText(DayOfTradingDay(a.date));
    auto i32 = [&](int k) { return f.scaled(k, 1); };
    switch (a.letter) {
    case 'Q': {
        const DateText date = f.date(0);
        if (!f.required(3) || date.empty()) return;
        if (f.has(5)) Factor(s, a, date, f.value(5));
        Prices(s, a, date, ServiceRecord::kPrices, f.value(6), f.value(1), f.value(2), f.value(3), f.scaled(4, 100), 0,
               0);
        return;
    }
    case 'U': {
        const DateText date = f.date(0);
        if (!f.required(3) || date.empty()) return;
        const float v = f.value(3);
        Prices(s, a, date, ServiceRecord::kPrices, v, v, v, v, 0, f.scaled(7, 1000), 0);
        return;
    }
    case 'C': {
        if (!f.required(2)) return;
        const float close = f.value(2);
        Prices(s, a, requestDate, ServiceRecord::kPrices, close + f.value(4), close + f.value(0), close - f.value(1),
               close, 0, s.contractLevel == 0 ? i32(7) : i32(3), s.contractLevel == 0 ? i32(8) : i32(5));
        return;
    }
    case 'O': {
        const float base = f.has(2) ? f.value(2) : f.value(0);
        const float low = base - f.value(1);
        Prices(s, a, requestDate, ServiceRecord::kOptionPrices, 0, f.value(2) + f.value(0), low,
               f.value(3) == 0 ? low : base, f.scaled(3, 100), i32(5), 0);
        return;
    }
    default:
        return;
    }
}

void HistoryPacket(const Session& s, const Answer& a, const Fields& f) {
    auto i32 = [&](int k) { return f.scaled(k, 1); };
    const DateText date = f.date(a.letter == 'I' ? 9 : 1);
    if (date.empty()) return;
    switch (a.letter) {
    case 'Q': {
        const float close = f.value(6);  // required: read once
        if (close == 0.0f) return;
        auto orClose = [&](int k) { return f.has(k) ? f.value(k) : close; };
        if (f.has(11)) Factor(s, a, date, f.value(11));
        Prices(s, a, date, ServiceRecord::kPrices, orClose(10), orClose(2), orClose(4), close, f.scaled(8, 100), 0, 0);
        return;
    }
    case 'U': {
        const float close = f.value(6);
        if (close == 0.0f) return;
        Prices(s, a, date, ServiceRecord::kPrices, close, close, close, close, 0, f.scaled(11, 1000), 0);
        return;
    }
    case 'I': {
        if (!f.required(13)) return;
        float open = f.value(10), high = f.value(11), low = f.value(12);
        if (f.text(19).substr(0, 1) == "1") {
            low = std::min(low, open);
            high = std::max(high, open);
        }
        Prices(s, a, date, ServiceRecord::kPrices, open, high, low, f.value(13),
               f.text(8).substr(0, 1) == "0" ? f.scaled(14, 1000) : i32(14), 0, 0);
        return;
    }
    case 'F':
        if (!f.required(5)) return;
        Prices(s, a, date, ServiceRecord::kPrices, f.value(2), f.value(3), f.value(4), f.value(5),
               s.contractLevel != 0 ? i32(6) : i32(8), s.contractLevel != 0 ? i32(7) : i32(9), 0);
        return;
    case 'T':
        if (!f.required(5)) return;
        Prices(s, a, date, ServiceRecord::kOptionPrices, 0, f.value(3), f.has(4) ? f.value(4) : f.value(3), f.value(5),
               f.scaled(6, 100), i32(7), 0);
        return;
    default:
        return;
    }
}

void IndexPacket(const Session& s, const Answer& a, const Fields& f) {
    const DateText date = f.date(1);
    if (date.empty()) return;
    static const char* const kSuffix[] = {"", "LO", "AI", "DI", "UI", "AV", "DV", "UV"};
    const std::string symbol(s.batch[static_cast<std::size_t>(a.slot)].request.symbol());
    int32_t values[8];
    for (int k = 3; k <= 9; ++k) values[k - 3] = f.scaled(k, k >= 8 ? 100 : 1);
    values[7] = values[6] != 0 && values[5] != 0
                    ? SaturatedCount(static_cast<long double>(f.value(2)) * 100 - values[6] - values[5])
                    : 0;
    for (int item = 0; item < 8; ++item) {
        if (values[item] == 0) continue;
        ServiceRecord r = Started(s, a, date, ServiceRecord::kBreadth);
        r.setSymbol(item == 0 ? "#" + symbol : "!" + symbol + kSuffix[item]);
        r.setItem(static_cast<int16_t>(item));
        r.setTag(1);
        r.setI32(33, values[item]);
        Send(s, r);
    }
}

void FundamentalsPacket(const Session& s, const Answer& a, const Fields& f) {
    const DateText date = f.date(3, true);
    if (date.empty()) return;
    for (int k = 4; k <= 23; ++k) {
        const int v = k - 3;
        if (!s.wanted.wanted(v)) continue;
        ServiceRecord r = Started(s, a, date, ServiceRecord::kFundamental);
        r.setItem(static_cast<int16_t>(v));
        r.setTag(2);
        r.setF32(33, f.has(k) ? f.value(k) : kNotAvailable);
        Send(s, r);
        if (s.hostField[v] < 0) continue;
        r.setItem(static_cast<int16_t>(s.hostField[v]));
        Send(s, r);
    }
}

void OptionChainPacket(const Session& s, const std::string& text) {
    std::istringstream words(text);
    std::string first, symbol;
    if (!(words >> first >> symbol) || symbol.size() < 3) return;
    symbol[symbol.size() - 2] = symbol.back();
    symbol.pop_back();
    const std::string root = symbol.substr(0, symbol.size() - 2);
    const Slot* slot = nullptr;
    for (const Slot& candidate : s.batch)
        if (candidate.symbol == root) slot = &candidate;
    if (!slot) return;
    ServiceRecord r;
    r.clear();
    r.setSymbol(symbol);
    r.setKind(ServiceRecord::kOptionSeries);
    r.setRoot(root);
    r.setLetter(31, symbol[symbol.size() - 2]);
    r.setLetter(32, symbol.back());
    std::string word;
    while (words >> word && word != "CLL" && word != "PUT") {}
    std::string rest[5];
    rest[0] = word;
    for (int i = 1; i < 5 && words >> rest[i]; ++i) {}
    const std::size_t slash = rest[3].find('/');
    r.setCodeText(slash == std::string::npos ? rest[3] : rest[3].substr(slash + 1));
    r.setF32(45, std::strtof(rest[4].c_str(), nullptr));
    Send(s, r);
}

void ErrorPacket(Session& s, const std::string& packet) {
    std::size_t i = 1;
    while (i < packet.size() && packet[i] >= '0' && packet[i] <= '9') ++i;
    const int number = std::atoi(packet.substr(1, i - 1).c_str());
    const std::string text = packet.substr(i);
    const Answer* a = Current(s);
    const std::string symbol =
        a ? std::string(s.batch[static_cast<std::size_t>(a->slot)].request.symbol()) : std::string();
    if (number != 117) {
        char line[700];
        if (const char* known = ErrorText(number))
            std::snprintf(line, sizeof line, "IDC ERROR %d: %s %s %s\r", number, symbol.c_str(),
                          text.size() > 11 ? text.c_str() : "", known);
        else
            std::snprintf(line, sizeof line, "IDC ERROR %d: %s %s\r", number, symbol.c_str(), text.c_str());
        s.show(line);
    }
    if (!a) return;
    const bool future = s.batch[static_cast<std::size_t>(a->slot)].kind() == 'U';
    s.tell(future ? HM_PROBLEM_TEXT : HM_TEXT, symbol.c_str());
    ++s.nextAnswer;
}

// The packet's text: its plain part [plain, packed), then its packed part
// unpacked; in the session's buffer, NUL-terminated.
std::string_view Shown(Session& s, std::size_t plain, std::size_t packed) {
    packed = std::min(packed, s.packetLength);
    const std::size_t plainLength = packed - std::min(plain, packed);
    std::memcpy(s.text, s.packet + packed - plainLength, plainLength);
    s.textLength = plainLength + Unpack(reinterpret_cast<const uint8_t*>(s.packet) + packed, s.packetLength - packed,
                                        s.text + plainLength);
    s.text[s.textLength] = '\0';
    return {s.text, s.textLength};
}

// The position after the n-th comma, or the end.
std::size_t AfterComma(std::string_view packet, std::size_t from, int n) {
    for (std::size_t i = from; i < packet.size(); ++i)
        if (packet[i] == ',' && --n == 0) return i + 1;
    return packet.size();
}

}  // namespace

bool ProcessPacket(Session& s) {
    const std::string_view packet = s.packetBytes();
    if (packet.empty()) return true;
    const char type = packet[0];
    const Answer* a = Current(s);
    s.lastType = 0;  // a data packet, unless it is one of the three below
    // The text from `from` to its end (or a NUL), then a carriage return.
    auto showLine = [&](const char* from) {
        s.show(from);
        s.show("\r");
    };
    switch (type) {
    case 'H': {
        const bool index = a && a->letter == 'I';
        const std::size_t packed = index ? AfterComma(packet, 1, 9) : 1;
        const std::string_view text = Shown(s, 1, packed);
        showLine(s.text);
        if (a) HistoryPacket(s, *a, Fields(text));
        return true;
    }
    case 'I':
    case 'L':
    case 'S': {
        const std::string_view text = Shown(s, 1, 1);
        showLine(s.text);
        if (!a || type == 'S') return true;
        if (type == 'I')
            IndexPacket(s, *a, Fields(text));
        else {
            ListPacket(s, *a, Fields(text));
            ++s.nextAnswer;
        }
        return true;
    }
    case '!': {
        const std::size_t packed = AfterComma(packet, 2, 3);
        if (packet.size() < 2 || packet[1] != 'J' || packed >= packet.size()) break;
        const std::string_view text = Shown(s, 2, packed);
        showLine(s.text);
        if (a) {
            FundamentalsPacket(s, *a, Fields(text));
            ++s.nextAnswer;
        }
        return true;
    }
    case 'N':
        showLine(s.packet);
        OptionChainPacket(s, std::string(packet));
        return true;
    case 'E':
        ErrorPacket(s, std::string(packet));
        return true;
    case 'T':
        showLine(s.packet + std::min<std::size_t>(2, packet.size()));
        return true;
    case '?':
        showLine(s.packet);
        return true;
    case '$':
        return true;
    case 'G':
    case 'M':
    case 'Q':
        s.lastType = type;
        return true;
    case 'X':
        return false;
    default:
        break;
    }
    s.show("IDC: Unreckognized packet\r");
    return true;
}

}  // namespace ll::lumb32
