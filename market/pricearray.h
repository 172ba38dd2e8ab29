// The record caches of tickers and markets: daily records handed out by
// business day from at most six cached pages of 128 records, read and written
// through the owner's data file. A page goes back to the file only where its
// records differ from the page as it was read, so reading never changes a file.
#pragma once

#include "market/api.h"

#include "market/internal/blockio.h"
#include "platform/base/pricedata.h"

#include <cstdint>

class Ticker;
namespace ll {
class DayBytes;
}

// One day's (or week's) breadth record, 32 bytes.
struct tagMarketData {
    int16_t weekday;
    int16_t date;  // calendar day number
    int16_t advances;
    int16_t declines;
    int16_t unchanged;
    int16_t totalIssues;
    int16_t newHighs;
    int16_t newLows;
    uint32_t upVolume;
    uint32_t downVolume;
    uint32_t unchangedVolume;
    uint32_t totalVolume;
};
static_assert(sizeof(tagMarketData) == 32);

// The paged cache over records of one kind. Record i of the owner's series
// (business day offset + i, or week i in weekly mode) sits at index
// (i + skew) mod 128 of page (i + skew) div 128; page p lives in slot p mod 6.
// Subclasses move pages to and from the file: ReadBlock fills count records
// from a start day, WriteBlock stores count records from a start day. The base
// calls WriteBlock only in daily mode and only for runs of records that
// changed since their page was read (a subclass whose owner can never write
// turns that tracking off with TrackChanges(0)); a WriteBlock writes nothing
// once its owner is bad. A returned reference stays valid (as memory) until the cache
// is destroyed; it refers to its day until its slot is reloaded or flushed.
template <class Record>
class MOSKET32_API VDataArray {
public:
    static constexpr int kPageRecords = 128;
    static constexpr int kSlots = 6;
    static constexpr int16_t kEmptySlot = INT16_MIN;  // start day of an empty slot

    VDataArray();
    VDataArray(const VDataArray&) = delete;
    VDataArray& operator=(const VDataArray&) = delete;

    virtual void WriteBlock(const Record* page, short start, short count) = 0;
    virtual void ReadBlock(Record* page, short start, short count) = 0;
    // Frees the pages without writing them.
    virtual ~VDataArray();

    // Changing how days map to records makes the next step look its page up.
    void set_offset(short day) {
        offset = day;
        Unsettle();
    }
    short get_offset() const { return offset; }
    void WeeklyOnly(int on) {
        weekly = on ? 1 : 0;
        Unsettle();
    }
    int isWeekly() const { return weekly; }

    // Aligns the pages so that the day's record is the last of its page.
    void set_skew(short day);

    // The record of a business day (weekly: of its week); a day before the
    // first gives record 0. Loads the page when needed and sets the cursor.
    Record& MarkDate(short day) {
        if (!weekly) {
            // A day of the cursor's page while its slot holds it: no lookup.
            const unsigned at = static_cast<unsigned>(day - pageStart);
            if (at < kPageRecords && first != last && day >= offset) return *(cursor = first + at);
            int i = day - offset;
            if (i < 0) i = 0;
            const int k = i + skew;
            const int slot = (k >> 7) % kSlots;
            const short start = static_cast<short>(offset + (k & ~127) - skew);
            if (slots[slot].start == start && slots[slot].page) return Settle(slot, start, k & 127);
        }
        return Locate(day);
    }
    Record& operator[](short day) { return MarkDate(day); }

    // The day's record, as MarkDate gives it, and in count how many records
    // lie from it to the end of its page, itself included. In daily mode and
    // from the offset on, they are the records of the days that follow; a
    // walk reads them in place, one lookup per page. Leaves the cursor on the
    // day's record.
    Record* PageRun(short day, int& count) {
        Record& record = MarkDate(day);
        count = &record == cursor && first != last ? static_cast<int>(last - cursor) + 1 : 1;
        return &record;
    }

    // The record after (before) the cursor, moving it.
    Record& NextData() {
        if (cursor < last) return *++cursor;
        return MarkDate(static_cast<short>(pageStart + (index() + 1) * step()));
    }
    Record& PreviousData() {
        if (cursor > first) return *--cursor;
        return MarkDate(static_cast<short>(pageStart + (index() - 1) * step()));
    }

    // Writes the changed records of every loaded page and empties all slots.
    void Flush();
    // Empties all slots without writing anything (an owner gone bad).
    void Discard();

protected:
    struct Slot {
        int16_t start;  // business day of the page's record 0, or kEmptySlot
        Record* page;   // kPageRecords live records, then the same as read
    };

    int step() const { return weekly ? 5 : 1; }
    // Whether pages keep a copy as read for write-back (on by default).
    void TrackChanges(int on) { tracking = on ? 1 : 0; }
    Record& Locate(short day);
    void Load(int slot, short start);
    void WriteBack(int slot);
    // The cursor's index in its page.
    int index() const { return static_cast<int>(cursor - slots[curSlot].page); }

    int weekly;
    short offset;
    short skew;
    short pageStart;
    short curSlot;
    // The cursor's record, in the page of slot curSlot (whose memory stays
    // for the life of the cache). While the slot still holds that page, first
    // and last are its first and last records, so that a step within the page
    // is one comparison; otherwise both are the cursor itself.
    Record* cursor;
    Record* first;
    Record* last;
    int tracking;
    Slot slots[kSlots];

private:
    // Puts the cursor on record i of the page that slot holds from start.
    Record& Settle(int slot, short start, int i) {
        pageStart = start;
        curSlot = static_cast<short>(slot);
        first = slots[slot].page;
        last = first + (kPageRecords - 1);
        cursor = first + i;
        return *cursor;
    }
    // Keeps the cursor's place but makes the next step look its page up.
    void Unsettle() { first = last = cursor; }
};

extern template class MOSKET32_API VDataArray<tagPriceData>;
extern template class MOSKET32_API VDataArray<tagMarketData>;

using VPriceDataArray = VDataArray<tagPriceData>;
using VMarketDataArray = VDataArray<tagMarketData>;

// The price cache of a Ticker over its ".dta" or ".idd" file.
class MOSKET32_API VPriceArray : public VPriceDataArray {
public:
    VPriceArray();
    void WriteBlock(const tagPriceData* page, short start, short count) override;
    void ReadBlock(tagPriceData* page, short start, short count) override;
    ~VPriceArray() override;

    // Binds the cache to its ticker (after each open of the ticker's file).
    void set_symbol(Ticker* owner);

    // Copies the raw records of source from fromDay on (the source's first
    // date when fromDay is -32768 or earlier than it) into this cache's
    // ticker, which is in create mode with the same record size; a gap
    // between this ticker's first date and fromDay is written as zero
    // records. 1 on success, 0 on failure.
    int CopyData(VPriceArray& source, short fromDay);

private:
    friend class ll::DayBytes;                        // reads the file bytes of the cache's ticker
    static constexpr int kDayRun = 5 * kPageRecords;  // daily records behind a weekly page
    bool ReadDays(tagPriceData* out, int start, int count);

    Ticker* ticker;
    ll::BlockWindow window;      // record blocks read ahead of the page being loaded
    ll::BlockWindow backWindow;  // record blocks read ahead of a page being written back
};
