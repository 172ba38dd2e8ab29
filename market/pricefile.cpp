// VPriceArray: moves pages of price records between the cache and a ticker's
// data file. Reads decode runs of blocks through a read-ahead window; writes
// touch only the records the cache hands over, and of those only the fields
// whose stored bytes do not already read back as the new value.
#include "market/pricearray.h"

#include "market/calendar.h"
#include "market/daybytes.h"
#include "market/internal/blockio.h"
#include "market/internal/pricestamp.h"
#include "market/ticker.h"
#include "market/tickerfile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kChunkBlocks = 32;  // blocks moved per file call

// Folds daily records into weekly ones: the first counted day of a week
// opens it, later ones extend it, each Friday emits it.
class WeekAccumulator {
public:
    WeekAccumulator(int attributes, bool mutualFund)
        : opens_(attributes & ATTR_OPEN),
          ranges_((attributes & ATTR_HIGHLOW) && !mutualFund),
          volume_(attributes & ATTR_VOLUME),
          openInt_(attributes & ATTR_OPENINT) {}

    void StartWeek() { started_ = false; }

    void Add(const tagPriceData& day) {
        const float high = ranges_ ? day.high : day.close;
        const float low = ranges_ ? day.low : day.close;
        const int32_t volume = volume_ ? day.volume / 10 : 0;
        if (!started_) {
            week_.open = opens_ ? day.open : day.close;
            week_.high = high;
            week_.low = low;
            week_.volume = volume;
            week_.openInterest = openInt_ ? day.openInterest : 0;
            count_ = 1;
            started_ = true;
        } else {
            week_.high = std::max(week_.high, high);
            week_.low = std::min(week_.low, low);
            week_.volume += volume;
            if (openInt_ && day.openInterest != 0) {
                week_.openInterest += day.openInterest;
                ++count_;
            }
        }
        week_.close = day.close;
    }

    // The week's record under a Friday; a week without counted days repeats
    // the previous one.
    tagPriceData Emit(int16_t date) {
        if (count_ >= 1) {
            week_.openInterest /= count_;
            count_ = 1;
        }
        tagPriceData out = week_;
        out.weekday = 4;
        out.date = date;
        return out;
    }

    void Clear() {
        week_ = tagPriceData{};
        count_ = 0;
        started_ = false;
    }

private:
    bool opens_, ranges_, volume_, openInt_;
    bool started_ = false;
    int count_ = 0;
    tagPriceData week_{};
};

// Records without file data: zero, dated, weekday 7 for holidays (and for
// every day when noData, as for records that could not be read).
void StampEmpty(tagPriceData* out, int count, const uint8_t* holiday, bool noData, ll::DayClock& clock) {
    for (int i = 0; i < count; ++i) {
        out[i] = tagPriceData{};
        out[i].weekday = static_cast<int16_t>(holiday[i] || noData ? 7 : clock.weekday);
        out[i].date = static_cast<int16_t>(clock.calendar);
        clock.Next();
    }
}

// Daily records of days [start, start + count) of a file laid out as f:
// weekday, date and, for days from first to last, the file's record;
// holidays and all-zero records get weekday 7 with zero prices. blocksAt
// (block, ahead, available) gives the bytes of the record blocks from block
// on and their count, reading at most `ahead` blocks when it reads; null when
// they could not be read, and then false, those records zero. Every byte of
// every record is written.
struct DayLayout {
    int firstDate, lastDate;
    char storeType;
    bool openInt;
};

template <class BlockSource>
bool StampDays(const DayLayout& f, tagPriceData* out, int start, int count, const uint8_t* holiday,
               BlockSource&& blocksAt) {
    const int size = ll::PriceRecordSize(f.storeType, f.openInt);
    const int perBlock = ll::RecordsPerBlock(size);
    const ll::RecordStamper stamp = ll::StamperFor(f.storeType, f.openInt);
    ll::DayClock clock{bdaywk(static_cast<short>(start)), cfbday(static_cast<short>(start))};

    // Days before the first date, the file's records block by block, then
    // days after the last date (or after a failed read).
    const int lo = std::max(start, f.firstDate);
    const int hi = std::min(start + count - 1, f.lastDate);
    int i = std::min(lo - start, count);
    StampEmpty(out, i, holiday, false, clock);
    const int inEnd = std::max(hi - start + 1, i);
    const int32_t lastBlock = (f.lastDate - f.firstDate) / perBlock + ll::kFirstRecordBlock;
    bool ok = true;
    while (i < inEnd) {
        const int32_t index = start + i - f.firstDate;
        int blocks = 0;
        const int32_t block = index / perBlock + ll::kFirstRecordBlock;
        const uint8_t* bytes = blocksAt(block, lastBlock - block + 1, blocks);
        if (!bytes) {
            ok = false;
            break;
        }
        // Records that fill their blocks run on from block to block, so the
        // blocks at hand decode as one run; others stop at each block's end.
        const int runBlocks = perBlock * size == ll::kFileBlock ? blocks : 1;
        for (int b = 0, from = index % perBlock; b < blocks && i < inEnd; b += runBlocks, from = 0) {
            const int n = std::min(runBlocks * perBlock - from, inEnd - i);
            stamp(bytes + b * ll::kFileBlock + from * size, out + i, n, holiday + i, clock);
            i += n;
        }
    }
    StampEmpty(out + i, inEnd - i, holiday + i, true, clock);
    StampEmpty(out + inEnd, count - inEnd, holiday + inEnd, false, clock);
    return ok;
}

// The most blocks the records of `days` days take, for the largest record.
int MostBlocks(int days) { return days / ll::RecordsPerBlock(ll::PriceRecordSize('I', true)) + 2; }

}  // namespace

VPriceArray::VPriceArray() : ticker(nullptr) {}

void VPriceArray::set_symbol(Ticker* owner) {
    ticker = owner;
    window.Invalidate();
    backWindow.Invalidate();
    // A read-only ticker never writes a page back, so its pages need no copy.
    TrackChanges(!owner || owner->mode != TICKER_READ);
}

VPriceArray::~VPriceArray() = default;

// Daily records of days [start, start + count), count at most kDayRun,
// through the read-ahead window.
bool VPriceArray::ReadDays(tagPriceData* out, int start, int count) {
    const Ticker* t = ticker;
    uint8_t holiday[kDayRun];
    BdayHolidayFlags(static_cast<short>(start), count, holiday);
    const DayLayout layout{t->firstDate, t->lastDate, t->storeType, (t->attributes & ATTR_OPENINT) != 0};
    return StampDays(layout, out, start, count, holiday, [&](int32_t block, int ahead, int& available) {
        return window.Blocks(t->handle, block, ahead, available);
    });
}

bool ll::DayBytes::Reserve(int days) {
    if (days > dayCapacity_) {
        holiday_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(days)]);
        bytes_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(MostBlocks(days)) * ll::kFileBlock]);
        dayCapacity_ = holiday_ && bytes_ ? days : 0;
    }
    return dayCapacity_ >= days;
}

void ll::DayBytes::Read(VPriceArray& prices, short start, int count) {
    if (!Take(prices, start, count, nullptr) || !Load()) prices.ticker->bad = 1;
}

bool ll::DayBytes::Take(VPriceArray& prices, short start, int count, const uint8_t* holidays) {
    const Ticker* t = prices.ticker;
    start_ = start;
    count_ = count;
    wanted_ = 0;
    blocks_ = 0;
    const bool readable = t && t->handle >= 1;
    openInt_ = readable && (t->attributes & ATTR_OPENINT);
    recordSize_ = readable ? ll::PriceRecordSize(t->storeType, openInt_) : 0;
    if (!recordSize_) return !readable;
    handle_ = t->handle;
    firstDate_ = t->firstDate;
    lastDate_ = t->lastDate;
    storeType_ = t->storeType;
    if (holidays)
        std::copy(holidays, holidays + count, holiday_.get());
    else
        BdayHolidayFlags(start, count, holiday_.get());
    const int lo = std::max<int>(start, t->firstDate), hi = std::min(start + count - 1, static_cast<int>(t->lastDate));
    if (lo > hi) return true;
    const int perBlock = ll::RecordsPerBlock(recordSize_);
    firstBlock_ = (lo - t->firstDate) / perBlock + ll::kFirstRecordBlock;
    wanted_ = (hi - t->firstDate) / perBlock + ll::kFirstRecordBlock - firstBlock_ + 1;
    return true;
}

// The blocks go in window-sized reads, as page loads read them, and stop at
// the first that fails.
bool ll::DayBytes::Load() {
    for (blocks_ = 0; blocks_ < wanted_;) {
        const int n = std::min(ll::BlockWindow::kBlocks, wanted_ - blocks_);
        if (ll::ReadFileBlocks(handle_, firstBlock_ + blocks_, bytes_.get() + blocks_ * ll::kFileBlock, n) < 0)
            return false;
        blocks_ += n;
    }
    return true;
}

void ll::DayBytes::Decode(tagPriceData* out) const {
    if (!recordSize_) {  // as ReadBlock gives a file it cannot read
        std::fill(out, out + count_, tagPriceData{});
        return;
    }
    const DayLayout layout{firstDate_, lastDate_, storeType_, openInt_};
    StampDays(layout, out, start_, count_, holiday_.get(), [&](int32_t block, int, int& available) {
        const int32_t at = block - firstBlock_;
        available = blocks_ - at;
        return at >= 0 && at < blocks_ ? bytes_.get() + at * ll::kFileBlock : nullptr;
    });
}

void VPriceArray::ReadBlock(tagPriceData* page, short start, short count) {
    Ticker* t = ticker;
    const bool readable = t && t->handle >= 1;
    if (!readable || !ll::PriceRecordSize(t->storeType, t->attributes & ATTR_OPENINT)) {
        std::fill(page, page + std::max<int>(count, 0), tagPriceData{});
        if (readable) t->bad = 1;
        return;
    }
    if (!weekly) {
        bool ok = true;
        for (int from = 0; from < count; from += kDayRun)
            ok &= ReadDays(page + from, start + from, std::min<int>(count - from, kDayRun));
        if (!ok) t->bad = 1;
        return;
    }
    // Weekly records are folded from the daily ones of whole weeks, from the
    // Monday of the start day's week; a week's record is emitted on Friday.
    const int monday = start - bdaywk(start);
    tagPriceData days[kDayRun];
    const int dayCount = std::min(5 * static_cast<int>(count), kDayRun);
    if (!ReadDays(days, monday, dayCount)) t->bad = 1;
    WeekAccumulator week(t->GetAttributes(), t->classType == ctMutualFund);
    int out = 0;
    for (int i = 0; i < dayCount && out < count; ++i) {
        const tagPriceData& d = days[i];
        const int q = monday + i;
        const bool inRange = q >= t->firstDate && q <= t->lastDate;
        if (i % 5 == 0) week.StartWeek();
        if (inRange && d.weekday != 7) week.Add(d);
        if (i % 5 == 4) {
            if (q >= start) page[out++] = week.Emit(d.date);
            if (!inRange) week.Clear();
        }
    }
    std::fill(page + out, page + std::max<int>(count, out), tagPriceData{});
}

void VPriceArray::WriteBlock(const tagPriceData* page, short start, short count) {
    Ticker* t = ticker;
    if (!t || t->bad || t->handle < 1 || weekly) return;
    if (t->mode != TICKER_READWRITE && t->mode != TICKER_CREATE) return;
    const bool openInt = t->attributes & ATTR_OPENINT;
    const int size = ll::PriceRecordSize(t->storeType, openInt);
    if (!size) {
        t->bad = 1;
        return;
    }
    int skip = t->firstDate - start;
    if (skip < 0) skip = 0;
    if (skip >= count) return;
    const int perBlock = ll::RecordsPerBlock(size);
    const int32_t firstIndex = start + skip - t->firstDate;
    const int32_t lastIndex = start + count - 1 - t->firstDate;
    // The blocks come from the read-ahead window when it holds them all, else
    // from the write-back window, read ahead from them (the runs of a page
    // that holidays part come one after the other, and pages in order); only
    // blocks whose bytes changed are written, and both windows' copies stay
    // as the file is.
    const int32_t lastBlock = (t->lastDate - t->firstDate) / perBlock + ll::kFirstRecordBlock;
    uint8_t before[kChunkBlocks * ll::kFileBlock];
    const tagPriceData* record = page + skip;
    for (int32_t block = firstIndex / perBlock; block <= lastIndex / perBlock; block += kChunkBlocks) {
        const int blocks = static_cast<int>(std::min<int32_t>(kChunkBlocks, lastIndex / perBlock - block + 1));
        const int32_t first = block + ll::kFirstRecordBlock;
        ll::BlockWindow* holder = &window;
        uint8_t* bytes = window.Holding(t->handle, first, blocks);
        if (!bytes) {
            holder = &backWindow;
            bytes = backWindow.Holding(t->handle, first, blocks);
        }
        if (!bytes) {
            int available = 0;
            backWindow.Invalidate();
            // A file being made may not have its last date yet.
            const int ahead = std::max<int32_t>(blocks, lastBlock - first + 1);
            if (!backWindow.Blocks(t->handle, first, ahead, available) ||
                !(bytes = backWindow.Holding(t->handle, first, blocks))) {
                t->bad = 1;
                return;
            }
        }
        const int32_t from = std::max(firstIndex, block * perBlock);
        const int32_t to = std::min(lastIndex, (block + blocks) * perBlock - 1);
        // The bytes from the first record changed to the end of the last, as
        // they were, to tell whether encoding changed any.
        auto at = [&](int32_t i) { return bytes + (i / perBlock - block) * ll::kFileBlock + (i % perBlock) * size; };
        const size_t span = static_cast<size_t>(at(to) + size - at(from));
        std::memcpy(before, at(from), span);
        for (int32_t i = from; i <= to; ++i, ++record) ll::EncodeChangedFields(t->storeType, openInt, *record, at(i));
        if (std::memcmp(before, at(from), span) == 0) continue;
        if (!ll::WriteFileBlocks(t->handle, first, bytes, blocks)) {
            window.Invalidate();
            backWindow.Invalidate();
            t->bad = 1;
            return;
        }
        (holder == &window ? backWindow : window).Update(t->handle, first, bytes, blocks);
    }
}

int VPriceArray::CopyData(VPriceArray& source, short fromDay) {
    Flush();
    source.Flush();
    Ticker* dst = ticker;
    Ticker* src = source.ticker;
    if (!dst || !src || dst->handle < 1 || src->handle < 1 || dst->bad) return 0;
    if (dst->mode == TICKER_READ) return 0;
    const int size = ll::PriceRecordSize(dst->storeType, dst->attributes & ATTR_OPENINT);
    if (!size || size != ll::PriceRecordSize(src->storeType, src->attributes & ATTR_OPENINT)) return 0;
    const int perBlock = ll::RecordsPerBlock(size);
    window.Invalidate();
    backWindow.Invalidate();

    int from = fromDay;
    if (fromDay == INT16_MIN || fromDay < src->firstDate) from = src->firstDate;
    if (from < dst->firstDate) from = dst->firstDate;
    const int gap = from - dst->firstDate;
    uint8_t out[ll::kFileBlock] = {};
    if (gap > 0)
        for (int b = 0; b <= gap * size / ll::kFileBlock; ++b)
            if (!ll::WriteFileBlocks(dst->handle, b + ll::kFirstRecordBlock, out, 1)) return 0;

    // Raw records from the source's record of `from` to the end of its file.
    uint8_t in[kChunkBlocks * ll::kFileBlock];
    int32_t srcIndex = from - src->firstDate;
    int32_t dstBlock = gap / perBlock;
    int dstSlot = gap % perBlock;
    for (;;) {
        const int32_t block = srcIndex / perBlock;
        const int got = ll::ReadFileBlocks(src->handle, block + ll::kFirstRecordBlock, in, kChunkBlocks);
        if (got < 0) return 0;
        int copied = 0;
        for (int32_t i = srcIndex; i < (block + kChunkBlocks) * perBlock; ++i) {
            const int at = (i / perBlock - block) * ll::kFileBlock + (i % perBlock) * size;
            if (at + size > got) break;
            std::memcpy(out + dstSlot * size, in + at, static_cast<size_t>(size));
            ++copied;
            if (++dstSlot == perBlock) {
                if (!ll::WriteFileBlocks(dst->handle, dstBlock + ll::kFirstRecordBlock, out, 1)) return 0;
                std::memset(out, 0, sizeof out);
                ++dstBlock;
                dstSlot = 0;
            }
        }
        srcIndex += copied;
        if (got < kChunkBlocks * ll::kFileBlock || copied == 0) break;
    }
    if (dstSlot > 0 && !ll::WriteFileBlocks(dst->handle, dstBlock + ll::kFirstRecordBlock, out, 1)) return 0;
    return 1;
}
