// The state of one Dial/Data conversation and the steps that act on it: the
// request machine (requests.cpp), the data lines and their blocks
// (blocks.cpp), headlines and articles (news.cpp).
#pragma once

#include "comms/exports.h"
#include "comms/records.h"
#include "comms/service/serviceline.h"
#include "platform/base/le.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace ll::vard32 {

enum Mode { kNormal = 0, kPrices = 1, kAfterError = 2, kEnter = 3, kFundamentals = 4, kHeadlines = 5, kArticle = 6 };

inline constexpr int kUnitLimit = 16000;
inline constexpr int kRememberedArticles = 50;
inline constexpr float kNotAvailable = 3.4028235e38f;

// Flags of further work.
enum : unsigned {
    kWantMarketGuide = 1,
    kWantOptionChains = 2,
    kWantHeadlines = 16,
    kWantHistoricalHeadlines = 32,
    kWantArticles = 64,
    kWantHistoricalArticles = 128,
};

// A data line held until its block's checksum line confirms it.
struct Entry {
    int kind;      // 18 prices, 17 factor, 49 fundamentals
    int decimals;  // of the prices
    int group;     // of a MarketGuide line; 0 for the Dial/Data fundamentals
    std::string symbol, date;
    int32_t values[10];
    int valueCount;
};

struct Conversation {
    CommMessageCallback host = nullptr;
    const ServiceLine* line = nullptr;
    Mode mode = kNormal;
    bool over = false;   // a failure ended it
    bool ended = false;  // "END" came

    // Requests.
    int state = 0;
    int inpPrompts = 0;
    std::string pending;
    int pendingKind = 0;  // 0 none, 1 plain, 2 option
    bool finished = false;
    int16_t rangeEnd = 0;  // trading day
    int rangeDays = 0;     // 0: no date range
    int units = 0, headlineSymbols = 0;
    bool limitReported = false;
    unsigned flags = 0;
    std::string headlineFrom;
    std::vector<RequestRecord> currentArticles, historicalArticles;
    int16_t today = 0;
    std::string todayText;

    // Fundamentals.
    FieldSelection wanted{};
    int firstField = 0;
    int fieldCursor = 1;  // the next field number the request names
    int hostField[FieldSelection::kFields];
    std::string fundamentalsSymbol;
    int fundamentalsPosition = 0;

    // Blocks.
    std::vector<Entry> entries;
    int64_t blockSum = 0;
    int failures = 0;
    float amountTotal = 0;
    uint8_t lineSum = 0;
    std::string cachedLookup;
    bool cachedKnown = false;
    SymbolLookup cachedAnswer{};

    // The open article.
    FILE* article = nullptr;
    bool skippingArticle = false;
    ArticleRecord articleRecord{};

    int tell(int message, const void* data = nullptr) const { return host(message, const_cast<void*>(data)); }
    // A line of the service's text to the host as message 4111.
    void message(const std::string& text) const { tell(HM_MESSAGE, text.c_str()); }
    // Writes the bytes with echo; a failed write ends the conversation.
    bool send(const std::string& bytes);
};

// The request machine at a prompt: appends items and sends at most one line.
void RunRequests(Conversation& c, bool enterPrompt);

// Lines of mode 1, 3 and 4.
void PriceLine(Conversation& c, const std::string& line);
void BlockChecksum(Conversation& c, const std::string& line);
void MarketGuideLine(Conversation& c, const std::string& line);
void FundamentalsLine(Conversation& c, const std::string& line);
void FundamentalsChecksum(Conversation& c, const std::string& line);
void TextLine(Conversation& c, const std::string& line);
void OptionLine(Conversation& c, const std::string& line);

// Headlines and articles (mode 5 and 6).
void HeadlineLine(Conversation& c, const std::string& line);
void ArticleStart(Conversation& c, const std::string& line);
void ArticleText(Conversation& c, const std::string& line);
void CloseArticle(Conversation& c);

// The value of `width` (1 to 8) digits at `at`, the first the most
// significant, read as eight bytes of which the digits are the first; null
// when one of them is not a digit.
[[gnu::always_inline]] inline std::optional<int64_t> EightByteDigits(const char* at, std::size_t width) {
    constexpr uint64_t kZeros = 0x3030303030303030ull, kHighBits = 0x8080808080808080ull;
    const uint64_t x = ll::LoadU64(at);
    const uint64_t inColumn = width >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * width)) - 1;
    if ((((x + 0x4646464646464646ull) | (x - kZeros)) & kHighBits & inColumn) != 0) return std::nullopt;
    // The digits moved to the top, zeros before them; then paired up thrice.
    uint64_t v = (x - kZeros) << (64 - 8 * width);
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
    v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
    return static_cast<int64_t>(v);
}

// The leading decimal number of columns [from, from + width) of the line,
// columns past its end read as blanks: blanks, an optional sign, digits.
// Inline: a price line reads eight; a column of digits alone, the usual
// case, is read eight bytes at a time.
[[gnu::always_inline]] inline int64_t ColumnNumber(const std::string& line, std::size_t from, std::size_t width) {
    if (width > 0 && width <= 8 && from + 8 <= line.size())
        if (const std::optional<int64_t> digits = EightByteDigits(line.data() + from, width)) return *digits;
    std::size_t i = from;
    const std::size_t end = std::min(line.size(), from + width);
    while (i < end && line[i] == ' ') ++i;
    const bool negative = i < end && line[i] == '-';
    if (i < end && (line[i] == '-' || line[i] == '+')) ++i;
    int64_t value = 0;
    for (; i < end && line[i] >= '0' && line[i] <= '9'; ++i) value = value * 10 + (line[i] - '0');
    return negative ? -value : value;
}

// The columns as text, cut at the line's end, trailing blanks removed.
std::string ColumnText(const std::string& line, std::size_t from, std::size_t width);

}  // namespace ll::vard32
