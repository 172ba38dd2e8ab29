// Test support for the series computations: a suite home with its own
// equity, group and portfolio directories, an empty master list, a fixed
// clock (Friday 15 March 2024) and helpers that write tickers and user lists
// through code, so each test shows the data it holds.
#pragma once

#include "market/attach.h"
#include "market/calendar.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/tickerfile.h"
#include "market/userlist.h"
#include "platform/suiteio/clock.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace lltest {

struct Bar {
    float open, high, low, close;
    int32_t volume;
};
// A bar whose open, high and low equal its close.
inline Bar Flat(float close, int32_t volume = 1000) { return {close, close, close, close, volume}; }
inline constexpr Bar kNoBar{0, 0, 0, 0, 0};  // stored as all zeros: a day without data

struct TickerDeleter {
    void operator()(Ticker* t) const { delete t; }
};
using TickerPtr = std::unique_ptr<Ticker, TickerDeleter>;

class SeriesHome : public SuiteHomeTest {
protected:
    SeriesHome() {
        TOV_SetNow(1710504000);  // Friday 15 March 2024, 12:00 UTC
        for (const char* dir : {"eq", "grp", "prf"}) mkdir(homeFile(dir).c_str(), 0755);
        AttachMarketLibrary();
        SetEquityPaths(homeFile("eq/").c_str());
        SetGroupPaths(homeFile("grp/").c_str());
        SetProfitPaths(homeFile("prf/").c_str());
        MasterList create(NDX_CREATE, "master", homeFile("eq/").c_str());
        EXPECT_EQ(create.status, 0);
        today = GetDosDate();
    }
    ~SeriesHome() override { TOV_SetNow(0); }

    // Business day `index` of a fixture that ends today with `count` days.
    short Day(int index, int count) const { return static_cast<short>(today - (count - 1) + index); }

    // A ticker from `first` on with one bar per business day (kNoBar for none),
    // its prices stored as `storeType` says (groups always store "D").
    void MakeTicker(const char* symbol, ClassType type, short first, const std::vector<Bar>& bars,
                    bool active = true, char storeType = '4') {
        TickerPtr t(new Ticker(symbol, TICKER_CREATE, type, nullptr, 0));
        ASSERT_TRUE(t && !t->isBad()) << symbol;
        if (!IsGroupClass(type)) {
            t->SetStoreType(storeType);
            t->SetDisplayType(storeType);
        }
        t->SetFirstData(first);
        t->SetActiveStatus(active);
        VPriceArray& prices = t->GetPriceArray();
        for (size_t i = 0; i < bars.size(); ++i) {
            tagPriceData& r = prices[static_cast<short>(first + i)];
            r.open = bars[i].open;
            r.high = bars[i].high;
            r.low = bars[i].low;
            r.close = bars[i].close;
            r.volume = bars[i].volume;
        }
        t->SetLastData(static_cast<short>(first + static_cast<int>(bars.size()) - 1));
        prices.Flush();
        ASSERT_FALSE(t->isBad());
    }

    // The records of a symbol's days [first, last], read through a fresh ticker.
    std::vector<tagPriceData> Records(const char* symbol, short first, short last) {
        TickerPtr t(GetTicker(symbol, TICKER_READ, ctUndefined));
        std::vector<tagPriceData> out;
        if (!t || t->isBad()) return out;
        for (int d = first; d <= last; ++d) out.push_back(t->GetPriceArray()[static_cast<short>(d)]);
        return out;
    }

    SymDesc Master(const char* symbol) {
        MasterList master;
        SymDesc record{};
        std::strncpy(record.ticker, symbol, 8);
        master.FindTicker(&record);
        return record;
    }

    // Creates the list (its root named after it) and links each parent -> child in order.
    void MakeList(const char* name, const std::vector<std::pair<std::string, std::string>>& links) {
        UserList list(name, NDX_CREATE, GetProjectPath());
        ASSERT_EQ(list.status, 0);
        int order = 0;
        for (const auto& [parent, child] : links)
            ASSERT_TRUE(list.SetParentChild(parent.c_str(), child.c_str(), 1, ++order)) << child;
    }

    // The active state of the link parent -> child in a list (-1 when absent).
    int LinkState(const char* name, const char* parent, const char* child) {
        UserList list(name, TICKER_READ, GetProjectPath());
        NODEKEEPER node;
        for (int more = list.FirstChild(parent, node); more; more = list.NextChild(node))
            if (std::strcmp(node.symbol, child) == 0) return node.active;
        return -1;
    }

    short today = 0;
};

}  // namespace lltest
