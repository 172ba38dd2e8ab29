/*
 * Keeps a few opened tickers, each with a library made on demand, so that repeated look-ups need
 * not open them again. Each successful AcquireTicker needs one ReleaseTicker; the release only
 * lowers the use count, and the ticker stays open until its slot is replaced or the cache emptied.
 */
#include "rules/internal/tickercache.h"

#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"
#include "rules/internal/state.h"

#include <strings.h>

namespace ll::rules {
namespace {

constexpr int kSlots = 4;

struct Slot {
    char name[12];
    Ticker* ticker;
    IndicatorLibrary* library;
    int score;
    int inUse;
};

Slot g_slots[kSlots];

// The library goes before the ticker it was bound to; the reset also clears the name, which marks
// the slot free.
void Empty(Slot& slot) {
    if (slot.library && Run().source) Run().source->DeleteLibrary(slot.library);
    delete slot.ticker;
    slot = Slot{};
}

Slot* Holding(Ticker* ticker) {
    for (Slot& slot : g_slots)
        if (ticker && slot.ticker == ticker) return &slot;
    return nullptr;
}

}  // namespace

Ticker* AcquireTicker(const char* symbol) {
    if (!symbol || !*symbol) return nullptr;
    Slot* hit = nullptr;
    for (Slot& slot : g_slots)
        if (!hit && slot.name[0] && strcasecmp(slot.name, symbol) == 0) hit = &slot;
    if (hit) {
        hit->score += 2;
        ++hit->inUse;
    }
    // Ageing includes the slot just hit, so a hit nets 1: a score of 1 goes to 3, then 2.
    for (Slot& slot : g_slots)
        if (slot.score > 0) --slot.score;
    if (hit) return hit->ticker;
    Slot* chosen = nullptr;
    for (Slot& slot : g_slots)
        if (!chosen && !slot.name[0] && slot.inUse == 0) chosen = &slot;
    if (!chosen)
        for (Slot& slot : g_slots)
            if (slot.inUse == 0 && (!chosen || slot.score <= chosen->score)) chosen = &slot;
    if (!chosen) return nullptr;
    // Emptied before the open, so a symbol that fails to open still costs the replaced ticker its
    // place.
    Empty(*chosen);
    Ticker* ticker = nullptr;
    {
        QuietErrors quiet;
        ticker = GetTicker(symbol, 1, static_cast<ClassType>(0));
    }
    if (!ticker) return nullptr;
    chosen->ticker = ticker;
    chosen->score = 1;
    chosen->inUse = 1;
    ll::CopyText(chosen->name, ticker->GetName());
    return ticker;
}

IndicatorLibrary* CachedLibrary(Ticker* ticker) {
    Slot* slot = Holding(ticker);
    RuleFieldSource* source = Run().source;
    if (!slot || !source) return nullptr;
    if (!slot->library) {
        // A failed creation leaves null here, and the next call tries again.
        slot->library = source->NewLibrary();
        if (slot->library) source->SetTicker(slot->library, ticker);
    }
    return slot->library;
}

void ReleaseTicker(Ticker* ticker) {
    if (Slot* slot = Holding(ticker)) --slot->inUse;
}

// Use counts are ignored, so no acquired ticker may be used after this.
void EmptyTickerCache() {
    for (Slot& slot : g_slots) Empty(slot);
}

}  // namespace ll::rules
