// A probe indicator for the tests: each bar's value is its own business day
// (a weekly bar's is its Friday; a real-time bar's is its time), and it
// records every block computation it is asked for, so a test sees which
// blocks were computed and how long.
#pragma once

#include "indicators/storage.h"
#include "market/ticker.h"
#include "rtchart/chartticker.h"

#include <vector>

namespace lltest {

class Probe : public OneValInd {
public:
    struct Call {
        short date;
        int count;
        bool operator==(const Call&) const = default;
    };

    explicit Probe(IndicatorLibrary* library) : OneValInd(library) {}
    const char* GetClassNameA() override { return "Probe"; }

    std::vector<Call> calls;
    short SlotStart(int slot) const { return blockStart[slot]; }

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override {
        OneValInd::ComputeBlock(out, date, count, time, datesOut, timesOut);
        calls.push_back({date, count});
        if (library->GetLibType() != 0) return RealTime(out, datesOut, timesOut);
        const int step = library->GetTicker()->isWeekly() ? 5 : 1;
        for (int i = 0; i < count; ++i) out[i].value = static_cast<float>(date + i * step);
        return 1;
    }

private:
    // Every bar the chart ticker holds, oldest first; the newest entry's index.
    int RealTime(OneVal* out, short* datesOut, int32_t* timesOut) {
        CChartRTTicker* chart = library->GetRTTicker();
        RTPriceData bar{};
        int k = 0;
        for (unsigned index = chart->GetHead(); index-- > 0 && chart->GetPrice(index, bar); ++k) {
            out[k].value = static_cast<float>(bar.time);
            datesOut[k] = bar.day;
            timesOut[k] = bar.time;
        }
        return k - 1;
    }
};

}  // namespace lltest
