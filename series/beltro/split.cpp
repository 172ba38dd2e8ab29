// CompSplit::DoIt: a split rescales the history before its day by 1 / ratio
// (volumes by ratio, saturating at the 32-bit limit) and then is recorded in
// the ticker. Holidays without data (weekday 7) are never rewritten.
#include "series/beltro/adjust.h"

#include "market/calendar.h"
#include "market/ticker.h"
#include "series/beltro/internal/history.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The int32_t holds an unsigned count, and dividing by the factor 1 / ratio multiplies by the
// ratio: at ratio 2 the factor is 0.5 and 1000 becomes 2000.
int32_t ScaledVolume(int32_t stored, float factor) {
    const double volume = static_cast<uint32_t>(stored) / static_cast<double>(factor);
    // The limit is tested before the cast, as converting a double beyond the uint32_t range is
    // undefined: 3000000000 / 0.5 is held at 4294967295.
    const uint32_t scaled = volume >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(volume);
    return static_cast<int32_t>(scaled);
}

void AdjustBefore(tagPriceData& r, float f, bool fund) {
    r.close *= f;
    if (fund) {
        r.open = r.low = r.close;
        return;
    }
    r.open *= f;
    r.high *= f;
    r.low *= f;
    r.volume = ScaledVolume(r.volume, f);
}

// Only an open outside the day's own range is rescaled: with high 52, low 49 and f 0.5, an open of
// 100 becomes 50.
void AdjustSplitDay(tagPriceData& r, float f, bool fund) {
    if (fund)
        r.open = r.close;
    else if (r.open > r.high || r.open < r.low)
        r.open *= f;
}

}  // namespace

int CompSplit::DoIt() {
    // The negated comparison turns away NaN as well as zero and negative ratios.
    if (!ticker || !(value > 0) || !std::isfinite(value)) return 0;
    const float f = 1.0f / value;
    if (!(f > 0) || !std::isfinite(f)) return 0;
    const short first = ticker->GetFirstData();
    const short last = std::min(date, ticker->GetLastData());
    std::vector<tagPriceData> records;
    if (!ReadHistory(*ticker, first, last, records)) return 0;
    const bool fund = ticker->isA() == ctMutualFund;
    for (size_t i = 0; i < records.size(); ++i) {
        tagPriceData& r = records[i];
        if (r.weekday == 7) continue;
        if (first + static_cast<int>(i) < date)
            AdjustBefore(r, f, fund);
        else
            AdjustSplitDay(r, f, fund);
    }
    // A failed write returns before the split is recorded in the ticker.
    if (!WriteHistory(*ticker, first, records)) return 0;
    ticker->SetSplitInfo(cfbday(date), f);
    return ticker->isBad() ? 0 : 1;
}
