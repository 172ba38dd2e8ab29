// The paged record cache shared by price and breadth records. Each slot keeps
// its page and, beside it, the page as it was read; write-back hands the
// subclass only the runs of records that differ, so untouched records are
// never re-encoded (an encoding that does not round-trip cannot creep in).
#include "market/pricearray.h"

#include "market/calendar.h"
#include "platform/suiteio/files.h"

#include <cstring>
#include <new>

template <class Record>
VDataArray<Record>::VDataArray()
    : weekly(0),
      offset(0),
      skew(0),
      pageStart(0),
      curSlot(0),
      cursor(nullptr),
      first(nullptr),
      last(nullptr),
      tracking(1) {
    for (Slot& slot : slots) slot = {kEmptySlot, nullptr};
}

template <class Record>
VDataArray<Record>::~VDataArray() {
    for (Slot& slot : slots) delete[] slot.page;
}

// The record index of a day (weekly: its week number), as 16-bit arithmetic.
static int RecordIndex(int weekly, short offset, short day) {
    int d = day;
    if (weekly) d += 4 - bdaywk(day);
    const int i = static_cast<short>(d - offset);
    return weekly ? i / 5 : i;
}

template <class Record>
void VDataArray<Record>::set_skew(short day) {
    const int i = RecordIndex(weekly, offset, day);
    skew = static_cast<short>(127 - i % kPageRecords);
    Unsettle();
}

template <class Record>
Record& VDataArray<Record>::Locate(short day) {
    int i = RecordIndex(weekly, offset, day);
    if (i < 0) i = 0;
    const int k = i + skew;
    const int page = k / kPageRecords;
    const int slot = page % kSlots;
    const short start =
        static_cast<short>(weekly ? offset + 640 * page - 5 * skew : offset + kPageRecords * page - skew);
    if (slots[slot].start != start || !slots[slot].page) Load(slot, start);
    if (!slots[slot].page) {
        // The page could not be allocated (already reported): hand out a
        // scratch record so that callers never touch freed or null memory.
        static Record scratch;
        scratch = Record{};
        return scratch;
    }
    return Settle(slot, start, k % kPageRecords);
}

template <class Record>
void VDataArray<Record>::Load(int index, short start) {
    Slot& slot = slots[index];
    if (index == curSlot) Unsettle();
    if (!slot.page) {
        slot.page = new (std::nothrow) Record[2 * kPageRecords];
        if (!slot.page) {
            TOV_ErrorHandler("Virtual Array Allocation", 8, 5);
            return;
        }
    } else if (slot.start != kEmptySlot) {
        WriteBack(index);
    }
    slot.start = kEmptySlot;
    ReadBlock(slot.page, start, kPageRecords);
    if (!weekly && tracking)
        std::memcpy(static_cast<void*>(slot.page + kPageRecords), slot.page, kPageRecords * sizeof(Record));
    slot.start = start;
}

template <class Record>
void VDataArray<Record>::WriteBack(int index) {
    const Slot& slot = slots[index];
    if (weekly || !tracking || !slot.page || slot.start == kEmptySlot) return;
    const Record* live = slot.page;
    const Record* asRead = slot.page + kPageRecords;
    auto changed = [&](int i) { return std::memcmp(&live[i], &asRead[i], sizeof(Record)) != 0; };
    for (int i = 0; i < kPageRecords;) {
        if (!changed(i)) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < kPageRecords && changed(end)) ++end;
        WriteBlock(live + i, static_cast<short>(slot.start + i), static_cast<short>(end - i));
        i = end;
    }
}

template <class Record>
void VDataArray<Record>::Flush() {
    for (int i = 0; i < kSlots; ++i) {
        WriteBack(i);
        slots[i].start = kEmptySlot;
    }
    Unsettle();
}

template <class Record>
void VDataArray<Record>::Discard() {
    for (Slot& slot : slots) slot.start = kEmptySlot;
    Unsettle();
}

template class VDataArray<tagPriceData>;
template class VDataArray<tagMarketData>;
