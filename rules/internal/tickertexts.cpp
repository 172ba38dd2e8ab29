// RSTicker(, RSIndex(, Description( and Symbol(: texts of the bound ticker,
// the null text without one.
#include "rules/internal/calls.h"
#include "rules/internal/dates.h"
#include "rules/internal/routines.h"
#include "rules/internal/texts.h"

namespace ll::rules {
namespace {

template <const char* (Ticker::*Text)()>
void TickerText(Machine& m) {
    Ticker* ticker = CurrentTicker();
    m.eax = ticker ? OwnedTextHandle((ticker->*Text)()) : 0;
}

}  // namespace

void RSTicker(Machine& m, const uint32_t*) { TickerText<&Ticker::GetRSTicker>(m); }
void RSIndex(Machine& m, const uint32_t*) { TickerText<&Ticker::GetRSMarket>(m); }
void Description(Machine& m, const uint32_t*) { TickerText<&Ticker::GetDescription>(m); }
void Symbol(Machine& m, const uint32_t*) { TickerText<&Ticker::GetName>(m); }

}  // namespace ll::rules
