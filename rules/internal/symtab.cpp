/*
 * Hashes each name to a chain and puts new symbols at its head, so a look-up meets the newest
 * symbol of a name first and finds an older one again once the newer is deleted. Hashing and
 * comparing fold case alike; otherwise a name could be sought in the wrong chain. Insert leaves
 * the kind at 0 for its caller to set, and that kind decides what is freed with the symbol.
 */
#include "rules/internal/symtab.h"

#include "platform/base/asciicase.h"
#include "rules/internal/fatal.h"

#include <cstdlib>
#include <cstring>

namespace ll::rules {
namespace {

// A byte's value in the hash: ASCII folded to lower case, taken as a signed char.
int Fold(char c) { return static_cast<signed char>(AsciiLower(c)); }

// A field's name is freed through its field record, not through the symbol; a built-in's name is
// not freed at all.
void FreeSymbol(RTTSymbol* s) {
    if (s->kind == kField && s->field) {
        std::free(s->field->name);
        std::free(s->field);
    } else if (s->kind == kNamed || s->kind == kConstant) {
        std::free(s->name);
    }
    std::free(s);
}

}  // namespace

int Bucket(const char* name) {
    uint32_t h = 0;
    for (const char* p = name; *p; ++p) {
        h = (h << 4) + static_cast<uint32_t>(Fold(*p));
        // The top four bits are folded into bits 4 to 7 and cleared, so the next shift loses
        // nothing. "ab" and "AB" both give 97 * 16 + 98 = 1650, bucket 141.
        const uint32_t g = h & 0xF0000000u;
        if (g) h = (h ^ (g >> 24)) & 0x0FFFFFFFu;
    }
    return static_cast<int>(h % kBuckets);
}

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (AsciiLower(*a) != AsciiLower(*b)) return false;
    return *a == *b;
}

RTTSymbol* SymbolTable::Insert(const char* name, bool copyName, int line) {
    auto* s = static_cast<RTTSymbol*>(std::calloc(1, sizeof(RTTSymbol)));
    char* own = copyName ? strdup(name) : const_cast<char*>(name);
    if (!s || !own) {
        std::free(s);
        if (copyName) std::free(own);
        throw FatalError{"Out of Memory"};
    }
    s->name = own;
    s->line = line;
    const int b = Bucket(name);
    s->next = heads_[b];
    heads_[b] = s;
    return s;
}

RTTSymbol* SymbolTable::Lookup(const char* name) const {
    for (RTTSymbol* s = heads_[Bucket(name)]; s; s = s->next)
        if (SameName(s->name, name)) return s;
    return nullptr;
}

void SymbolTable::Delete(const char* name) {
    for (RTTSymbol** at = &heads_[Bucket(name)]; *at; at = &(*at)->next) {
        // Case counts here, unlike in Lookup: deleting "Abc" passes over "ABC".
        if (std::strcmp((*at)->name, name) == 0) {
            RTTSymbol* gone = *at;
            *at = gone->next;
            FreeSymbol(gone);
            return;
        }
    }
}

void SymbolTable::Clear() {
    for (RTTSymbol*& head : heads_) {
        while (head) {
            RTTSymbol* gone = head;
            head = gone->next;
            FreeSymbol(gone);
        }
    }
    // The fixups point at symbols just freed, so they must go too.
    fixups.clear();
    links.clear();
    temporaries = 0;
}

RTTSymbol* SymbolTable::FindNext(RTTFindState* state, int kind, int subkind) const {
    while (state->bucket >= 0 && state->bucket < kBuckets) {
        RTTSymbol* s = state->next ? state->next : heads_[state->bucket];
        for (; s; s = s->next) {
            if (s->kind == kind && (subkind < 0 || s->subkind == subkind)) {
                // A null next means the chain's head, so a match at the end of bucket 7 must leave
                // bucket 8, or chain 7 would start again.
                if (s->next) {
                    state->next = s->next;
                } else {
                    ++state->bucket;
                    state->next = nullptr;
                }
                return s;
            }
        }
        ++state->bucket;
        state->next = nullptr;
    }
    state->bucket = kBuckets;
    state->next = nullptr;
    return nullptr;
}

}  // namespace ll::rules
