// Breadth over about 20 stocks and 600 business days with holidays, for
// markets over "ALLSTOCK", a list, a sector gathered from the lists and a
// group: full mode writes the files a plain reference writes, and range and
// update reruns over changed prices change only their days.
#include "series/ormbak/compmarket.h"

#include "market/masterlist.h"
#include "tests/series/breadthhome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

using namespace lltest;

constexpr int kDays = 600;

class BreadthFixture : public BreadthHome {
protected:
    void SetUp() override {
        db.Bars("IDX", ctIndex, Day(0), std::vector<Bar>(kDays, Flat(100)));
        for (int i = 0; i < 18; ++i) AddStock("S" + std::to_string(i), Day(0), kDays, static_cast<unsigned>(i));
        AddStock("LATE", Day(kDays - 150), 150, 99);  // starts inside the year window
        AddStock("INACT", Day(0), kDays, 77, false);
        // A stock the master list holds without its file.
        MasterList master(TICKER_READWRITE, "master", homeFile("eq/").c_str());
        SymDesc record{};
        std::strcpy(record.ticker, "NOFILE");
        record.classType = ctStock;
        record.active = 1;
        record.FirstDate = Day(0);
        record.LastData = db.Today();
        master.AddTicker(&record);

        db.Bars("SECX", ctSector, Day(0), {});
        db.Bars("GRPX", ctGroup, Day(0), {});
        db.List("TECH", {{"TECH", "S0"},
                         {"TECH", "S1"},
                         {"TECH", "S2"},
                         {"TECH", "S3"},
                         {"TECH", "LATE"},
                         {"TECH", "INACT"},
                         {"TECH", "NOFILE"}});
        db.List("sectors", {{"sectors", "SECX"},
                            {"SECX", "GRPX"},
                            {"SECX", "S13"},
                            {"GRPX", "S8"},
                            {"GRPX", "S9"},
                            {"GRPX", "S10"},
                            {"GRPX", "S3"}});
        for (const auto& [market, symbol] : kMarkets) MakeMarket(market, symbol, Day(0));
    }

    short Day(int index) const { return db.Day(index, kDays); }

    // Closes on a grid of halves (ties happen), a day without data now and then.
    void AddStock(const std::string& symbol, short first, int days, unsigned seed, bool active = true) {
        RefStock s{first, {}, {}};
        unsigned h = seed * 2654435761u + 1;
        float close = 20;
        std::vector<Bar> bars;
        for (int i = 0; i < days; ++i) {
            h = h * 1103515245u + 12345u;
            close = std::max(1.0f, close + (static_cast<int>(h >> 16) % 5 - 2) * 0.5f);
            const bool gap = (h >> 8) % 41 == 0;
            const int32_t volume = 1000 + static_cast<int32_t>((h >> 4) % 90000);
            s.closes.push_back(gap ? 0 : close);
            s.volumes.push_back(gap ? 0 : volume);
            bars.push_back(gap ? kNoBar : Flat(close, volume));
        }
        db.Bars(symbol.c_str(), ctStock, first, bars, active);
        if (active) stocks[symbol] = s;
    }

    std::vector<RefStock> Universe(const std::vector<std::string>& symbols) {
        std::vector<RefStock> out;
        for (const std::string& symbol : symbols) out.push_back(stocks.at(symbol));
        return out;
    }
    std::vector<RefStock> Universe(const char* breadthSymbol) {
        const std::string b = breadthSymbol;
        if (b == "TECH") return Universe({"S0", "S1", "S2", "S3", "LATE"});
        if (b == "SECX") return Universe({"S3", "S8", "S9", "S10", "S13"});
        if (b == "GRPX") return Universe({"S3", "S8", "S9", "S10"});
        std::vector<RefStock> all;
        for (const auto& [symbol, s] : stocks) all.push_back(s);
        return all;
    }

    // The start a percent of 50 gives: the first date by which half the universe trades.
    static short HalfStart(const std::vector<RefStock>& universe) {
        std::vector<short> firsts;
        for (const RefStock& s : universe) firsts.push_back(s.first);
        std::sort(firsts.begin(), firsts.end());
        return static_cast<short>(RefForward(firsts[firsts.size() / 2 - 1]));
    }

    // The reference breadth file, written by the data model's writers.
    std::string ReferenceFile(const std::vector<tagMarketData>& records, short first, short last, short interday) {
        {
            Market m("REFM", "IDX", "", "REF", 0);
            m.SetFirstData(first);
            m.GetMarketArray().WriteBlock(records.data(), first, static_cast<short>(records.size()));
            m.SetLastData(last);
            m.SetInterdayDate(interday);
        }
        const std::string bytes = BreadthFile("REF");
        DelTicker("REFM");
        std::remove(homeFile("mkt/REF.dat").c_str());
        return bytes;
    }

    static std::vector<tagMarketData> Records(const std::vector<RefDay>& days) {
        std::vector<tagMarketData> out;
        for (const RefDay& d : days) out.push_back(Stored(d));
        return out;
    }

    static void ExpectRecords(const std::vector<tagMarketData>& got, const std::vector<tagMarketData>& want,
                              const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(testing::Message() << what << " day " << i);
            EXPECT_EQ(got[i].advances, want[i].advances);
            EXPECT_EQ(got[i].declines, want[i].declines);
            EXPECT_EQ(got[i].unchanged, want[i].unchanged);
            EXPECT_EQ(got[i].totalIssues, want[i].totalIssues);
            EXPECT_EQ(got[i].newHighs, want[i].newHighs);
            EXPECT_EQ(got[i].newLows, want[i].newLows);
            EXPECT_EQ(got[i].upVolume, want[i].upVolume);
            EXPECT_EQ(got[i].downVolume, want[i].downVolume);
            EXPECT_EQ(got[i].totalVolume, want[i].totalVolume);
        }
    }

    const std::vector<std::pair<const char*, const char*>> kMarkets = {
        {"MALL", "ALLSTOCK"}, {"MTECH", "TECH"}, {"MSEC", "SECX"}, {"MGRP", "GRPX"}};
    std::map<std::string, RefStock> stocks;
};

// Each case runs with the stocks classified in line, on one helper thread
// and on three, which count side by side.
class BreadthHelpers : public BreadthFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        BreadthFixture::SetUp();
        CompMarket::SetHelpers(GetParam());
    }
    void TearDown() override {
        CompMarket::SetHelpers(CompMarket::kByCores);
        BreadthFixture::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(InLineAndHelper, BreadthHelpers, testing::Values(0, 1, 3));

TEST_P(BreadthHelpers, FullModeWritesTheReferenceFiles) {
    CompMarket run(nullptr, CompMarket::Full, 0, 0);
    run.ComputeAllMarkets();
    EXPECT_EQ(run.errors, 3);  // NOFILE once in each of the three pieces, which all four markets share
    // At noon the market is open and the index has no interday data of
    // today, so the breadth's interday date is the business day before.
    const short interday = static_cast<short>(RefBack(db.Today() - 1));
    for (const auto& [market, symbol] : kMarkets) {
        SCOPED_TRACE(market);
        const std::vector<RefStock> universe = Universe(symbol);
        const short first = HalfStart(universe);
        const std::vector<tagMarketData> want = Records(ReferenceBreadth(universe, first, db.Today()));
        EXPECT_EQ(BreadthDates(market).first, first);
        const std::string got = BreadthFile(symbol), reference = ReferenceFile(want, first, db.Today(), interday);
        ASSERT_EQ(got.size(), reference.size());
        const auto differ = std::mismatch(got.begin(), got.end(), reference.begin());
        EXPECT_TRUE(differ.first == got.end()) << "first difference at byte " << differ.first - got.begin();
    }
}

TEST_P(BreadthHelpers, RangeAndUpdateChangeOnlyTheirDays) {
    CompMarket(nullptr, CompMarket::Full, 0, 0).ComputeAllMarkets();
    std::map<std::string, std::vector<tagMarketData>> before;
    for (const auto& [market, symbol] : kMarkets) before[market] = Breadth(market, Day(0), db.Today());
    // New prices for S3, which every universe holds.
    AddStock("S3", Day(0), kDays, 1234);

    const short from = Day(300), to = Day(500);
    CompMarket(nullptr, CompMarket::Range, from, to).ComputeAllMarkets();
    for (const auto& [market, symbol] : kMarkets) {
        std::vector<tagMarketData> want = before[market];
        const std::vector<RefDay> range = ReferenceBreadth(Universe(symbol), from, to);
        for (int d = from; d <= to; ++d)
            want[static_cast<size_t>(d - Day(0))] = Stored(range[static_cast<size_t>(d - from)]);
        ExpectRecords(Breadth(market, Day(0), db.Today()), want, market);
        before[market] = want;
    }

    // Update from an interday date five business days back.
    const short interday = Day(kDays - 6);
    for (const auto& [market, symbol] : kMarkets) {
        Market m(market, TICKER_READWRITE, ctMarket, nullptr, 0);
        m.SetInterdayDate(interday);
    }
    CompMarket(nullptr, CompMarket::Update, 0, 0).ComputeAllMarkets();
    for (const auto& [market, symbol] : kMarkets) {
        std::vector<tagMarketData> want = before[market];
        const std::vector<RefDay> days = ReferenceBreadth(Universe(symbol), interday, db.Today());
        for (int d = interday; d <= db.Today(); ++d)
            want[static_cast<size_t>(d - Day(0))] = Stored(days[static_cast<size_t>(d - interday)]);
        ExpectRecords(Breadth(market, Day(0), db.Today()), want, market);
        EXPECT_EQ(BreadthDates(market).interday, RefBack(db.Today() - 1));
    }
}

}  // namespace
