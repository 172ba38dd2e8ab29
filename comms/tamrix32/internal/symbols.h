// Values and symbol tables of the connection scripts. A value is a number, a
// text or a return address, and a text made from a decrypted password carries
// the decrypted flag wherever it goes. A symbol table has 23 buckets chained
// from their heads; symbols never move, so compiled code may point at them.
#pragma once

#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>

namespace ll {

enum class ValueKind : uint8_t { Number, Text, ReturnAddress };

struct Value {
    ValueKind kind = ValueKind::Number;
    bool decrypted = false;
    int32_t number = 0;  // a number, or a return address's statement index
    std::string text;    // a text; never holds a NUL
};

// A name of a file (a variable or a label) or a global variable ("%" name).
struct Symbol {
    enum class Kind : uint8_t { Declared, Number, Text, Label };
    std::string name;  // lower case
    Kind kind = Kind::Declared;
    bool decrypted = false;
    int32_t number = 0;  // a number, or a label's statement index
    std::string text;

    bool hasValue() const { return kind == Kind::Number || kind == Kind::Text; }
    void assign(Value& value);  // takes the value's contents (the value is left spent)
    void assignText(std::string text);
    void assignNumber(int32_t n) {
        kind = Kind::Number;
        decrypted = false;
        number = n;
    }
};

class SymbolTable {
public:
    static constexpr std::size_t kBuckets = 23;
    // The symbol of that name (compared without regard to case), or null.
    Symbol* find(std::string_view name);
    // The symbol of that name, entered as declared when new.
    Symbol& enter(std::string_view name);

private:
    std::forward_list<Symbol> buckets_[kBuckets];
};

// Equal but for ASCII case, as the suite's names and texts compare.
bool SameText(std::string_view a, std::string_view b);

// The number a text stands for: leading decimal digits after blanks and a
// sign, saturated at 32 bits; 0 when there are none.
int32_t TextNumber(std::string_view text);

}  // namespace ll
