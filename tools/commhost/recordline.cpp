/*
 * Turns one record handed to the host into one line of text, choosing the fields by message and,
 * for service records, by kind. Text fields pass through LogText and numbers through a small
 * printf wrapper, so the one raw line feed is the one that ends the line. Nothing is kept between
 * calls.
 */
#include "tools/commhost/recordline.h"

#include "comms/records.h"

#include <cstdarg>
#include <cstdio>

namespace {

// LogText needs a terminated string and a view may not be one, hence the copy. A zero byte inside
// the field ends its text there.
std::string Text(std::string_view field) { return LogText(std::string(field).c_str()); }

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // A longer result would be cut at 511 characters. Callers format numbers only and append texts
    // as strings, so the length of a field does not matter here.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

std::string LogText(const char* text) {
    std::string out;
    // A null pointer gives an empty text.
    for (const char* p = text ? text : ""; *p; ++p) {
        // Where char is signed, byte 0xE9 would be negative and print as ffffffe9 instead of e9.
        const unsigned char c = static_cast<unsigned char>(*p);
        // The backslash is doubled as well, so that a field holding a backslash and an n cannot be
        // taken for one holding a line feed.
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 32 || c > 126)
            out += Format("\\x%02x", c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string RecordLine(int message, const void* data) {
    if (message == HM_HEADLINE) {
        const auto& h = *static_cast<const HeadlineRecord*>(data);
        return "4124 code=" + Text(h.code()) + " date=" + Text(h.date()) + " time=" + Text(h.time()) +
               " headline=" + Text(h.headline()) + " story=" + Text(h.story()) + "\n";
    }
    if (message == HM_ARTICLE_STORED) {
        const auto& a = *static_cast<const ArticleRecord*>(data);
        return "4125 symbol=" + Text(a.symbol()) + " date=" + Text(a.date()) + " kind=" + Text(a.kindText()) +
               " id=" + Text(a.articleId()) + " file=" + Text(a.fileName()) + "\n";
    }
    // Any message but the two above is read as a ServiceRecord. The cast is unchecked, so message
    // and record must belong together.
    const auto& r = *static_cast<const ServiceRecord*>(data);
    std::string line = "4101 symbol=" + Text(r.symbol()) + " date=" + Text(r.date()) + Format(" kind=%d", r.kind());
    switch (r.kind()) {
    case ServiceRecord::kPrices:
    case ServiceRecord::kOptionPrices:
        line += Format(" open=%.9g high=%.9g low=%.9g close=%.9g counts=%d,%d,%d", r.price(0), r.price(1), r.price(2),
                       r.price(3), r.count(0), r.count(1), r.count(2));
        break;
    case ServiceRecord::kFactor:
        line += Format(" factor=%.9g", r.f32(27));
        break;
    case ServiceRecord::kBreadth:
        line += Format(" item=%d tag=%d value=%d", r.item(), r.tag(), r.i32(33));
        break;
    case ServiceRecord::kFundamental:
        line += Format(" field=%d tag=%d value=%.9g", r.item(), r.tag(), r.f32(33));
        break;
    case ServiceRecord::kOptionSeries:
        line += " root=" + Text(r.root()) + " codes=" + Text(std::string{r.letter(31), r.letter(32)}) +
                " text=" + Text(r.codeText()) + Format(" value=%.9g", r.f32(45));
        break;
    // A kind without a case is dumped as hex from byte 27 to the end of the record.
    default:
        line += " bytes=";
        for (std::size_t i = 27; i < ServiceRecord::kSize; ++i) line += Format("%02x", r.bytes[i]);
        break;
    }
    return line + "\n";
}
