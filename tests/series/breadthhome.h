// Test support for the breadth computation: a test database with equity,
// group, profit and market folders and a master list, markets made as the Modify Market dialog
// makes them (code "XX", breadth not yet computed), and an independent
// reference of breadth records written plainly from the counting rules.
#pragma once

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/market.h"
#include "tests/support/testdb.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace lltest {

class BreadthHome : public SuiteHomeTest {
protected:
    BreadthHome() { db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Markets("mkt/").Master(); }

    TestDb db{home()};

    // A computed market over the breadth symbol whose breadth starts at `first`.
    void MakeMarket(const char* symbol, const char* breadthSymbol, short first, bool active = true) {
        Market m(symbol, "IDX", "", breadthSymbol, 0);
        ASSERT_FALSE(m.isBad()) << symbol;
        m.SetFirstData(first);
        m.SetLastData(static_cast<short>(first - 1));
        m.SetInterdayDate(static_cast<short>(first - 1));
        m.SetMarketCode("XX");
        m.SetDescription(symbol);
        m.SetActiveStatus(active);
    }

    struct Dates {
        short first, last, interday;
    };
    Dates BreadthDates(const char* symbol) {
        Market m(symbol, TICKER_READ, ctMarket, nullptr, 0);
        return {m.GetMktFirstData(), m.GetMktLastData(), m.GetMktInterdayDate()};
    }
    std::vector<tagMarketData> Breadth(const char* symbol, short from, short to) {
        Market m(symbol, TICKER_READ, ctMarket, nullptr, 0);
        std::vector<tagMarketData> out;
        for (int d = from; d <= to; ++d) out.push_back(m.GetMarketArray()[static_cast<short>(d)]);
        return out;
    }
    std::string BreadthFile(const char* breadthSymbol) { return readFile(homeFile("mkt/") + breadthSymbol + ".dat"); }
};

// One stock as the reference sees it: its days from `first` (a holiday
// reads as no close, whatever its file holds).
struct RefStock {
    short first;
    std::vector<float> closes;
    std::vector<int32_t> volumes;
    float Close(int day) const {
        const int i = day - first;
        if (i < 0 || i >= static_cast<int>(closes.size()) || isBdayHoliday(static_cast<short>(day))) return 0.0f;
        return closes[static_cast<size_t>(i)];
    }
    int last() const { return first + static_cast<int>(closes.size()) - 1; }
};

struct RefDay {
    int advances = 0, declines = 0, unchanged = 0, total = 0, highs = 0, lows = 0;
    int64_t upVolume = 0, downVolume = 0, unchangedVolume = 0, totalVolume = 0;
};

inline int RefForward(int day) {
    while (isBdayHoliday(static_cast<short>(day))) ++day;
    return day;
}
inline int RefBack(int day) {
    while (isBdayHoliday(static_cast<short>(day))) --day;
    return day;
}

// The breadth of days [from, to] computed in pieces of 255 business days: at
// each piece start a stock compares with its close of the day before (over
// holidays), or from its first positive close on; new highs and lows look at
// every non-zero close since the same calendar day a year before.
inline std::vector<RefDay> ReferenceBreadth(const std::vector<RefStock>& stocks, int from, int to) {
    std::vector<RefDay> out(static_cast<size_t>(to - from + 1));
    for (int ps = from; ps <= to;) {
        const int pe = to - ps < 255 ? to : ps + 254;
        for (const RefStock& s : stocks) {
            const int last = std::min(s.last(), pe);
            int prev = std::max(RefBack(std::max<int>(s.first, ps) - 1), static_cast<int>(s.first));
            while (prev <= s.last() && s.Close(prev) <= 0) ++prev;
            for (int d = RefForward(prev + 1); d <= last && prev <= s.last(); ++d) {
                const float c = s.Close(d);
                if (isBdayHoliday(static_cast<short>(d)) || c <= 0) continue;
                int dd, mm, yy;
                j_to_dmy(cfbday(static_cast<short>(d)), &dd, &mm, &yy);
                int ws = RefForward(ctbday(static_cast<short>(dmy_to_j(dd, mm, yy - 1))));
                ws = std::max<int>(ws, s.first);
                while (ws <= s.last() && s.Close(ws) <= 0) ++ws;
                bool high = true, low = true;
                for (int w = ws; w < d; ++w) {
                    const float v = s.Close(w);
                    if (v != 0 && v > c) high = false;
                    if (v != 0 && v < c) low = false;
                }
                RefDay& r = out[static_cast<size_t>(d - from)];
                const float p = s.Close(prev);
                const int64_t v = s.volumes[static_cast<size_t>(d - s.first)];
                if (c > p)
                    ++r.advances, r.upVolume += v;
                else if (c < p)
                    ++r.declines, r.downVolume += v;
                else
                    ++r.unchanged, r.unchangedVolume += v;
                ++r.total;
                r.totalVolume += v;
                r.highs += high;
                r.lows += low;
                prev = d;
            }
        }
        if (pe >= to) break;
        ps = RefForward(pe + 1);
    }
    return out;
}

inline tagMarketData Stored(const RefDay& r) {
    tagMarketData m{};
    m.advances = static_cast<int16_t>(r.advances);
    m.declines = static_cast<int16_t>(r.declines);
    m.unchanged = static_cast<int16_t>(r.unchanged);
    m.totalIssues = static_cast<int16_t>(r.total);
    m.newHighs = static_cast<int16_t>(r.highs);
    m.newLows = static_cast<int16_t>(r.lows);
    m.upVolume = static_cast<uint32_t>(r.upVolume / 10);
    m.downVolume = static_cast<uint32_t>(r.downVolume / 10);
    m.unchangedVolume = static_cast<uint32_t>(r.unchangedVolume / 10);
    m.totalVolume = static_cast<uint32_t>(r.totalVolume / 10);
    return m;
}

}  // namespace lltest
