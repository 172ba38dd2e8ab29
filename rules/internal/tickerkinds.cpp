// Stock( ... PortfolioGroup(: whether the bound ticker is of a class; 0
// without a bound ticker, the invalid flag left alone.
#include "rules/internal/calls.h"
#include "rules/internal/dates.h"
#include "rules/internal/routines.h"

namespace ll::rules {

template <int Class>
void TickerKind(Machine& m, const uint32_t*) {
    Ticker* ticker = CurrentTicker();
    GiveInteger(m, ticker && static_cast<int>(ticker->isA()) == Class);
}

template void TickerKind<1>(Machine&, const uint32_t*);
template void TickerKind<2>(Machine&, const uint32_t*);
template void TickerKind<3>(Machine&, const uint32_t*);
template void TickerKind<4>(Machine&, const uint32_t*);
template void TickerKind<5>(Machine&, const uint32_t*);
template void TickerKind<6>(Machine&, const uint32_t*);
template void TickerKind<7>(Machine&, const uint32_t*);
template void TickerKind<8>(Machine&, const uint32_t*);
template void TickerKind<9>(Machine&, const uint32_t*);
template void TickerKind<10>(Machine&, const uint32_t*);

}  // namespace ll::rules
