// The storage classes: indicators whose values are computed lazily, one
// block of 240 bars at a time, with three blocks cached (blocks are fixed
// windows counted from the ticker's first data day, and three consecutive
// blocks always sit in three different slots), or in a real-time library up
// to 4096 entries over the chart ticker's bars; and the value holders that map
// a stored record onto values 1, 2, 3 and the expert-rating value.
#pragma once

#include "indicators/indicator.h"
#include "indicators/library.h"

#include <cstdint>

namespace ll {
struct WalkRules;
template <class Record>
class StoredDays;
}  // namespace ll

inline constexpr int kBlockBars = 240;
inline constexpr int kBlockSlots = 3;
inline constexpr int kRealTimeEntries = 4096;

// The records the storage classes keep per bar.
struct OneVal {
    float value;
};
struct OneInt {
    int32_t value;
};
struct TwoVal {
    float value1, value2;
};
struct ThreeVal {
    float value1, value2, value3;
};
struct SixVal {
    float value[6];
};

template <class Record>
class PELMAR32_API BlockData : public Indicator {
public:
    ~BlockData() override;
    // Empties the three slots (keeping their buffers) and frees the real-time
    // arrays, so the next read computes again. Called from inside the
    // indicator's own real-time computation (an indicator it reads being made
    // and given its constants), it leaves the arrays to that computation.
    void Reset() override;

protected:
    explicit BlockData(IndicatorLibrary* library);

    // Fills out with the records of `count` bars from the date: in a daily
    // library a block (its first business day, 1..240 bars); in a real-time
    // library the bars around (date, time), their calendar days and times
    // going to the two arrays, the result being the index of the newest entry
    // written. This version only clears what it is given and returns 1; every
    // indicator overrides it and calls it first.
    virtual int ComputeBlock(Record* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut);

    // The record of the bar at the date (and time, in a real-time library),
    // valid until the next read: in a daily library the block's own entry,
    // otherwise `current`. Zeros before the ticker's first data or without a
    // ticker.
    const Record& GetData(short date, int32_t time) {
        if (library->GetLibType() != 0) return ReadRealTime(date, time);
        // Reads that stay in the block located last need no new lookup.
        const unsigned offset = static_cast<unsigned>(date - hitFirst_);
        if (offset < hitSpan_) return hitData_[hitWeekly_ ? offset / 5 : offset];
        return ReadDaily(date);
    }

    // Whether the block before (after) the date's block is held, and in which
    // slot; false before the first data or without a ticker.
    int IsPrevBlockCached(short date, int* slot);
    int IsNextBlockCached(short date, int* slot);
    // For a computation that carries a running value from block to block:
    // when the block before the date's one is held, the entry of its last data
    // bar (null when it has none); a held block after the date's one was
    // computed from another start and is released. Null when nothing is held
    // before.
    const Record* ContinueFrom(short date);
    // For a total derived backwards from the block after the date's one:
    // when that block is held, the entry of its first data bar, whose day
    // goes to *barDay; a held block before the date's one was computed from
    // another start and is released. Null when nothing is held after or the
    // block after has no data bar.
    const Record* DeriveFrom(short date, short* barDay);
    // Marks a slot empty. Slots are emptied only through it (and Reset).
    void ReleaseBlock(int slot);

    // Runs the bar walk of a block (daily) or of the real-time bars with a
    // computation's state (internal/walk.h).
    template <class State>
    int Walk(Record* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut,
             const ll::WalkRules& rules, State& state);

    short blockStart[kBlockSlots];
    Record* blockData[kBlockSlots];
    short lastDate;
    int32_t lastTime;
    int rtLast;
    short* rtDates;
    int32_t* rtTimes;
    Record* rtValues;
    Record current;

private:
    friend class ll::StoredDays<Record>;

    const Record& ReadDaily(short date);
    const Record& ReadRealTime(short date, int32_t time);
    // Computes the block that starts at `start` into a slot.
    void FillBlock(int slot, short start);
    void ComputeRealTime(short date, int32_t time);
    bool SameBlock(int slot, short start) const;

    // Forgets the block located last when it sits in the slot.
    void Unlocate(int slot);

    // The block located last while its slot holds it (hitSpan_ 0 otherwise):
    // its entries and slot, the business days it covers from hitFirst_ on,
    // and whether the ticker is read weekly.
    const Record* hitData_ = nullptr;
    int hitFirst_ = 0;
    unsigned hitSpan_ = 0;
    int hitSlot_ = 0;
    bool hitWeekly_ = false;
    bool computingRealTime_ = false;
    unsigned resets_ = 0;  // how many times Reset ran
};

extern template class PELMAR32_API BlockData<OneVal>;
extern template class PELMAR32_API BlockData<OneInt>;
extern template class PELMAR32_API BlockData<TwoVal>;
extern template class PELMAR32_API BlockData<ThreeVal>;
extern template class PELMAR32_API BlockData<SixVal>;

using OneValData = BlockData<OneVal>;
using OneIntData = BlockData<OneInt>;
using TwoValData = BlockData<TwoVal>;
using ThreeValData = BlockData<ThreeVal>;
using SixValData = BlockData<SixVal>;

// Value 1 is the float.
class PELMAR32_API OneValInd : public OneValData {
public:
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;

protected:
    using OneValData::OneValData;
};

// Value 1 is the int, as a float.
class PELMAR32_API OneIntInd : public OneIntData {
public:
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;

protected:
    using OneIntData::OneIntData;
};

// Values 1 and 2 are the two floats.
class PELMAR32_API TwoValInd : public TwoValData {
public:
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;

protected:
    using TwoValData::TwoValData;
};

// Value 1 is the first float; the second is the expert-rating value, not a
// line, so value 2 reads 0.
class PELMAR32_API OneValERInd : public TwoValInd {
public:
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    float GetERValue(short date, int32_t time) override;
    float GetERValue(short date) override;

protected:
    using TwoValInd::TwoValInd;
};

// Values 1, 2 and 3 are the three floats.
class PELMAR32_API ThreeValInd : public ThreeValData {
public:
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    float GetUserValue3(short date, int32_t time) override;
    float GetUserValue3(short date) override;

protected:
    using ThreeValData::ThreeValData;
};
