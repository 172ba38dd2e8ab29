// Symbol tables: the suite's hash (four bits a character, folded back into
// 28 bits) picks a bucket, and a new symbol goes to the head of its chain.
#include "comms/tamrix32/internal/symbols.h"

#include "platform/base/asciicase.h"

#include <limits>

namespace ll {

namespace {

std::size_t Bucket(std::string_view name) {
    uint32_t h = 0;
    for (char c : name) {
        h = h * 16 + static_cast<unsigned char>(AsciiLower(c));
        if (h >= (1u << 28)) h = (h ^ ((h >> 28) << 4)) & ((1u << 28) - 1);
    }
    return h % SymbolTable::kBuckets;
}

}  // namespace

void Symbol::assign(Value& value) {
    decrypted = value.decrypted;
    if (value.kind == ValueKind::Text) {
        kind = Kind::Text;
        text.swap(value.text);
    } else {
        kind = Kind::Number;
        number = value.number;
    }
}

void Symbol::assignText(std::string value) {
    kind = Kind::Text;
    decrypted = false;
    text = std::move(value);
}

Symbol* SymbolTable::find(std::string_view name) {
    for (Symbol& s : buckets_[Bucket(name)])
        if (SameText(s.name, name)) return &s;
    return nullptr;
}

Symbol& SymbolTable::enter(std::string_view name) {
    if (Symbol* s = find(name)) return *s;
    std::forward_list<Symbol>& chain = buckets_[Bucket(name)];
    chain.emplace_front().name = AsciiLowerText(name);
    return chain.front();
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

int32_t TextNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<int32_t>::max()) {
            value = std::numeric_limits<int32_t>::max();
            break;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace ll
