// nAgo(ticker, day, n) for days asked in rising order, as a walk asks them:
// the answer for the day before moves up by one trading day for each trading
// day passed since, so a bar costs a weekday test or two instead of n. An
// answer at the ticker's first data (perhaps clamped there) and a weekly
// ticker are asked of nAgo itself.
#pragma once

#include "market/calendar.h"
#include "market/ticker.h"

namespace ll {

class TradingDaysBack {
public:
    TradingDaysBack(Ticker* ticker, int n) : ticker_(ticker), n_(n) {}

    short operator()(short day) {
        if (!ticker_ || n_ <= 0 || ticker_->isWeekly() || !known_ || day < day_ || ago_ <= ticker_->GetFirstData()) {
            known_ = true;
            day_ = day;
            ago_ = nAgo(ticker_, day, n_);
            return ago_;
        }
        for (int passed = day_; passed < day; ++passed)
            if (Trading(passed)) {
                do ++ago_;
                while (!Trading(ago_));
            }
        day_ = day;
        return ago_;
    }

private:
    static bool Trading(int day) { return daywk(cfbday(static_cast<short>(day))) != 7; }

    Ticker* ticker_;
    int n_;
    bool known_ = false;
    short day_ = 0, ago_ = 0;
};

}  // namespace ll
