// The result caches of the window functions and of the calls for other
// tickers: each function remembers its last key and result, and whether
// evaluating it set the invalid flag, so a hit gives the same result and the
// same flag. Every cache is emptied at each compile, bind, capture and release
// (the code a key names may be gone then).
#pragma once

#include "rules/internal/machine.h"

#include <cstdint>
#include <cstring>

class IndicatorLibrary;
class Ticker;

namespace ll::rules {

struct CacheKey {
    const Program* program;     // whose routine handles the arguments hold
    IndicatorLibrary* library;  // the current library
    uint32_t args[3];           // the function's own arguments
    int date;                   // the window's end (the rule date for other tickers)
    char ticker[16];            // the bound ticker's name, or the other ticker's (folded)

    bool operator==(const CacheKey& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

// Empties every cache.
void EmptyResultCaches();

class ResultCache {
public:
    // The remembered result for the key, or the evaluation's: evaluate() runs
    // with the flag cleared; the flag is then set again where it was set
    // before or by the evaluation.
    template <class Evaluate>
    uint32_t Get(const CacheKey& key, Machine& machine, Evaluate evaluate) {
        if (Holds(key)) {
            if (invalid_) machine.SetInvalid();
            return result_;
        }
        const uint32_t before = machine.data[1];
        machine.data[1] = 0;
        const uint32_t result = evaluate();
        const bool invalid = machine.data[1] != 0;
        machine.data[1] = before | machine.data[1];
        Remember(key, result, invalid);
        return result;
    }

private:
    bool Holds(const CacheKey& key) const;
    void Remember(const CacheKey& key, uint32_t result, bool invalid);

    unsigned generation_ = 0;  // 0: never filled
    CacheKey key_{};
    uint32_t result_ = 0;
    bool invalid_ = false;
};

// The key of a call on the bound ticker: the current library, the bound
// ticker's name (as it is), the arguments and the end date.
CacheKey BoundKey(Machine& machine, Ticker* ticker, uint32_t a, uint32_t b, uint32_t c, int end);

}  // namespace ll::rules
