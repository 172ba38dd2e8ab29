// The scanner: longest match, keywords before names. "on cancel" and "on
// failure" are keywords only with exactly one blank or tab between their
// words, "date()" and "time()" only without blanks. A token (a literal too)
// past 255 characters stops the file with "yylex: Token buffer overflow".
#include "comms/tamrix32/internal/scanner.h"
#include "comms/tamrix32/internal/messages.h"

#include "grammar.hpp"

#include "platform/base/asciicase.h"

#include <limits>

namespace ll {

namespace {

constexpr std::size_t kLongestToken = 255;

struct Keyword {
    std::string_view word;
    int token;
};
constexpr Keyword kKeywords[] = {
    {"call", CALL},       {"define", DEFINE}, {"exit", EXIT},     {"decrypt", DECRYPT}, {"gosub", GOSUB},
    {"goto", GOTO},       {"if", IF},         {"ifndef", IFNDEF}, {"init", INIT},       {"not", NOT},
    {"reset", RESET},     {"return", RETURN}, {"send", SEND},     {"sendm", SENDM},     {"show", SHOW},
    {"log", LOG},         {"until", UNTIL},   {"wait", WAIT},     {"mode", MODE},       {"binary", BINARY},
    {"text", TEXT},       {"timer", TIMER},   {"start", START},   {"end", END},         {"enable", ENABLE},
    {"disable", DISABLE}, {"tty", TTY},
};

bool IsWordStart(int c) { return (c >= 'a' && c <= 'z') || c == '_'; }
bool IsWordPart(int c) { return IsWordStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

int ScriptScanner::peek(std::size_t ahead) const {
    return at_ + ahead < bytes_.size() ? static_cast<unsigned char>(bytes_[at_ + ahead]) : -1;
}

int ScriptScanner::lower(std::size_t ahead) const {
    const int c = peek(ahead);
    return c < 0 ? c : static_cast<unsigned char>(AsciiLower(static_cast<char>(c)));
}

ScriptToken ScriptScanner::overflow() {
    overflowed_ = true;
    ReportOutsideScript("yylex: Token buffer overflow");
    return {0};
}

ScriptToken ScriptScanner::next() {
    if (overflowed_) return {0};
    for (;;) {
        const int c = lower();
        if (c < 0) return {0};
        if (c == ' ' || c == '\t') {
            ++at_;
        } else if (c == '\n') {
            ++at_;
            ++line_;
        } else if (c == '!') {
            while (peek() >= 0 && peek() != '\n') ++at_;
        } else if (c == 0 || c >= 128) {
            ++at_;
        } else {
            break;
        }
    }
    const int c = lower();
    if (c >= '0' && c <= '9') {
        std::size_t length = 0;
        int64_t value = 0;
        for (; lower(length) >= '0' && lower(length) <= '9'; ++length)
            value = std::min<int64_t>(value * 10 + (lower(length) - '0'), std::numeric_limits<int32_t>::max());
        if (length > kLongestToken) return overflow();
        at_ += length;
        return {NUMBER, static_cast<int32_t>(value)};
    }
    if (c == '"') return literal();
    if (IsWordStart(c)) return word();
    if (c == '%' && IsWordStart(lower(1))) {
        std::size_t length = 1;
        while (IsWordPart(lower(length))) ++length;
        if (length > kLongestToken) return overflow();
        const std::string name = AsciiLowerText(bytes_.substr(at_, length));
        at_ += length;
        return {GLOBAL, 0, nullptr, &file_.globals.enter(name)};
    }
    struct Pair {
        std::string_view text;
        int token;
    };
    static constexpr Pair kPairs[] = {{".or.", OR}, {".and.", AND}, {"<>", NE}, {"<=", LE}, {">=", GE}};
    for (const Pair& p : kPairs) {
        std::size_t i = 0;
        while (i < p.text.size() && lower(i) == p.text[i]) ++i;
        if (i == p.text.size()) {
            at_ += i;
            return {p.token};
        }
    }
    ++at_;
    return {c};
}

// A name or a keyword.
ScriptToken ScriptScanner::word() {
    std::size_t length = 0;
    while (IsWordPart(lower(length))) ++length;
    std::string text = AsciiLowerText(bytes_.substr(at_, length));
    if (text == "on" && (peek(2) == ' ' || peek(2) == '\t')) {
        for (const auto& [rest, token] : {Keyword{"cancel", ON_CANCEL}, Keyword{"failure", ON_FAILURE}}) {
            std::size_t i = 0;
            while (i < rest.size() && lower(3 + i) == rest[i]) ++i;
            if (i == rest.size()) {
                at_ += 3 + i;
                return {token};
            }
        }
    }
    if ((text == "date" || text == "time") && peek(4) == '(' && peek(5) == ')') {
        at_ += 6;
        return {text == "date" ? DATE : TIME};
    }
    if (length > kLongestToken) return overflow();
    at_ += length;
    for (const Keyword& k : kKeywords)
        if (k.word == text) return {k.token};
    return {NAME, 0, nullptr, &file_.symbols.enter(text)};
}

// A string literal: raw bytes to the closing quote or the end of the file; a
// caret takes the next byte as it is, a capital after it as its control
// character. The text keeps what precedes a NUL, as a C string would.
ScriptToken ScriptScanner::literal() {
    ++at_;
    std::string text;
    bool cut = false;
    for (int c; (c = peek()) >= 0 && c != '"';) {
        ++at_;
        if (c == '^') {
            if ((c = peek()) < 0) break;
            ++at_;
            if (c >= 'A' && c <= 'Z') c -= 64;
        }
        if (c == '\n') ++line_;
        if (c == 0) cut = true;
        if (!cut) text += static_cast<char>(c);
        if (text.size() > kLongestToken) return overflow();
    }
    if (peek() == '"') ++at_;
    file_.texts.push_back(std::move(text));
    return {STRING, 0, &file_.texts.back()};
}

}  // namespace ll
