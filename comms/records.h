// The records that pass between a service driver and the host, and the host
// messages that carry them. Each record is its bytes, exactly as the suite
// laid them out (little-endian fields, NUL-terminated texts cut to their
// fields), with accessors by field; the sizes are pinned below.
#pragma once

#include "platform/base/fixedtext.h"
#include "platform/base/le.h"

#include <cstdint>
#include <cstring>
#include <string_view>

// Host messages: number, payload and answer.
enum HostMessage : int {
    HM_NEXT_DAILY_REQUEST = 4096,         // RequestRecord to fill; nonzero when given
    HM_NEXT_HISTORY_REQUEST = 4097,       // RequestRecord to fill
    HM_NEXT_PRICE_REQUEST = 4098,         // RequestRecord to fill; an empty symbol also ends
    HM_REWIND_REQUESTS = 4099,            // none: every request list starts again
    HM_DATA = 4101,                       // ServiceRecord; 0 may stop the conversation
    HM_TEXT = 4102,                       // a text line of the service
    HM_PROBLEM_TEXT = 4103,               // a text line or a record that could not be used
    HM_AMOUNT_TOTAL = 4104,               // pointer to a float
    HM_REQUEST_LIMIT = 4105,              // none
    HM_SYMBOL_LOOKUP = 4106,              // SymbolLookup to fill; nonzero when known
    HM_ECHO = 4107,                       // null: off (the library's own)
    HM_TERMINAL_TEXT = 4108,              // text for the terminal (the library's own)
    HM_BROKEN_OFF = 4110,                 // none
    HM_MESSAGE = 4111,                    // a text line
    HM_TIMER = 4112,                      // 1 start, 0 end
    HM_LINE_MODE = 4113,                  // null seven-bit, else eight-bit
    HM_FIELD_SELECTION = 4114,            // FieldSelection to fill; nonzero when wanted
    HM_NEXT_FUNDAMENTALS_REQUEST = 4115,  // RequestRecord to fill
    HM_NEXT_OPTION_CHAIN_REQUEST = 4116,  // RequestRecord to fill
    HM_TERMINAL_SHOWN = 4119,             // 1 shown, 0 hidden
    HM_MARKED_TEXT = 4120,                // a text line holding "!"
    HM_HEADLINE = 4124,                   // HeadlineRecord
    HM_ARTICLE_STORED = 4125,             // ArticleRecord
    HM_DIALOG_TEXT = 4127,                // a text, null when the dialog opens; nonzero: the host shows it
    HM_NEXT_CURRENT_ARTICLE_REQUEST = 4128,
    HM_NEXT_HISTORICAL_ARTICLE_REQUEST = 4129,
    HM_NEXT_HEADLINE_REQUEST = 4131,
    HM_HISTORICAL_HEADLINES_WANTED = 4132,
};

// The messages that ask the host for the next record of a request list.
inline bool IsRequestListMessage(int message) {
    switch (message) {
    case HM_NEXT_DAILY_REQUEST:
    case HM_NEXT_HISTORY_REQUEST:
    case HM_NEXT_PRICE_REQUEST:
    case HM_NEXT_FUNDAMENTALS_REQUEST:
    case HM_NEXT_OPTION_CHAIN_REQUEST:
    case HM_NEXT_CURRENT_ARTICLE_REQUEST:
    case HM_NEXT_HISTORICAL_ARTICLE_REQUEST:
    case HM_NEXT_HEADLINE_REQUEST:
    case HM_HISTORICAL_HEADLINES_WANTED:
        return true;
    default:
        return false;
    }
}

// The bytes of a record and their fields by offset. A text field of width w
// holds at most w - 1 characters and its NUL.
template <std::size_t N>
struct RecordBytes {
    static constexpr std::size_t kSize = N;
    uint8_t bytes[N];

    void clear() { std::memset(bytes, 0, N); }
    std::string_view text(std::size_t at, std::size_t width) const { return ll::GetField(bytes + at, width); }
    void setText(std::size_t at, std::size_t width, std::string_view text) {
        ll::PutField(bytes + at, width, text.substr(0, width - 1));
    }
    char letter(std::size_t at) const { return static_cast<char>(bytes[at]); }
    void setLetter(std::size_t at, char c) { bytes[at] = static_cast<uint8_t>(c); }
    int16_t i16(std::size_t at) const { return ll::LoadI16(bytes + at); }
    void setI16(std::size_t at, int16_t v) { ll::StoreI16(bytes + at, v); }
    int32_t i32(std::size_t at) const { return ll::LoadI32(bytes + at); }
    void setI32(std::size_t at, int32_t v) { ll::StoreI32(bytes + at, v); }
    float f32(std::size_t at) const { return ll::LoadF32(bytes + at); }
    void setF32(std::size_t at, float v) { ll::StoreF32(bytes + at, v); }
};

// A request the host hands a driver (56 bytes).
struct RequestRecord : RecordBytes<56> {
    std::string_view symbol() const { return text(0, 17); }
    void setSymbol(std::string_view s) { setText(0, 17, s); }
    std::string_view second() const { return text(17, 9); }  // article date, or an option-chain code
    void setSecond(std::string_view s) { setText(17, 9, s); }
    char kind() const { return letter(26); }
    void setKind(char c) { setLetter(26, c); }
    uint32_t flags() const { return static_cast<uint32_t>(i32(27)); }
    void setFlags(uint32_t v) { setI32(27, static_cast<int32_t>(v)); }
    std::string_view start() const { return text(35, 9); }
    void setStart(std::string_view s) { setText(35, 9, s); }
    std::string_view end() const { return text(44, 9); }
    void setEnd(std::string_view s) { setText(44, 9, s); }
    std::string_view articleId() const { return text(35, 17); }  // over start and part of end
    void setArticleId(std::string_view s) { setText(35, 17, s); }
    int16_t item() const { return i16(53); }
    void setItem(int16_t v) { setI16(53, v); }
};

// A record a driver sends with HM_DATA (55 bytes, zero-filled before use).
// The fields from 27 on depend on the kind.
struct ServiceRecord : RecordBytes<55> {
    enum Kind : uint8_t {
        kFactor = 17,
        kPrices = 18,
        kBreadth = 19,
        kFundamental = 49,
        kOptionPrices = 50,
        kOptionSeries = 51,
    };
    std::string_view symbol() const { return text(0, 17); }
    void setSymbol(std::string_view s) { setText(0, 17, s); }
    std::string_view date() const { return text(17, 9); }
    void setDate(std::string_view s) { setText(17, 9, s); }
    uint8_t kind() const { return bytes[26]; }
    void setKind(uint8_t k) { bytes[26] = k; }
    // Prices (kinds 18 and 50): open, high, low, close; counts 0 to 2.
    float price(int i) const { return f32(27 + 4 * static_cast<std::size_t>(i)); }
    void setPrice(int i, float v) { setF32(27 + 4 * static_cast<std::size_t>(i), v); }
    int32_t count(int i) const { return i32(43 + 4 * static_cast<std::size_t>(i)); }
    void setCount(int i, int32_t v) { setI32(43 + 4 * static_cast<std::size_t>(i), v); }
    // Breadth and fundamentals (kinds 19 and 49): item or field number, tag, value.
    int16_t item() const { return i16(27); }
    void setItem(int16_t v) { setI16(27, v); }
    int32_t tag() const { return i32(29); }
    void setTag(int32_t v) { setI32(29, v); }
    // Option series (kind 51): root, two code characters, code text, value.
    std::string_view root() const { return text(27, 4); }
    void setRoot(std::string_view s) { setText(27, 4, s); }
    std::string_view codeText() const { return text(33, 12); }
    void setCodeText(std::string_view s) { setText(33, 12, s); }
};

// A symbol a Dial/Data driver asks the host about (HM_SYMBOL_LOOKUP, 55 bytes).
struct SymbolLookup : RecordBytes<55> {
    std::string_view symbol() const { return text(0, 17); }
    void setSymbol(std::string_view s) { setText(0, 17, s); }
    char kind() const { return letter(26); }
    void setKind(char c) { setLetter(26, c); }
    int16_t item() const { return i16(53); }
    void setItem(int16_t v) { setI16(53, v); }
};

// A headline (HM_HEADLINE, 132 bytes).
struct HeadlineRecord : RecordBytes<132> {
    std::string_view code() const { return text(0, 17); }
    void setCode(std::string_view s) { setText(0, 17, s); }
    std::string_view date() const { return text(17, 9); }
    void setDate(std::string_view s) { setText(17, 9, s); }
    std::string_view time() const { return text(26, 9); }
    void setTime(std::string_view s) { setText(26, 9, s); }
    std::string_view headline() const { return text(35, 81); }
    void setHeadline(std::string_view s) { setText(35, 81, s); }
    std::string_view story() const { return text(116, 16); }
    void setStory(std::string_view s) { setText(116, 16, s); }
};

// A stored article (HM_ARTICLE_STORED, 132 bytes).
struct ArticleRecord : RecordBytes<132> {
    std::string_view symbol() const { return text(0, 17); }
    void setSymbol(std::string_view s) { setText(0, 17, s); }
    std::string_view date() const { return text(17, 9); }
    void setDate(std::string_view s) { setText(17, 9, s); }
    std::string_view kindText() const { return text(26, 9); }
    void setKindText(std::string_view s) { setText(26, 9, s); }
    std::string_view articleId() const { return text(35, 17); }
    void setArticleId(std::string_view s) { setText(35, 17, s); }
    std::string_view fileName() const { return text(52, 13); }
    void setFileName(std::string_view s) { setText(52, 13, s); }
};

// The fundamentals wanted (HM_FIELD_SELECTION, 65 bytes): a source letter and
// 512 bits, field i at byte 1 + i / 8, bit i % 8.
struct FieldSelection : RecordBytes<65> {
    static constexpr int kFields = 512;
    char source() const { return letter(0); }
    void setSource(char c) { setLetter(0, c); }
    bool wanted(int field) const { return field >= 0 && field < kFields && (bytes[1 + field / 8] >> (field % 8)) & 1; }
    void setWanted(int field, bool on) {
        if (field < 0 || field >= kFields) return;
        const uint8_t bit = static_cast<uint8_t>(1u << (field % 8));
        bytes[1 + field / 8] = static_cast<uint8_t>(on ? bytes[1 + field / 8] | bit : bytes[1 + field / 8] & ~bit);
    }
};

// The symbol description the host gives TranslateSymbol (19 bytes read).
struct SymbolDescription : RecordBytes<19> {
    std::string_view symbol() const { return text(0, 9); }
    void setSymbol(std::string_view s) { setText(0, 9, s); }
    std::string_view exchange() const { return text(9, 7); }
    void setExchange(std::string_view s) { setText(9, 7, s); }
    char type() const { return letter(16); }
    void setType(char c) { setLetter(16, c); }
    char classLetter() const { return letter(17); }
    void setClassLetter(char c) { setLetter(17, c); }
    uint8_t flags() const { return bytes[18]; }
    void setFlags(uint8_t v) { bytes[18] = v; }
};

static_assert(sizeof(RequestRecord) == 56);
static_assert(sizeof(ServiceRecord) == 55);
static_assert(sizeof(SymbolLookup) == 55);
static_assert(sizeof(HeadlineRecord) == 132);
static_assert(sizeof(ArticleRecord) == 132);
static_assert(sizeof(FieldSelection) == 65);
static_assert(sizeof(SymbolDescription) == 19);
