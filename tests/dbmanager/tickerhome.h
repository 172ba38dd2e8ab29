// Test support for editing one ticker: the series tests' home (fixed clock,
// own equity, group and portfolio directories, an empty master list) with the
// headless dialog host, and the path of a symbol's data file.
#pragma once

#include "platform/winmsg/dialoghost.h"
#include "tests/series/serieshome.h"

#include <vector>

namespace edittest {

class TickerHome : public lltest::SeriesHome {
protected:
    TickerHome() {
        SetDialogHost(nullptr);
        TakeHeadlessMessages();
    }
    ~TickerHome() override { SetDialogHost(nullptr); }

    std::string DataFile(const char* symbol) {
        SymDesc record = Master(symbol);
        return FullPath(static_cast<ClassType>(record.classType), symbol, record.path);
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const HeadlessMessage& m : TakeHeadlessMessages()) texts.push_back(m.text);
        return texts;
    }
    // count flat bars ending today, from price up by 1 a day.
    void Rising(const char* symbol, ClassType type, int count, float price, char store = 'D') {
        std::vector<lltest::Bar> bars;
        for (int i = 0; i < count; ++i) bars.push_back(lltest::Flat(price + static_cast<float>(i)));
        MakeTicker(symbol, type, Day(0, count), bars, true, store);
    }
};

}  // namespace edittest
