// CompDistribution::DoIt: a mutual fund's adjusted prices are derived from
// its unadjusted highs and the distributions stored in its volumes, walking
// back from the last day so each distribution scales every earlier day.
#include "series/beltro/adjust.h"

#include "market/calendar.h"
#include "market/ticker.h"
#include "series/beltro/internal/history.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// amount x 1000 rounded to nearest, held inside the 32-bit range.
int32_t StoredAmount(float amount) {
    const double thousandths = std::round(static_cast<double>(amount) * 1000.0);
    return thousandths >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(thousandths);
}

}  // namespace

int CompDistribution::DoIt(int undo) {
    if (!ticker) return 0;
    const short first = ticker->GetFirstData();
    const short last = ticker->GetLastData();
    std::vector<tagPriceData> records;
    if (!ReadHistory(*ticker, first, last, records)) return 0;
    const bool storeAmount = date != kNoDate && value >= 0 && std::isfinite(value);
    if (storeAmount && date >= first && date <= last) records[date - first].volume = StoredAmount(value);

    float factor = 1.0f;
    for (size_t i = records.size(); i-- > 0;) {
        tagPriceData& r = records[i];
        if (r.weekday == 7) continue;
        if (!undo)
            r.open = r.low = r.close = r.high * factor;
        else
            r.high = r.close / factor;
        const uint32_t volume = static_cast<uint32_t>(r.volume);
        if (volume > 0) {
            const float amount = static_cast<float>(volume * 0.001);
            const float q = r.high / (amount + r.high);
            if (q != 0) factor *= q;
        }
    }
    if (!WriteHistory(*ticker, first, records)) return 0;
    ticker->SetSplitInfo(cfbday(date), value);
    return ticker->isBad() ? 0 : 1;
}
