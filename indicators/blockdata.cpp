// The block cache and the real-time arrays of the storage classes, for the
// five record kinds. A slot's start is set only once its block is complete,
// so no read ever sees a block being computed.
#include "indicators/internal/blocks.h"
#include "indicators/internal/fpguard.h"
#include "indicators/storage.h"
#include "market/calendar.h"
#include "rtchart/chartticker.h"

#include <algorithm>
#include <climits>
#include <new>

namespace ll {

// Maps a day to a fixed run of bars and serves that run's records from a ring of slots, computing
// a run when it is first asked for. ReadDaily locates the block, lets FillBlock call the
// ComputeBlock override if the slot holds another start, and returns a reference into the slot. An
// override may carry on from a neighbouring block through ContinueFrom or DeriveFrom. ReadRealTime
// uses separate sorted arrays, filled by the same override. blockStart is the key to a slot, and
// kNoDate there means its contents must not be used.
BlockPlace LocateBlock(Ticker* ticker, short day) {
    BlockPlace place;
    if (!ticker) return place;
    place.weekly = ticker->isWeekly() != 0;
    const int step = place.weekly ? 5 : 1;
    const int first = ticker->GetFirstData();
    const int bar = BarDay(place.weekly, day);
    if (bar < first) return place;
    // Weekly bars lie 5 days apart: with first 100 and bar 130, e is 6, against 30 on a daily
    // ticker.
    const int e = (bar - first) / step;
    const int n = e / kBlockBars;
    const int start = first + n * kBlockBars * step;
    // Tested as an int, because a start past SHRT_MAX would wrap in the cast below.
    if (start > SHRT_MAX) return place;
    place.found = true;
    // Blocks n and n + kBlockSlots share a slot, so a slot number alone never identifies a block;
    // its start must be compared too.
    place.slot = n % kBlockSlots;
    place.index = e % kBlockBars;
    place.start = static_cast<short>(start);
    place.firstDay = place.weekly ? start - 4 : start;
    return place;
}

}  // namespace ll

template <class Record>
BlockData<Record>::BlockData(IndicatorLibrary* owner)
    : Indicator(owner),
      lastDate(kNoDate),
      lastTime(0),
      rtLast(0),
      rtDates(nullptr),
      rtTimes(nullptr),
      rtValues(nullptr),
      current() {
    for (int s = 0; s < kBlockSlots; ++s) {
        blockStart[s] = kNoDate;
        blockData[s] = nullptr;
    }
}

template <class Record>
BlockData<Record>::~BlockData() {
    for (Record* data : blockData) delete[] data;
    delete[] rtDates;
    delete[] rtTimes;
    delete[] rtValues;
}

template <class Record>
void BlockData<Record>::Reset() {
    // Only the keys are cleared; the slot buffers stay allocated for the next fill.
    for (short& start : blockStart) start = kNoDate;
    ++resets_;
    hitSpan_ = 0;
    lastDate = kNoDate;
    lastTime = 0;
    // A Reset that arrives while ComputeRealTime runs must leave the arrays alone, since
    // ComputeBlock is still writing to them.
    if (computingRealTime_) return;
    delete[] rtDates;
    delete[] rtTimes;
    delete[] rtValues;
    rtDates = nullptr;
    rtTimes = nullptr;
    rtValues = nullptr;
}

// Zeroes whatever arrays it is given; a daily fill passes null for dates and times. In a real-time
// fill the return value becomes the index of the newest entry.
template <class Record>
int BlockData<Record>::ComputeBlock(Record* out, short, int count, int32_t, short* datesOut, int32_t* timesOut) {
    std::fill_n(out, count, Record{});
    if (datesOut) std::fill_n(datesOut, count, short{0});
    if (timesOut) std::fill_n(timesOut, count, int32_t{0});
    return 1;
}

template <class Record>
bool BlockData<Record>::SameBlock(int slot, short start) const {
    return blockStart[slot] == start && blockData[slot];
}

template <class Record>
const Record& BlockData<Record>::ReadDaily(short date) {
    const ll::BlockPlace place = ll::LocateBlock(library->GetTicker(), date);
    if (!place.found) {
        current = Record{};
        return current;
    }
    if (!SameBlock(place.slot, place.start)) FillBlock(place.slot, place.start);
    // Still no match means FillBlock could not allocate the buffer, so the read gives a zero
    // record.
    if (!SameBlock(place.slot, place.start)) {
        current = Record{};
        return current;
    }
    // Remembers the block as a range of days, not bars, hence the 5 days per weekly bar. hitData_
    // points into the slot, so whatever invalidates the slot must also call Unlocate.
    hitData_ = blockData[place.slot];
    hitFirst_ = place.firstDay;
    hitSpan_ = place.weekly ? 5 * kBlockBars : kBlockBars;
    hitSlot_ = place.slot;
    hitWeekly_ = place.weekly;
    return blockData[place.slot][place.index];
}

template <class Record>
void BlockData<Record>::Unlocate(int slot) {
    if (slot == hitSlot_) hitSpan_ = 0;
}

template <class Record>
void BlockData<Record>::FillBlock(int slot, short start) {
    Ticker* ticker = library->GetTicker();
    const bool weekly = ticker->isWeekly() != 0;
    const int last = ll::BarDay(weekly, ticker->GetLastData());
    // The key and the remembered hit go before the buffer is touched, so a failed allocation
    // leaves the slot empty.
    blockStart[slot] = kNoDate;
    Unlocate(slot);
    if (!blockData[slot]) blockData[slot] = new (std::nothrow) Record[kBlockBars];
    Record* out = blockData[slot];
    if (!out) return;
    // Counts the bars from start through the last one, both included: daily, start 500 and last
    // 509 give 10. A block starting after the last data gives 0, and ComputeBlock is then not
    // called.
    const int bars = std::min(last < start ? 0 : (last - start) / (weekly ? 5 : 1) + 1, kBlockBars);
    // Bars after the last data are not passed on and read 0.
    std::fill(out + bars, out + kBlockBars, Record{});
    auto compute = [&] {
        if (bars > 0) ComputeBlock(out, start, bars, 0, nullptr, nullptr);
    };
    ll::RunGuarded(*this, compute);
    blockStart[slot] = start;
}

// Writes the slot number even when it returns 0 for a block that isn't held; only a day that can't
// be located leaves it unset.
template <class Record>
int BlockData<Record>::IsPrevBlockCached(short date, int* slot) {
    const ll::BlockPlace place = ll::LocateBlock(library->GetTicker(), date);
    if (!place.found) return 0;
    *slot = (place.slot + kBlockSlots - 1) % kBlockSlots;
    const int start = place.start - kBlockBars * (place.weekly ? 5 : 1);
    return start >= library->GetTicker()->GetFirstData() && SameBlock(*slot, static_cast<short>(start));
}

template <class Record>
int BlockData<Record>::IsNextBlockCached(short date, int* slot) {
    const ll::BlockPlace place = ll::LocateBlock(library->GetTicker(), date);
    if (!place.found) return 0;
    *slot = (place.slot + 1) % kBlockSlots;
    // Kept as an int until it is known to fit, as in LocateBlock.
    const int start = place.start + kBlockBars * (place.weekly ? 5 : 1);
    return start <= SHRT_MAX && SameBlock(*slot, static_cast<short>(start));
}

// Gives the last record of the block before that is not a holiday (weekday 7), or null if that
// block isn't held or has only holidays. The pointer leads into the cache, so take the value
// before that slot is filled again.
template <class Record>
const Record* BlockData<Record>::ContinueFrom(short date) {
    int before = 0, after = 0;
    if (!IsPrevBlockCached(date, &before)) return nullptr;
    // The block after may rest on a different starting total. Releasing it makes its next read
    // compute it again, so no jump is left between the two.
    if (IsNextBlockCached(date, &after)) ReleaseBlock(after);
    Ticker* ticker = library->GetTicker();
    const int step = ticker->isWeekly() ? 5 : 1;
    VPriceArray& prices = ticker->GetPriceArray();
    for (int k = kBlockBars - 1; k >= 0; --k)
        if (prices[static_cast<short>(blockStart[before] + k * step)].weekday != 7) return &blockData[before][k];
    return nullptr;
}

// Mirror of ContinueFrom: gives the first record of the block after that is not a holiday, and its
// day in barDay, which is set only on success. The block before is released for the same reason.
template <class Record>
const Record* BlockData<Record>::DeriveFrom(short date, short* barDay) {
    int before = 0, after = 0;
    if (!IsNextBlockCached(date, &after)) return nullptr;
    if (IsPrevBlockCached(date, &before)) ReleaseBlock(before);
    Ticker* ticker = library->GetTicker();
    const int step = ticker->isWeekly() ? 5 : 1;
    VPriceArray& prices = ticker->GetPriceArray();
    for (int k = 0; k < kBlockBars; ++k) {
        const int day = blockStart[after] + k * step;
        // Bars past the last data hold zeros, not totals, and can't serve as an anchor. The test
        // also comes before the cast to short.
        if (day > ticker->GetLastData()) break;
        if (prices[static_cast<short>(day)].weekday != 7) {
            *barDay = static_cast<short>(day);
            return &blockData[after][k];
        }
    }
    return nullptr;
}

template <class Record>
void BlockData<Record>::ReleaseBlock(int slot) {
    blockStart[slot] = kNoDate;
    Unlocate(slot);
}

template <class Record>
const Record& BlockData<Record>::ReadRealTime(short date, int32_t time) {
    // Compares the date as passed in, not its cfbday value, which is why lastDate stores it
    // unconverted.
    if (date == lastDate && time == lastTime) return current;
    if (!rtValues) {
        rtDates = new (std::nothrow) short[kRealTimeEntries];
        rtTimes = new (std::nothrow) int32_t[kRealTimeEntries];
        rtValues = new (std::nothrow) Record[kRealTimeEntries];
        if (!rtDates || !rtTimes || !rtValues) {
            // Frees whichever arrays were obtained, so the next read starts again from null.
            Reset();
            current = Record{};
            return current;
        }
        ComputeRealTime(date, time);
    } else {
        // Kept while (day, time) lies between the first and the newest entry,
        // both compared by day and then time, also when they share a day.
        const int c = cfbday(date);
        const bool beforeFirst = c < rtDates[0] || (c == rtDates[0] && time < rtTimes[0]);
        const bool afterNewest = c > rtDates[rtLast] || (c == rtDates[rtLast] && time > rtTimes[rtLast]);
        if (beforeFirst || afterNewest) ComputeRealTime(date, time);
    }
    // The entry of (c, time), or the last one probed when none matches.
    const int c = cfbday(date);
    // Needs entries in ascending order of day, then time. With times 600, 605 and 610 on one day,
    // asking for 607 probes 605, then 610, and ends there, so the entry of 610 is returned.
    int lo = 0, hi = rtLast, mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const bool before = rtDates[mid] < c || (rtDates[mid] == c && rtTimes[mid] < time);
        const bool after = rtDates[mid] > c || (rtDates[mid] == c && rtTimes[mid] > time);
        if (before)
            lo = mid + 1;
        else if (after)
            hi = mid - 1;
        else
            break;
    }
    // Set after any fill, because a Reset during it puts lastDate back to kNoDate.
    lastDate = date;
    lastTime = time;
    current = rtValues[mid];
    return current;
}

template <class Record>
void BlockData<Record>::ComputeRealTime(short date, int32_t time) {
    computingRealTime_ = true;
    // The clamp keeps rtLast a valid index, as ReadRealTime uses it unchecked: a negative result
    // becomes 0.
    rtLast =
        std::clamp(ComputeBlock(rtValues, date, kRealTimeEntries, time, rtDates, rtTimes), 0, kRealTimeEntries - 1);
    computingRealTime_ = false;
}

// The member bodies are visible only here, so a new record kind needs its own line in this list.
template class BlockData<OneVal>;
template class BlockData<OneInt>;
template class BlockData<TwoVal>;
template class BlockData<ThreeVal>;
template class BlockData<SixVal>;
