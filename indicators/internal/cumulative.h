// What the running totals share: each bar's contribution to OBV, AcmDis,
// MnyFlow, P-Vol and N-Vol, and the backward derivation that fills a block
// from the total of the block after it, so blocks computed in any order join
// without a step (also for the breadth totals).
#pragma once

#include "indicators/internal/volumebars.h"
#include "indicators/storage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ll {

enum class TotalKind { Obv, AccDis, MnyFlow, PVol, NVol };

// What a bar adds to its total, given the bar before it. A real-time OBV
// takes the volume times 0.01; the others the volume as it is. A walk of one
// kind takes Of<kind> and so decides the kind once, not at every bar; one
// over a ticker without breadth totals reads its volumes as RecordVolume.
template <class Volume = BarVolume>
struct BasicContribution {
    TotalKind kind;
    Volume volume;

    // Calls fn.template operator()<K>() for the kind.
    template <class Fn>
    __attribute__((always_inline)) auto Dispatch(Fn fn) const {
        switch (kind) {
        case TotalKind::Obv:
            return fn.template operator()<TotalKind::Obv>();
        case TotalKind::AccDis:
            return fn.template operator()<TotalKind::AccDis>();
        case TotalKind::MnyFlow:
            return fn.template operator()<TotalKind::MnyFlow>();
        case TotalKind::PVol:
            return fn.template operator()<TotalKind::PVol>();
        case TotalKind::NVol:
            break;
        }
        return fn.template operator()<TotalKind::NVol>();
    }

    float operator()(const tagPriceData& bar, const tagPriceData& previous) const {
        return Dispatch([&]<TotalKind K>() __attribute__((always_inline)) { return Of<K>(bar, previous); });
    }
    float operator()(const RTPriceData& bar, const RTPriceData& previous) const {
        return Dispatch([&]<TotalKind K>() __attribute__((always_inline)) { return Of<K>(bar, previous); });
    }

    template <TotalKind K>
    float Of(const tagPriceData& bar, const tagPriceData& previous) const {
        return Of<K>(bar, previous, volume(bar), volume(previous), 0.001f);
    }
    template <TotalKind K>
    float Of(const RTPriceData& bar, const RTPriceData& previous) const {
        return Of<K>(bar, previous, volume(bar), volume(previous), K == TotalKind::Obv ? 0.01f : 0.001f);
    }

private:
    template <TotalKind K, class B>
    static float Of(const B& bar, const B& previous, float v, float pv, float scale) {
        const float h = static_cast<float>(bar.high), l = static_cast<float>(bar.low);
        const float c = static_cast<float>(bar.close), pc = static_cast<float>(previous.close);
        // Where the close lies in the bar's range, -1 to 1 (only the flows divide for it).
        auto clv = [&] { return h == l ? 0 : ((c - l) - (h - c)) / (h - l); };
        if constexpr (K == TotalKind::Obv) {
            return SignedBy(v * scale, c > pc, c < pc);
        } else if constexpr (K == TotalKind::AccDis) {
            return v * clv() * 0.001f;
        } else if constexpr (K == TotalKind::MnyFlow) {
            return v * ((h + l + c) / 3) * clv() / 1000000;
        } else {
            if (pc == 0 || (K == TotalKind::PVol ? !(v > pv) : !(v < pv))) return 0;
            return (c / pc - 1) * 100;
        }
    }
    // x when up, -x when down, else 0, chosen by masks: a close's direction
    // is as likely one way as the other, so a branch on it mostly mispredicts.
    static float SignedBy(float x, bool up, bool down) {
        uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        bits = (bits & -static_cast<uint32_t>(up)) | ((bits ^ 0x80000000u) & -static_cast<uint32_t>(down));
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }
};

using Contribution = BasicContribution<>;

// The price records of days [low, high] in the ticker's step, copied once
// for a backward derivation, which reads each bar and the bar before it.
class RecordWindow {
public:
    RecordWindow(Ticker* ticker, int low, int high);
    const tagPriceData& operator[](short day) const { return records_[(day - low_) / step_]; }
    // Whether the day's record is a holiday's.
    bool IsHoliday(short day) const { return (*this)[day].weekday == 7; }

private:
    int low_, step_;
    std::vector<tagPriceData> records_;
};

// Where a backward derivation puts a holiday of the block: the total of the
// next data bar after it, or of the last one before it.
enum class HolidayTotal { Later, Earlier };

// Fills the block of `count` bars from `date` backwards from `total`, the
// total at data day `from` after the block: each data bar's total is the
// later data bar's total less that bar's contribution, contribution(later
// day, earlier day). Holidays of the block take the total their rule names;
// those before the block's first data bar, with HolidayTotal::Earlier, the
// total of the data bar before the block (0 when there is none within a
// block's length). Returns
// the total of the earliest data bar reached; with no bars to fill (count 0)
// that is the total at the first data bar at or after `date`. `isHoliday`
// tells a day without data (the price record's, or the breadth record's).
template <class Record, class Contribute, class IsHoliday>
float DeriveBackward(Ticker* ticker, Record* out, short date, int count, short from, float total, HolidayTotal holidays,
                     Contribute contribution, IsHoliday isHoliday) {
    const int step = ticker->isWeekly() ? 5 : 1;
    const int end = date + count * step;
    std::vector<int> waiting;  // holiday slots waiting for the data bar before them
    int later = from;
    // A filled record holds the total as its first value, any others zero.
    const auto fill = [out](int slot, float value) {
        out[slot] = Record{};
        if constexpr (requires { out->value; })
            out[slot].value = value;
        else
            out[slot].value1 = value;
    };
    const int lowest = std::max<int>(ticker->GetFirstData(), date - kBlockBars * step);
    for (int d = from - step; d >= lowest; d -= step) {
        const bool inBlock = d >= date && d < end;
        if (d < date && waiting.empty()) break;
        if (isHoliday(static_cast<short>(d))) {
            if (!inBlock) continue;
            const int slot = (d - date) / step;
            if (holidays == HolidayTotal::Later)
                fill(slot, total);
            else
                waiting.push_back(slot);
            continue;
        }
        total = total - contribution(static_cast<short>(later), static_cast<short>(d));
        later = d;
        for (int slot : waiting) fill(slot, total);
        waiting.clear();
        if (inBlock) fill((d - date) / step, total);
    }
    return total;
}

}  // namespace ll
