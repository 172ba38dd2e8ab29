// A market for rule run-time tests, made with the data model's writers and
// read through the real indicator library: daily "AAA" (a stock closing at
// 2m + 1 on its m-th trading day), "NEG" (an index closing at -(m + 1)),
// "LATE" (a mutual fund starting 200 days in) and "WKLY" (a stock read
// weekly), 300 business days from Monday 4 January 2010, holidays included.
// The reference evaluator beside it computes dates, windows and values from
// the rules' own definitions over the price records the data model gives.
#pragma once

#include "market/calendar.h"
#include "rules/fields.h"
#include "rules/rtt.h"
#include "tests/indicators/indicatorhome.h"

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

namespace lltest {

class MarketHome : public IndicatorHome {
protected:
    static constexpr int kDays = 300;
    static constexpr int kLateStart = 200;
    const short start = Bday(4, 1, 2010);

    MarketHome() {
        ll::SetRuleFieldSource(nullptr);
        db.Bars("AAA", ctStock, start, Series([](int m) { return 2.0f * m + 1; }));
        db.Bars("NEG", ctIndex, start, Series([](int m) { return -(m + 1.0f); }));
        std::vector<Bar> late = RandomBars(kDays - kLateStart, 11);
        db.Bars("LATE", ctMutualFund, static_cast<short>(start + kLateStart), late);
        db.Bars("WKLY", ctStock, start, RandomBars(kDays, 5));
    }
    ~MarketHome() override { RTTSetTicker(nullptr); }

    // Bars of kDays business days, holidays empty, closes by trading-day count.
    std::vector<Bar> Series(const std::function<float(int)>& close) const {
        std::vector<Bar> bars;
        for (int i = 0, m = 0; i < kDays; ++i)
            bars.push_back(isBdayHoliday(static_cast<short>(start + i)) ? kNoBar : Flat(close(m++)));
        return bars;
    }

    int Compile(const std::string& text) {
        std::string copy = text;
        return RTTCompile(nullptr, copy.data());
    }
    void Bind(const char* symbol, bool weekly = false) {
        std::string name = symbol;
        RTTSetTickerByName(name.data(), weekly);
    }
    int Rule(const char* name, short day) {
        short d = day;
        return RTTRunRule(const_cast<char*>(name), &d);
    }
    float Udf(const char* name, short day) { return RTTRunUsrDef(const_cast<char*>(name), day); }
};

// The reference: a ticker read as the rules read it, and the rules'
// definitions of going back, windows and the window functions.
struct Reference {
    TickerPtr ticker;
    bool invalid = false;  // set where the rules set the invalid flag

    bool Holiday(int day) { return ticker->GetPriceArray()[static_cast<short>(day)].weekday == 7; }
    float Close(int day) { return ticker->GetPriceArray()[static_cast<short>(day)].close; }
    int First() { return ticker->GetFirstData(); }

    int Back(int date, int n) {
        if (ticker->isWeekly()) {
            const int friday = date - bdaywk(static_cast<short>(date)) + 4 - 5 * n;
            if (friday < First()) return invalid = true, First();
            return friday;
        }
        if (n < 0) return date;
        int day = date;
        if (n == 0) {
            while (day < First() || Holiday(day)) {
                if (day - 1 < First()) return invalid = true, First();
                --day;
            }
            return day;
        }
        for (int counted = 0; counted < n;) {
            if (day - 1 < First()) return invalid = true, First();
            --day;
            if (!Holiday(day)) ++counted;
        }
        return day;
    }
    // The trading days of a window, oldest first.
    std::vector<int> Days(int date, int periods, int offset, int extra = -1) {
        const int end = Back(date, offset);
        const int first = Back(end, extra >= 0 ? periods + extra : periods - 1);
        std::vector<int> days;
        for (int d = first; d <= end; d += ticker->isWeekly() ? 5 : 1)
            if (!Holiday(d)) days.push_back(d);
        return days;
    }
    float High(int date, int periods, int offset = 0) {
        float r = 0;
        for (int d : Days(date, periods, offset)) r = Close(d) > r ? Close(d) : r;
        return r;
    }
    float Low(int date, int periods, int offset = 0) {
        float r = FLT_MAX;
        for (int d : Days(date, periods, offset)) r = Close(d) < r ? Close(d) : r;
        return r;
    }
    float Sum(int date, int periods, int offset = 0) {
        float r = 0;
        for (int d : Days(date, periods, offset)) r += Close(d);
        return r;
    }
    float Slope(int date, int periods) {
        float n = 0, sx = 0, sy = 0, sxy = 0, sxx = 0;
        for (int d : Days(date, periods, 0)) {
            n += 1;
            sx += n;
            sy += Close(d);
            sxy += n * Close(d);
            sxx += n * n;
        }
        if (n < 2) return invalid = true, 0.0f;
        return (n * sxy - sx * sy) / (n * sxx - sx * sx);
    }
    float Exponential(int date, int periods) {
        const float alpha = 2.0f / (static_cast<float>(periods) + 1);
        bool seeded = false;
        float r = 0;
        for (int d : Days(date, periods, 0, 50)) {
            r = seeded ? r * (1 - alpha) + alpha * Close(d) : Close(d);
            seeded = true;
        }
        return r;
    }
};

}  // namespace lltest
