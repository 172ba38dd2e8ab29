/*
 * Splits rule text into tokens, one per call of Next, which skips blanks and comments and then
 * lets the first character choose the reader. The cursor, the line number and the symbol table
 * carry over between calls: names are looked up in the table and new ones entered, so reading a
 * token can change it. Text that breaks a token's rules ends in a thrown CompileError.
 */
#include "rules/internal/lexer.h"

#include "rules/internal/codegen.h"

#include <cstdlib>
#include <cstring>

namespace ll::rules {
namespace {

constexpr std::size_t kTokenBuffer = 104;  // a token and the character read after it
constexpr std::size_t kStringLimit = 255;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void Overflow() { throw CompileError{"parser: Token buffer overflow\n"}; }

// A token of n characters with the one read after it must fit the buffer.
void CheckLength(std::size_t n) {
    // The character read after the token takes one place, so 103 characters pass and 104 do not.
    if (n + 1 > kTokenBuffer) Overflow();
}

int Keyword(const std::string& w) {
    static const std::pair<const char*, int> words[] = {
        {"define", kDefine}, {"if", kIf},          {"is", kIs},        {"and", kAndToken},
        {"or", kOrToken},    {"then", kThenToken}, {"not", kNotToken},
    };
    for (const auto& [name, token] : words)
        if (SameName(w.c_str(), name)) return token;
    return 0;
}

}  // namespace

void Lexer::SkipBlanks() {
    for (;;) {
        const char c = *p_;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++p_;
        } else if (c == '\n') {
            ++line_;
            ++p_;
        } else if (c == '!') {
            while (*p_ && *p_ != '\n') ++p_;
        } else {
            return;
        }
    }
}

Lexeme Lexer::Next() {
    SkipBlanks();
    const char c = *p_;
    // The cursor stays on the terminator, so further calls give the same empty token.
    if (!c) return {};
    if (IsLetter(c)) return Word();
    if (IsDigit(c)) return Number();
    if (c == '"') return String();
    // Without a closing bracket ahead, '[' goes on as a token of its own character.
    if (c == '[') {
        if (const char* close = NextClose()) return Field(close);
    }
    ++p_;
    Lexeme t;
    t.token = static_cast<unsigned char>(c);
    // '<=', '>=' and '<>' are one token each; '=<', '=>' and '><' two.
    static constexpr struct {
        char first, second;
        int token;
    } operators[] = {{'<', '=', kLe},  {'<', '>', kNe},   {'>', '=', kGe},  {'<', 0, kLt},
                     {'>', 0, kGt},    {'=', 0, kEq},     {'+', 0, kPlus},  {'-', 0, kMinus},
                     {'*', 0, kTimes}, {'/', 0, kDivide}, {'%', 0, kModulo}};
    for (const auto& op : operators) {
        // Two-character forms stand before the single ones with the same first character;
        // otherwise '<=' would match '<' and leave '=' behind.
        if (op.first != c || (op.second && op.second != *p_)) continue;
        if (op.second) ++p_;
        t.token = op.token;
        break;
    }
    return t;
}

const char* Lexer::NextClose() {
    // A found bracket serves until the cursor passes it, and close_ == end_ records that none is
    // left, so many '[' don't each scan the rest of the text.
    if (!close_ || (close_ != end_ && close_ < p_)) {
        close_ = std::strchr(p_, ']');
        if (!close_) close_ = end_ = p_ + std::strlen(p_);
    }
    return close_ == end_ ? nullptr : close_;
}

Lexeme Lexer::Word() {
    const char* start = p_;
    while (IsLetter(*p_) || IsDigit(*p_)) ++p_;
    std::size_t n = static_cast<std::size_t>(p_ - start);
    Lexeme t;
    // The parenthesis must follow directly and belongs to the name looked up. This comes before
    // the keyword test, so "if(" is treated as a function name.
    if (*p_ == '(') {
        CheckLength(n + 1);
        const std::string name(start, n + 1);
        ++p_;
        RTTSymbol* s = symbols_.Lookup(name.c_str());
        if (!s || s->kind != kBuiltinSymbol) throw CompileError{"Unknown function: " + name + ")"};
        t.token = kFunctionToken;
        t.symbol = s;
        return t;
    }
    CheckLength(n);
    const std::string word(start, n);
    if (int k = Keyword(word)) {
        t.token = k;
        return t;
    }
    RTTSymbol* s = symbols_.Lookup(word.c_str());
    if (s && s->kind == kConstant) {
        t.token = kNumberToken;
        // Passed on as bits, unconverted, in the field where Number puts a float's bit pattern.
        t.number = static_cast<uint32_t>(s->value);
        return t;
    }
    // An unknown name isn't an error here: it is entered with value -1, for later uses to find.
    if (!s) {
        s = symbols_.Insert(word.c_str(), true, line_);
        s->kind = kNamed;
        s->value = -1;
        s->format = kRTTFormatRule;
    }
    t.token = kNameToken;
    t.symbol = s;
    return t;
}

Lexeme Lexer::Number() {
    const char* start = p_;
    while (IsDigit(*p_)) ++p_;
    // The point counts only with a digit behind it: "1.5" is one number, "3." is 3 and then a '.'
    // token.
    if (*p_ == '.' && IsDigit(p_[1])) {
        ++p_;
        while (IsDigit(*p_)) ++p_;
    }
    const std::size_t n = static_cast<std::size_t>(p_ - start);
    CheckLength(n);
    const float value = static_cast<float>(std::strtod(std::string(start, n).c_str(), nullptr));
    Lexeme t;
    t.token = kNumberToken;
    std::memcpy(&t.number, &value, 4);
    return t;
}

Lexeme Lexer::String() {
    const char* start = ++p_;
    while (*p_ && *p_ != '"') {
        if (*p_ == '\n') throw CompileError{"Newline found in string"};
        ++p_;
    }
    const std::size_t n = static_cast<std::size_t>(p_ - start);
    if (n > kStringLimit) throw CompileError{"String too long"};
    Lexeme t;
    t.token = kStringToken;
    t.text.assign(start, n);
    if (*p_) ++p_;
    return t;
}

Lexeme Lexer::Field(const char* close) {
    const std::size_t n = static_cast<std::size_t>(close - p_) + 1;
    CheckLength(n);
    const std::string name(p_, n);
    // SkipBlanks never sees line feeds inside the brackets, so they are counted here.
    for (const char* q = p_; q < close; ++q)
        if (*q == '\n') ++line_;
    p_ = close + 1;
    RTTSymbol* s = symbols_.Lookup(name.c_str());
    if (!s || s->kind != kField) throw CompileError{"Unknown Indicator Field: " + name};
    Lexeme t;
    t.token = kFieldToken;
    t.symbol = s;
    return t;
}

}  // namespace ll::rules
