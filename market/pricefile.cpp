// VPriceArray: moves pages of price records between the cache and a ticker's
// data file. Reads decode whole runs of blocks at once; writes re-encode only
// the records the cache hands over and write the blocks that hold them.
#include "market/pricearray.h"

#include "market/blockio.h"
#include "market/calendar.h"
#include "market/ticker.h"
#include "market/tickerfile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kChunkBlocks = 32;  // blocks moved per file call

// Reads the records of a file index range block run by block run.
class RecordReader {
public:
    RecordReader(int handle, int recordSize, int32_t firstIndex, int32_t lastIndex)
        : handle_(handle), size_(recordSize), perBlock_(RecordsPerBlock(recordSize)),
          block_(firstIndex / perBlock_), slot_(firstIndex % perBlock_), lastBlock_(lastIndex / perBlock_) {}

    // The next record's bytes (zeros once a read failed).
    const uint8_t* Next() {
        if (slot_ == perBlock_) {
            ++block_;
            slot_ = 0;
        }
        if (block_ >= bufFirst_ + bufCount_) Fill();
        return buf_ + (block_ - bufFirst_) * kFileBlock + slot_++ * size_;
    }
    bool failed() const { return failed_; }

private:
    void Fill() {
        bufFirst_ = block_;
        bufCount_ = static_cast<int>(std::clamp<int32_t>(lastBlock_ - block_ + 1, 1, kChunkBlocks));
        if (failed_)
            std::memset(buf_, 0, sizeof buf_);
        else if (ReadFileBlocks(handle_, block_ + kFirstRecordBlock, buf_, bufCount_) < 0)
            failed_ = true;
    }

    int handle_, size_, perBlock_;
    int32_t block_;
    int slot_;
    int32_t lastBlock_;
    int32_t bufFirst_ = 0;
    int bufCount_ = 0;
    bool failed_ = false;
    uint8_t buf_[kChunkBlocks * kFileBlock];
};

bool AllZero(const tagPriceData& r) {
    return r.open == 0 && r.high == 0 && r.low == 0 && r.close == 0 && r.volume == 0;
}

// Folds daily records into weekly ones: the first counted day of a week
// opens it, later ones extend it, each Friday emits it.
class WeekAccumulator {
public:
    WeekAccumulator(int attributes, bool mutualFund)
        : opens_(attributes & ATTR_OPEN), ranges_((attributes & ATTR_HIGHLOW) && !mutualFund),
          volume_(attributes & ATTR_VOLUME), openInt_(attributes & ATTR_OPENINT) {}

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

}  // namespace

VPriceArray::VPriceArray() : ticker(nullptr) {}

VPriceArray::~VPriceArray() = default;

void VPriceArray::ReadBlock(tagPriceData* page, short start, short count) {
    Ticker* t = ticker;
    if (!t || t->handle < 1) return;
    const bool openInt = t->attributes & ATTR_OPENINT;
    const int size = PriceRecordSize(t->storeType, openInt);
    const PriceRecordDecoder decode = DecoderFor(t->storeType, openInt);
    if (!size || !decode) {
        t->bad = 1;
        return;
    }
    const int first = t->firstDate, last = t->lastDate;
    // Weekly records are built from whole weeks, so the walk starts on the
    // Monday of the start day's week; daily ones start on the day itself.
    const int q0 = weekly ? start - bdaywk(start) : start;
    const int qEnd = weekly ? q0 + 5 * count - 1 : start + count - 1;
    const int lo = std::max(q0, first), hi = std::min(qEnd, last);
    RecordReader reader(t->handle, size, lo - first, std::max(lo, hi) - first);

    WeekAccumulator week(t->GetAttributes(), t->classType == ctMutualFund);
    int weekday = bdaywk(static_cast<short>(q0));
    int calendar = cfbday(static_cast<short>(q0));
    int out = 0;
    for (int q = q0; out < count; ++q) {
        tagPriceData r{};
        r.weekday = static_cast<int16_t>(weekday);
        r.date = static_cast<int16_t>(calendar);
        bool holiday = isBdayHoliday(static_cast<short>(q));
        const bool inRange = q >= first && q <= last;
        if (inRange && !reader.failed()) {
            const uint8_t* bytes = reader.Next();
            if (!holiday && !reader.failed()) {
                decode(bytes, r);
                holiday = AllZero(r);
            }
        }
        if (!weekly) {
            if (holiday) r.weekday = 7;
            page[out++] = r;
        } else {
            if (weekday == 0) week.StartWeek();
            if (inRange && !holiday) week.Add(r);
            if (weekday == 4) {
                if (q >= start) page[out++] = week.Emit(r.date);
                if (!inRange) week.Clear();
            }
        }
        if (++weekday == 5) {
            weekday = 0;
            calendar += 3;
        } else {
            calendar += 1;
        }
    }
    if (reader.failed()) t->bad = 1;
}

void VPriceArray::WriteBlock(const tagPriceData* page, short start, short count) {
    Ticker* t = ticker;
    if (!t || t->bad || t->handle < 1 || weekly) return;
    if (t->mode != TICKER_READWRITE && t->mode != TICKER_CREATE) return;
    const bool openInt = t->attributes & ATTR_OPENINT;
    const int size = PriceRecordSize(t->storeType, openInt);
    if (!size) {
        t->bad = 1;
        return;
    }
    int skip = t->firstDate - start;
    if (skip < 0) skip = 0;
    if (skip >= count) return;
    const int perBlock = RecordsPerBlock(size);
    const int32_t firstIndex = start + skip - t->firstDate;
    const int32_t lastIndex = start + count - 1 - t->firstDate;
    uint8_t buf[kChunkBlocks * kFileBlock];
    const tagPriceData* record = page + skip;
    for (int32_t block = firstIndex / perBlock; block <= lastIndex / perBlock; block += kChunkBlocks) {
        const int blocks = static_cast<int>(std::min<int32_t>(kChunkBlocks, lastIndex / perBlock - block + 1));
        if (ReadFileBlocks(t->handle, block + kFirstRecordBlock, buf, blocks) < 0) {
            t->bad = 1;
            return;
        }
        const int32_t from = std::max(firstIndex, block * perBlock);
        const int32_t to = std::min(lastIndex, (block + blocks) * perBlock - 1);
        for (int32_t i = from; i <= to; ++i, ++record) {
            const int32_t at = (i / perBlock - block) * kFileBlock + (i % perBlock) * size;
            EncodePriceRecord(t->storeType, openInt, *record, buf + at);
        }
        if (!WriteFileBlocks(t->handle, block + kFirstRecordBlock, buf, blocks)) {
            t->bad = 1;
            return;
        }
    }
}

int VPriceArray::CopyData(VPriceArray& source, short fromDay) {
    Flush();
    source.Flush();
    Ticker* dst = ticker;
    Ticker* src = source.ticker;
    if (!dst || !src || dst->handle < 1 || src->handle < 1 || dst->bad) return 0;
    if (dst->mode == TICKER_READ) return 0;
    const int size = PriceRecordSize(dst->storeType, dst->attributes & ATTR_OPENINT);
    if (!size || size != PriceRecordSize(src->storeType, src->attributes & ATTR_OPENINT)) return 0;
    const int perBlock = RecordsPerBlock(size);

    int from = fromDay;
    if (fromDay == INT16_MIN || fromDay < src->firstDate) from = src->firstDate;
    if (from < dst->firstDate) from = dst->firstDate;
    const int gap = from - dst->firstDate;
    uint8_t out[kFileBlock] = {};
    if (gap > 0)
        for (int b = 0; b <= gap * size / kFileBlock; ++b)
            if (!WriteFileBlocks(dst->handle, b + kFirstRecordBlock, out, 1)) return 0;

    // Raw records from the source's record of `from` to the end of its file.
    uint8_t in[kChunkBlocks * kFileBlock];
    int32_t srcIndex = from - src->firstDate;
    int32_t dstBlock = gap / perBlock;
    int dstSlot = gap % perBlock;
    for (;;) {
        const int32_t block = srcIndex / perBlock;
        const int got = ReadFileBlocks(src->handle, block + kFirstRecordBlock, in, kChunkBlocks);
        if (got < 0) return 0;
        int copied = 0;
        for (int32_t i = srcIndex; i < (block + kChunkBlocks) * perBlock; ++i) {
            const int at = (i / perBlock - block) * kFileBlock + (i % perBlock) * size;
            if (at + size > got) break;
            std::memcpy(out + dstSlot * size, in + at, static_cast<size_t>(size));
            ++copied;
            if (++dstSlot == perBlock) {
                if (!WriteFileBlocks(dst->handle, dstBlock + kFirstRecordBlock, out, 1)) return 0;
                std::memset(out, 0, sizeof out);
                ++dstBlock;
                dstSlot = 0;
            }
        }
        srcIndex += copied;
        if (got < kChunkBlocks * kFileBlock || copied == 0) break;
    }
    if (dstSlot > 0 && !WriteFileBlocks(dst->handle, dstBlock + kFirstRecordBlock, out, 1)) return 0;
    return 1;
}
