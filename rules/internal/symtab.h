// The symbol table of a compile: 503 buckets of chains, newest symbol first;
// names are found without regard to ASCII case. It also keeps the
// forward-reference fixups and the format links of the compile.
#pragma once

#include "rules/api.h"

#include "rules/rtt.h"

#include <cstdint>
#include <string>
#include <vector>

struct RTTSymbol {
    RTTSymbol* next;
    int kind;     // 264 constant, 266 field, 267 built-in, 268 rule / function / reference
    int subkind;  // 268: 1 rule, 2 function, 0 not yet known; 266: 3 indicator, 4 fundamental
    int value;    // constant's float bits, built-in index, entry offset (-1 undefined)
    int line;
    uint8_t format;
    char* name;
    RTTFieldRef* field;  // 266: owned with its name
};

namespace ll::rules {

enum SymbolKind : int { kConstant = 264, kField = 266, kBuiltinSymbol = 267, kNamed = 268 };
enum NamedKind : int { kUnknown = 0, kRule = 1, kFunction = 2, kIndicatorField = 3, kFundField = 4 };
inline constexpr int kBuckets = 503;

// PJW hash over the names's bytes as signed chars, ASCII letters folded to
// lower case; the bucket is the hash modulo 503.
BREVIL_API int Bucket(const char* name);

// Whether two names are equal without regard to ASCII case.
bool SameName(const char* a, const char* b);

class BREVIL_API SymbolTable {
public:
    SymbolTable() = default;
    ~SymbolTable() { Clear(); }
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    // Enters a symbol with the line; a name the table copies, or (static or
    // field names) one it keeps as given. Throws the fatal error when memory runs out.
    RTTSymbol* Insert(const char* name, bool copyName, int line);
    RTTSymbol* Lookup(const char* name) const;
    // Removes the first symbol of the name (compared exactly).
    void Delete(const char* name);
    void Clear();
    // The enumeration primitive; subkind < 0 matches any.
    RTTSymbol* FindNext(RTTFindState* state, int kind, int subkind) const;

    struct Fixup {
        RTTSymbol* symbol;
        int at;  // code offset of the 32-bit placeholder
    };
    struct FormatLink {
        std::string function, takesFrom;
    };
    std::vector<Fixup> fixups;
    std::vector<FormatLink> links;
    int temporaries = 0;

private:
    RTTSymbol* heads_[kBuckets] = {};
};

}  // namespace ll::rules
