// TrendCrossover: the ticker's closes against each of its stored price-pane
// trend lines, pair of trading days by pair.
#include "indicators/tickerattrs.h"
#include "indicators/trendlines.h"

#include "indicators/internal/linefit.h"
#include "market/calendar.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace ll {

bool PathsCross(double pb, double pc, double lb, double lc) { return PathsMeet(pb, pc, lb, lc); }

}  // namespace ll

namespace {

// The first trading day (no holiday record) at or after the day.
short TradingDayFrom(VPriceArray& prices, short day, short last) {
    while (day <= last && prices[day].weekday == 7) ++day;
    return day;
}

// Puts a weekly ticker back to weekly reading when the search ends.
class DailyReading {
public:
    explicit DailyReading(Ticker* ticker) : ticker_(ticker), weekly_(ticker->isWeekly()) {
        if (weekly_) ticker_->SetWeeklyOnly(0);
    }
    ~DailyReading() {
        if (weekly_) ticker_->SetWeeklyOnly(1);
    }
    DailyReading(const DailyReading&) = delete;
    DailyReading& operator=(const DailyReading&) = delete;

private:
    Ticker* ticker_;
    int weekly_;
};

// The trading days after the window's first day up to its last, with their
// closes, read from the price array once for all the lines, a stretch at a
// time as far as a line gets.
class WindowCloses {
public:
    WindowCloses(VPriceArray& prices, short from, short to) : prices_(prices), next_(from + 1), to_(to) {}

    // Reads on to at least `count` trading days, or to the window's end; how
    // many there are then.
    size_t ReadTo(size_t count) {
        while (days_.size() < count && next_ <= to_) {
            const tagPriceData& bar = prices_[static_cast<short>(next_)];
            if (bar.weekday != 7) {
                days_.push_back(static_cast<short>(next_));
                closes_.push_back(bar.close);
            }
            ++next_;
        }
        return days_.size();
    }
    // The index of the first trading day after the day.
    size_t After(short day) {
        size_t i = std::upper_bound(days_.begin(), days_.end(), day) - days_.begin();
        while (i == days_.size() && ReadTo(i + 1) > i && days_[i] <= day) ++i;
        return i;
    }
    short Day(size_t i) const { return days_[i]; }
    float Close(size_t i) const { return closes_[i]; }

private:
    VPriceArray& prices_;
    int next_;
    int to_;
    std::vector<short> days_;
    std::vector<float> closes_;
};

// One line's walk over the pairs of trading days: the line refitted onto the
// pair at each step (each step starts from the line the step before left).
struct LineWalk {
    ll::LineAnchors anchors;
    short day;    // the pair's first day
    float close;  // and its close
    size_t next;  // the index of the pair's second day
    bool looked = false;
    bool done = false;
    float price = 0;  // the line at the last second day looked at
    short crossed = kNoDate;

    bool flat = false;  // refitting only moves the anchors' days, as below

    // One step, refitting the line onto the pair.
    void Step(const WindowCloses& window) {
        const short c = window.Day(next);
        const float close2 = window.Close(next);
        ll::FitAnchors(anchors, day, c, 100000.0f, 0.0f, true);
        // A flat line on the pair's days, at a finite nonzero price, has
        // slope +0 at the next fit, so its anchors move onto the next pair at
        // the same price (0 * day is 0 or -0, which leaves a nonzero price as
        // it is) and no bound is applied: it stays so.
        const float p = anchors.price[0];
        flat = p == anchors.price[1] && p != 0 && std::isfinite(p) && anchors.day[0] == day && anchors.day[1] == c;
        looked = true;
        price = anchors.price[1];
        if (ll::PathsMeet(close, close2, anchors.price[0], anchors.price[1])) {
            crossed = c;
            done = true;
            return;
        }
        day = c;
        close = close2;
        ++next;
    }
    // The steps of a flat line up to the index `ready`, each testing the
    // closes against its price; its anchors' days are not looked at again.
    void StepFlat(const WindowCloses& window, size_t ready) {
        const float p = price;
        for (; next < ready; ++next) {
            const float close2 = window.Close(next);
            if (ll::PathsMeet(close, close2, p, p)) {
                crossed = window.Day(next);
                done = true;
                return;
            }
            close = close2;
        }
    }
};

// Lines are walked a few at a time side by side: each walk is a serial chain
// of divisions, and independent chains overlap. The first line in list order
// that crosses decides, so lines after a crossed one in its group stop.
constexpr size_t kSideBySide = 4;
constexpr size_t kStretch = 256;  // trading days read ahead at a time

// Walks the lines [first, last) to their ends or crossings; the first that
// crossed, or last.
size_t WalkGroup(std::vector<LineWalk>& lines, size_t first, size_t last, WindowCloses& window) {
    size_t crossed = last;
    for (;;) {
        size_t least = SIZE_MAX;
        for (size_t j = first; j < crossed; ++j)
            if (!lines[j].done) least = std::min(least, lines[j].next);
        if (least == SIZE_MAX) return crossed;
        const size_t ready = window.ReadTo(least + kStretch);
        if (ready <= least) return crossed;  // no day left for any of them
        for (bool moving = true; moving;) {
            moving = false;
            for (size_t j = first; j < crossed; ++j) {
                LineWalk& line = lines[j];
                if (line.done || line.next >= ready) continue;
                if (line.flat)
                    line.StepFlat(window, ready);
                else
                    line.Step(window);
                if (line.crossed != kNoDate) crossed = j;
                moving = true;
            }
        }
    }
}

}  // namespace

int TrendCrossover(Ticker* ticker, short from, short to, short* crossDay, float* linePrice) {
    if (crossDay) *crossDay = kNoDate;
    if (!ticker) return 0;
    char symbol[16];
    ll::CopyText(symbol, ticker->GetName());
    std::unique_ptr<TickerAttributes> stored(new TickerAttributes(symbol, const_cast<char*>("atr")));
    if (!stored) return 0;
    DailyReading daily(ticker);
    VPriceArray& prices = ticker->GetPriceArray();
    const short end = ticker->GetLastData();
    from = TradingDayFrom(prices, from, end);
    to = TradingDayFrom(prices, to, end);
    if (from == to) return 0;
    if (from > to) std::swap(from, to);
    WindowCloses window(prices, from, to);
    std::vector<LineWalk> lines;
    for (Attribute* a = stored->GetFirstAttribute(); a; a = stored->GetNextAttribute()) {
        if (a->isA() != 1) continue;
        TrendLine copy = *static_cast<TrendLine*>(a);
        const short b = std::max(from, copy.Date(0));
        // A line of an indicator pane, or one starting at or after the window's end: the next one.
        if (to <= b || copy.GetIndClass() != 0) continue;
        LineWalk walk;
        walk.anchors = {{copy.Date(0), copy.Date(1)}, {copy.Price(0), copy.Price(1)}};
        walk.day = b;
        walk.close = prices[b].close;
        walk.next = window.After(b);
        lines.push_back(walk);
    }
    for (size_t first = 0; first < lines.size(); first += kSideBySide) {
        const size_t last = std::min(lines.size(), first + kSideBySide);
        const size_t crossed = WalkGroup(lines, first, last, window);
        if (crossed < last) {
            if (linePrice) *linePrice = lines[crossed].price;
            if (crossDay) *crossDay = lines[crossed].crossed;
            return 1;
        }
    }
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->looked) {
            if (linePrice) *linePrice = line->price;
            break;
        }
    return 0;
}
