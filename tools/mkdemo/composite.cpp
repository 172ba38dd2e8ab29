// Composites and breadth over the demo's stocks. A new high or low is a close
// beyond every close of the stock's previous year of trading (250 days), and
// needs at least a month (20 days) of history; monotonic queues keep the
// year's extremes, so each member costs one pass.
#include "tools/mkdemo/composite.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace {

constexpr int kYearOfTrading = 250;
constexpr int kMinimumHistory = 20;
constexpr double kRangeShare = 0.4;

int16_t Count(int n) { return static_cast<int16_t>(std::min(n, 32767)); }
uint32_t Hundreds(double volume) {
    return static_cast<uint32_t>(std::min(std::floor(volume / 100), 1.4e9));  // three still fit a total
}

// The largest (smallest, with Less = greater) close of the last year's
// trading days, as (trading-day number, close) pairs.
template <class Better>
class Extreme {
public:
    void Push(int n, double close) {
        while (!q_.empty() && !Better()(q_.back().second, close)) q_.pop_back();
        q_.emplace_back(n, close);
    }
    // The extreme of days n - kYearOfTrading .. n - 1.
    double Before(int n) {
        while (!q_.empty() && q_.front().first < n - kYearOfTrading) q_.pop_front();
        return q_.front().second;
    }

private:
    std::deque<std::pair<int, double>> q_;
};

}  // namespace

void Composite::Add(const Series& member) {
    double previous = 0;
    for (size_t i = 0; i < member.size(); ++i) {
        const Bar& b = member[i];
        if (!b.HasData()) continue;
        const double base = previous > 0 ? previous : b.open;
        Day& d = days_[i];
        d.open += b.open / base;
        d.high += b.high / base;
        d.low += b.low / base;
        d.close += b.close / base;
        d.volume += b.volume;
        ++d.members;
        previous = b.close;
    }
}

Series Composite::Build(double baseLevel, char storeType) const {
    Series out(days_.size());
    double level = baseLevel;
    for (size_t i = 0; i < days_.size(); ++i) {
        const Day& d = days_[i];
        if (d.members == 0) continue;
        Bar& b = out[i];
        b.open = level * d.open / d.members;
        b.close = level * d.close / d.members;
        // Members peak at different times of the day, so the composite's range
        // is narrower than its members' average range.
        const double top = std::max(b.open, b.close), bottom = std::min(b.open, b.close);
        b.high = top + kRangeShare * (level * d.high / d.members - top);
        b.low = bottom - kRangeShare * (bottom - level * d.low / d.members);
        b.volume = static_cast<int32_t>(std::min(std::floor(d.volume / 100), 2.0e9));
        level = b.close;
    }
    FitToStoreType(out, storeType);
    return out;
}

void BreadthCounter::Add(const Series& member) {
    Extreme<std::greater<double>> highest;
    Extreme<std::less<double>> lowest;
    double previous = 0;
    int n = 0;  // the member's trading days so far
    for (size_t i = 0; i < member.size(); ++i) {
        const Bar& b = member[i];
        if (!b.HasData()) continue;
        Day& d = days_[i];
        if (previous == 0) previous = b.open;  // a first day moves from its open
        if (b.close > previous) {
            ++d.advances;
            d.upVolume += b.volume;
        } else if (b.close < previous) {
            ++d.declines;
            d.downVolume += b.volume;
        } else {
            ++d.unchanged;
            d.unchangedVolume += b.volume;
        }
        if (n >= kMinimumHistory) {
            if (b.close > highest.Before(n)) ++d.newHighs;
            if (b.close < lowest.Before(n)) ++d.newLows;
        }
        highest.Push(n, b.close);
        lowest.Push(n, b.close);
        previous = b.close;
        ++n;
    }
}

std::vector<tagMarketData> BreadthCounter::Records() const {
    std::vector<tagMarketData> out(days_.size(), tagMarketData{});
    for (size_t i = 0; i < days_.size(); ++i) {
        const Day& d = days_[i];
        tagMarketData& r = out[i];
        r.advances = Count(d.advances);
        r.declines = Count(d.declines);
        r.unchanged = Count(d.unchanged);
        r.totalIssues = Count(d.advances + d.declines + d.unchanged);
        r.newHighs = Count(d.newHighs);
        r.newLows = Count(d.newLows);
        r.upVolume = Hundreds(d.upVolume);
        r.downVolume = Hundreds(d.downVolume);
        r.unchangedVolume = Hundreds(d.unchangedVolume);
        r.totalVolume = r.upVolume + r.downVolume + r.unchangedVolume;
    }
    return out;
}
