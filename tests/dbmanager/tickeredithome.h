// Test support for editing one ticker: a test database (fixed clock, own
// equity, group and portfolio folders, an empty master list) with the
// headless dialog host, and the path of a symbol's data file.
#pragma once

#include "platform/winmsg/dialoghost.h"
#include "tests/support/headless.h"
#include "tests/support/testdb.h"

#include <vector>

namespace lltest {

class TickerEditHome : public SuiteHomeTest {
protected:
    TickerEditHome() {
        db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Master();
        SetDialogHost(nullptr);
        TakeHeadlessMessages();
    }
    ~TickerEditHome() override { SetDialogHost(nullptr); }

    TestDb db{home()};

    std::string DataFile(const char* symbol) {
        SymDesc record = db.Record(symbol);
        return FullPath(static_cast<ClassType>(record.classType), symbol, record.path);
    }
    // count flat bars ending today, from price up by 1 a day.
    void Rising(const char* symbol, ClassType type, int count, float price, char store = 'D') {
        std::vector<Bar> bars;
        for (int i = 0; i < count; ++i) bars.push_back(Flat(price + static_cast<float>(i)));
        db.Bars(symbol, type, db.Day(0, count), bars, true, store);
    }
};

}  // namespace lltest
