// The previous close an RSI's first change is taken against: the close of
// the bar before the warm-up start (the start itself at the first data day),
// or in real time the oldest bar's own close (a first change of 0).
#pragma once

#include "market/ticker.h"
#include "rtchart/chartticker.h"

namespace ll {

struct PreviousClose {
    float close = 0;
    void Begin(Ticker* ticker, short start) { close = ticker->GetPriceArray()[nAgo(ticker, start, 1)].close; }
    void Seed(const RTPriceData& oldest) { close = static_cast<float>(oldest.close); }
};

}  // namespace ll
