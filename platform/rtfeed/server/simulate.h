// The simulated feed: the symbols, kinds and descriptions of the master
// list, each walking its seeded random walk one trade per trading second
// from the opening of the session before the present one. The feed's clock
// starts at the suite's clock (TOV_Now) when the source is made and runs at
// `speed` feed seconds per real second (0 holds it still). Bid and ask follow
// every fifth trade; news comes from the news folder, else one generated
// headline every half hour of trading about a watched symbol.
#pragma once

#include "platform/rtfeed/internal/settings.h"
#include "platform/rtfeed/internal/source.h"

#include <memory>

namespace ll::feed {

std::unique_ptr<FeedSource> MakeSimulatedSource(const FeedSettings& settings);

}  // namespace ll::feed
