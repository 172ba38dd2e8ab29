// The stop test of each kind, and the trend-line test over a range. A hit
// sets 'S' for a long and 'B' for a short, dated lastDate; no hit leaves the
// signal as it was.
#include "portfolio/core/internal/stopengine.h"
#include "portfolio/core/stopsignals.h"

#include "market/calendar.h"
#include "market/quieterrors.h"
#include "platform/base/fixedtext.h"

#include <string>

namespace ll {

namespace {

// The fixed stop. Above the opening price a long's stop is hit only once the
// price went above it and came back to it (a short's the other way round).
bool FixedHit(const Transaction& t, bool isShort) {
    const float stop = t.stopValue, open = t.openPrice;
    if (!isShort) return open >= stop ? t.lastClose <= stop : t.extremeClose > stop && t.lastClose <= stop;
    return open <= stop ? t.lastClose >= stop : t.extremeClose < stop && t.lastClose >= stop;
}

// The variable stop's level: a share of the opening price until the extreme
// close has gained the trigger, then a share of the gain kept.
float VariableStop(const Transaction& t, bool isShort) {
    const double open = t.openPrice, extreme = t.extremeClose;
    if (!isShort) {
        const float trigger = static_cast<float>(open * (1.0 + t.profitTrigger));
        return extreme >= trigger ? static_cast<float>(open + (extreme - open) * t.profitProtect)
                                  : static_cast<float>(open * t.principalProtect);
    }
    const float trigger = static_cast<float>(open * (1.0 - t.profitTrigger));
    return extreme <= trigger ? static_cast<float>(open - (open - extreme) * t.profitProtect)
                              : static_cast<float>(open * (2.0 - t.principalProtect));
}

float TrailingStop(const Transaction& t, bool isShort) {
    const double fraction = t.stopValue;
    return static_cast<float>(t.extremeClose * (isShort ? 2.0 - fraction : fraction));
}

bool RuleHolds(const Transaction& t, StopSignals& rules) {
    short day = t.lastDate;
    return rules.RunRule(std::string(GetField(t.ruleName, sizeof t.ruleName)).c_str(), &day) != 0;
}

}  // namespace

void EvaluateStopWith(Transaction& t, int keepFirst, StopSignals* boundRules) {
    if (keepFirst && t.signalDate != kNoDate) return;
    const bool isShort = t.kind == 'S';
    bool hit = false;
    switch (t.stopKind) {
    case 'F':
        t.signalPrice = t.stopValue;
        hit = FixedHit(t, isShort);
        break;
    case 'V': {
        const float stop = VariableStop(t, isShort);
        t.signalPrice = stop;
        hit = isShort ? t.lastClose >= stop : t.lastClose <= stop;
        break;
    }
    case 'X': {
        const float stop = TrailingStop(t, isShort);
        t.signalPrice = stop;
        hit = isShort ? t.lastClose > stop : t.lastClose < stop;
        break;
    }
    case 'E':
        hit = boundRules && RuleHolds(t, *boundRules);
        if (hit) t.signalPrice = t.lastClose;
        break;
    default:  // trend lines are tested over a range by CheckTrendLine
        break;
    }
    if (hit) {
        t.signal = isShort ? 'B' : 'S';
        t.signalDate = t.lastDate;
    }
}

TickerPtr OpenPositionTicker(const Transaction& t) {
    char name[9];
    CopyText(name, t.Symbol());
    QuietErrors quiet;
    return TickerPtr(GetTicker(name, TICKER_READ, ctUndefined));
}

}  // namespace ll

void Transaction::EvaluateStop(int keepFirst) { ll::EvaluateStopWith(*this, keepFirst, nullptr); }

// With `first`, one look over the whole range, the crossing counting when
// locked or inside the last `days` days; unlocked and last, one look over
// those days; locked and last, day pairs from the end back, the latest
// crossing counting.
void Transaction::CheckTrendLine(Ticker* ticker, short start, short end, int locked, int first, int days) {
    StopSignals* lines = GetStopSignals();
    short day = kNoDate;
    float price = 0;
    auto crosses = [&](int from, int to) {
        day = kNoDate;
        return lines->TrendCrossover(ticker, static_cast<short>(from), static_cast<short>(to), &day, &price);
    };
    bool counted = false;
    if (first)
        counted = crosses(start, end) && (locked || day >= end - days + 1);
    else if (!locked)
        counted = crosses(end - days + 1, end);
    else
        for (int d = end; d >= start && !counted; --d) counted = crosses(d - 1, d);
    if (counted) {
        signalDate = day;
        signal = kind == 'S' ? 'B' : 'S';
    } else {
        signalDate = kNoDate;
        signal = 'H';
    }
    signalPrice = price;
}
