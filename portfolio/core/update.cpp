// Bringing an open position up to a day: nothing is recomputed when the
// ticker has no day the position has not seen and no split showed up;
// otherwise the walk starts over from the opening day, applying a split
// found in the reference close, and follows the closes to the day. The
// closes come a page run at a time from the ticker's price cache.
#include "portfolio/core/internal/stopengine.h"
#include "portfolio/core/stopsignals.h"

#include "market/calendar.h"
#include "platform/base/fixedtext.h"

#include <algorithm>
#include <string>

namespace {

using ll::TickerPtr;

// The rule of an 'E' stop, compiled and bound for one walk; nothing when its
// file does not compile, so that no rule left over from another runs.
class RuleBinding {
public:
    RuleBinding(const Transaction& t, Ticker* ticker) {
        if (t.stopKind != 'E') return;
        StopSignals* signals = GetStopSignals();
        if (!signals->CompileRuleFile(std::string(ll::GetField(t.ruleFile, sizeof t.ruleFile)).c_str())) return;
        signals->SetRuleTicker(ticker);
        bound_ = signals;
    }
    ~RuleBinding() {
        if (bound_) bound_->SetRuleTicker(nullptr);
    }
    RuleBinding(const RuleBinding&) = delete;
    RuleBinding& operator=(const RuleBinding&) = delete;
    StopSignals* bound() const { return bound_; }

private:
    StopSignals* bound_ = nullptr;
};

// The closes of a page run, copied out before any rule runs (a rule reads
// the same cache and may reload its pages).
struct CloseRun {
    float close[VPriceArray::kPageRecords];
    bool trading[VPriceArray::kPageRecords];
    int count = 0;
};

void ReadRun(VPriceArray& prices, int day, int end, CloseRun& run) {
    int available = 0;
    const tagPriceData* records = prices.PageRun(static_cast<short>(day), available);
    run.count = std::min(available, end - day + 1);
    for (int i = 0; i < run.count; ++i) {
        run.close[i] = records[i].close;
        run.trading[i] = records[i].weekday != 7;
    }
}

}  // namespace

int Transaction::Update(int locked, int first, int days, short date, int force) {
    if (status != 'O') return 0;
    TickerPtr ticker = ll::OpenPositionTicker(*this);
    if (!ticker) return 0;
    int start = std::max<int>(openDate, ticker->GetFirstData());
    const int end = std::min<int>(date == kNoDate ? GetDosDate() : date, ticker->GetLastData());
    if (force) updateDate = static_cast<int16_t>(start - 1);
    bool changed = updateDate < end;
    updateDate = static_cast<int16_t>(std::min<int>(ticker->GetInterdayDate(), end));

    VPriceArray& prices = ticker->GetPriceArray();
    float ratio = 1;
    if (refDate != kNoDate) {
        const float close = prices[refDate].close;
        if (refClose != 0 && close != 0) ratio = static_cast<float>(static_cast<double>(refClose) / close);
        refClose = close;
        changed = changed || ratio != 1;
    }
    changed = changed || force;
    const char display = static_cast<char>(ticker->GetDisplayType());
    if (display != displayType) {
        displayType = display;
        if (!changed) return 1;
    }
    if (!changed) return 0;

    while (start <= end && daywk(cfbday(static_cast<short>(start))) == 7) ++start;
    openPrice = static_cast<float>(openPrice / static_cast<double>(ratio));
    shares = static_cast<float>(shares * static_cast<double>(ratio));
    if (stopKind != 'X') stopValue = static_cast<float>(stopValue / static_cast<double>(ratio));

    signalDate = kNoDate;
    lastDate = openDate;
    extremeClose = lastClose = openPrice;
    signalPrice = 0;
    signal = 'H';

    const bool isShort = kind == 'S', trend = stopKind == 'T';
    RuleBinding rule(*this, ticker.get());
    if (trend)
        CheckTrendLine(ticker.get(), static_cast<short>(start), static_cast<short>(end), locked, first, days);
    else
        ll::EvaluateStopWith(*this, first, rule.bound());

    CloseRun run;
    for (int day = start; day <= end;) {
        ReadRun(prices, day, end, run);
        for (int i = 0; i < run.count; ++i, ++day) {
            if (!run.trading[i]) continue;
            const float close = run.close[i];
            lastDate = static_cast<int16_t>(day);
            const float extreme = extremeClose;
            extremeClose = isShort ? std::min(extreme, close) : std::max(extreme, close);
            lastClose = close;
            if (trend) continue;
            ll::EvaluateStopWith(*this, first, rule.bound());
            if (!locked && day <= end - days) {  // a hit older than the last days is dropped
                signal = 'H';
                signalDate = kNoDate;
            }
        }
    }
    return 1;
}
