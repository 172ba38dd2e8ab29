// FundRank(: the bound ticker's overall fundamental rating; none (-1) is 0.
#include "rules/internal/calls.h"
#include "rules/internal/dates.h"
#include "rules/internal/routines.h"

namespace ll::rules {

void FundRank(Machine& m, const uint32_t*) {
    Ticker* ticker = BoundTicker(m);
    const int rank = ticker ? Run().source->FundamentalRank(ticker->GetName()) : 0;
    GiveNumber(m, rank == -1 ? 0 : rank);
}

}  // namespace ll::rules
