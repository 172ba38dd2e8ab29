// Test support for the fundamentals library: a test database (equity, group
// and profit folders, master list, clock on Friday 15 March 2024) with
// helpers that make stocks with a recent close and fundamentals written by
// the same writer as the demo database.
#pragma once

#include "fundamentals/fundtables.h"
#include "market/masterlist.h"
#include "tests/support/testdb.h"
#include "tools/mkdemo/fundwrite.h"

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

namespace lltest {

class FundHome : public SuiteHomeTest {
protected:
    FundHome() { db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Master(); }

    TestDb db{home()};
    // A stock whose last two days close at `close`, the last `age` business days back.
    void Stock(const char* symbol, float close, bool active = true, int age = 0, const char* userCode = "") {
        db.Bars(symbol, ctStock, static_cast<short>(db.Today() - age - 1), {Flat(close), Flat(close)}, active);
        if (*userCode) SetUserCode(symbol, userCode);
    }
    void SetUserCode(const char* symbol, const char* code) {
        TickerPtr t(GetTicker(symbol, TICKER_READWRITE, ctUndefined));
        ASSERT_TRUE(t && !t->isBad()) << symbol;
        t->SetUserCode(code);
    }
    std::string UserCode(const char* symbol) { return db.Record(symbol).urc; }

    // A value of the fields type "MARKETGUIDE" (service 'M').
    FundDesc Value(const char* ticker, int field, double value, int rank = -1, short day = 0) const {
        FundDesc d{};
        std::strncpy(d.tick, ticker, 8);
        d.service = 'M';
        d.fieldnum = static_cast<int16_t>(field);
        d.bdte = day ? day : db.Today();
        d.value = value;
        d.rank = static_cast<int16_t>(rank);
        return d;
    }
    // A ranked criterion of service 'M'.
    static CritDesc Criterion(int field, char source, char order = ' ', double weight = 1) {
        return RankedCriterion(field, 'M', source, order, weight);
    }
    // The stored record of (ticker, service 'M', field), or one with rank -2 when absent.
    FundDesc Stored(const char* ticker, int field) {
        FundData table(1, funddata, homeFile("eq/").c_str());
        FundDesc d = Value(ticker, field, 0);
        if (table.status || !table.FindFundamentals(&d)) d.rank = -2;
        return d;
    }
    // A strategy "GROWTH" over the fields (display names "Field <n>").
    static FundamentalsSettings Strategy(const std::vector<int>& fields) {
        FundamentalsSettings s;
        s.strategyName = "GROWTH";
        s.strategyDescription = "Growth at a price";
        for (int f : fields) s.fields.emplace_back(f, "Field " + std::to_string(f));
        return s;
    }
    std::string EquityFile(const std::string& name) const { return homeFile("eq/" + name); }
};

}  // namespace lltest
