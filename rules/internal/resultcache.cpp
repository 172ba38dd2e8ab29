/*
 * Empties every result cache at once by advancing a shared generation number, which a cache must
 * match, along with its key, to give a hit.
 */
#include "rules/internal/resultcache.h"

#include "market/ticker.h"
#include "platform/base/fixedtext.h"
#include "rules/internal/state.h"

namespace ll::rules {
namespace {

unsigned& Generation() {
    static unsigned generation = 1;
    return generation;
}

}  // namespace

void EmptyResultCaches() {
    // Skips 0 on wrapping round, since 0 marks a cache never filled.
    if (++Generation() == 0) Generation() = 1;
}

bool ResultCache::Holds(const CacheKey& key) const { return generation_ == Generation() && key_ == key; }

void ResultCache::Remember(const CacheKey& key, uint32_t result, bool invalid) {
    generation_ = Generation();
    key_ = key;
    result_ = result;
    invalid_ = invalid;
}

CacheKey BoundKey(Machine& machine, Ticker* ticker, uint32_t a, uint32_t b, uint32_t c, int end) {
    // Zeroed first because keys are compared byte for byte.
    CacheKey key{};
    key.program = machine.program;
    key.library = Run().current;
    key.args[0] = a;
    key.args[1] = b;
    key.args[2] = c;
    key.date = end;
    ll::CopyText(key.ticker, ticker->GetName());
    return key;
}

}  // namespace ll::rules
