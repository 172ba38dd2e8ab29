// Breadth pages to and from a market's ".dat" file: one 32-byte record per
// business day from the breadth first date, 16 to a block, after a header
// block on new-type files. Reading never writes; a bad market writes nothing.
#include "market/marketarray.h"

#include "market/calendar.h"
#include "market/internal/blockio.h"
#include "market/market.h"
#include "market/marketfile.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kChunkBlocks = 16;  // blocks moved per file call
constexpr int kFlagRun = 128;     // days whose holiday flags are taken at a time

// Reads breadth records by file index, in ascending order, a run of blocks
// at a time; nothing past the last index is read.
class BreadthReader {
public:
    BreadthReader(int handle, bool newType, int32_t lastIndex)
        : handle_(handle), newType_(newType), lastBlock_(ll::BreadthRecordBlock(lastIndex, newType)) {}

    // The record's bytes, or null once a read has failed.
    const uint8_t* Record(int32_t index) {
        if (failed_) return nullptr;
        const int32_t block = ll::BreadthRecordBlock(index, newType_);
        if (block >= bufFirst_ + bufCount_) {
            bufFirst_ = block;
            bufCount_ = static_cast<int>(std::clamp<int32_t>(lastBlock_ - block + 1, 1, kChunkBlocks));
            if (ll::ReadFileBlocks(handle_, block, buf_, bufCount_) < 0) {
                failed_ = true;
                return nullptr;
            }
        }
        return buf_ + (block - bufFirst_) * ll::kMarketBlockSize + ll::BreadthRecordByte(index);
    }
    bool failed() const { return failed_; }

private:
    int handle_;
    bool newType_;
    int32_t lastBlock_;
    int32_t bufFirst_ = 0;
    int bufCount_ = 0;
    bool failed_ = false;
    uint8_t buf_[kChunkBlocks * ll::kMarketBlockSize];
};

bool HasNoData(const tagMarketData& r) {
    return r.advances == 0 && r.declines == 0 && r.unchanged == 0 && r.totalIssues == 0 && r.newHighs == 0 &&
           r.newLows == 0 && r.upVolume == 0 && r.downVolume == 0 && r.unchangedVolume == 0 && r.totalVolume == 0;
}

int16_t Add16(int16_t a, int16_t b) { return static_cast<int16_t>(a + b); }

// Adds a day's counts and volumes into a week's and takes the day's date.
void AddDay(tagMarketData& week, const tagMarketData& day) {
    week.weekday = day.weekday;
    week.date = day.date;
    week.advances = Add16(week.advances, day.advances);
    week.declines = Add16(week.declines, day.declines);
    week.unchanged = Add16(week.unchanged, day.unchanged);
    week.totalIssues = Add16(week.totalIssues, day.totalIssues);
    week.newHighs = Add16(week.newHighs, day.newHighs);
    week.newLows = Add16(week.newLows, day.newLows);
    week.upVolume += day.upVolume;
    week.downVolume += day.downVolume;
    week.unchangedVolume += day.unchangedVolume;
    week.totalVolume += day.totalVolume;
}

}  // namespace

VMarketArray::VMarketArray() : market(nullptr) {}

VMarketArray::~VMarketArray() = default;

void VMarketArray::ReadBlock(tagMarketData* page, short start, short count) {
    Market* m = market;
    const int first = m->GetMktFirstData(), last = m->GetMktLastData();
    // Weekly records are built from whole weeks, so the walk starts on the
    // Monday of the start day's week; daily ones start on the day itself.
    const int q0 = weekly ? start - bdaywk(start) : start;
    BreadthReader reader(m->mktHandle, m->IsNewMktFileType() != 0, std::max(0, last - first));
    const bool haveFile = m->mktHandle >= 1;

    tagMarketData week{};
    bool weekHasDay = false;   // a day was counted since the week record was cleared
    bool weekStarted = false;  // a day of the current week was counted
    // Holiday flags of days [flagsFrom, flagsEnd), taken for no day the walk
    // does not reach (a holiday test may load, and store, a year).
    uint8_t holiday[kFlagRun];
    int flagsFrom = q0, flagsEnd = q0;
    int out = 0;
    for (int q = q0; out < count; ++q) {
        if (q > INT16_MAX) {
            page[out++] = tagMarketData{};
            continue;
        }
        const short day = static_cast<short>(q);
        if (q == flagsEnd) {
            flagsFrom = q;
            flagsEnd = q + std::min({kFlagRun, (weekly ? 5 : 1) * (count - out), INT16_MAX + 1 - q});
            BdayHolidayFlags(day, flagsEnd - flagsFrom, holiday);
        }
        tagMarketData r{};
        r.weekday = static_cast<int16_t>(bdaywk(day));
        r.date = cfbday(day);
        bool noData = holiday[q - flagsFrom] != 0;
        const bool inRange = q >= first && q <= last;
        if (inRange && haveFile && !noData) {
            if (const uint8_t* bytes = reader.Record(q - first)) {
                ll::DecodeBreadthRecord(bytes, r);
                noData = HasNoData(r);
            }
        }
        const bool counted = inRange && haveFile && !noData && !reader.failed();
        if (!weekly) {
            if (noData) r.weekday = 7;
            page[out++] = r;
            continue;
        }
        if (r.weekday == 0) weekStarted = false;
        if (counted) {
            if (weekStarted) {
                AddDay(week, r);
            } else {
                week = r;
                weekStarted = true;
            }
            weekHasDay = true;
        }
        if (r.weekday != 4) continue;
        if (q >= start) {
            // A week record carries the date of its last counted day; one
            // with no day since it was cleared carries the Friday's.
            if (weekHasDay) {
                page[out++] = week;
            } else {
                tagMarketData empty{};
                empty.weekday = r.weekday;
                empty.date = r.date;
                page[out++] = empty;
            }
        }
        if (!inRange) {
            week = tagMarketData{};
            weekHasDay = false;
        }
    }
    if (reader.failed()) m->bad = 1;
}

void VMarketArray::WriteBlock(const tagMarketData* page, short start, short count) {
    Market* m = market;
    if (m->bad || weekly || m->mktHandle < 1) return;
    if (m->mktMode != TICKER_READWRITE && m->mktMode != TICKER_CREATE) return;
    const int first = m->GetMktFirstData();
    const int skip = start < first ? first - start : 0;
    if (skip >= count) return;
    const bool newType = m->IsNewMktFileType() != 0;
    const int32_t firstIndex = start + skip - first;
    const int32_t lastIndex = start + count - 1 - first;
    const int32_t lastBlock = ll::BreadthRecordBlock(lastIndex, newType);
    uint8_t buf[kChunkBlocks * ll::kMarketBlockSize];
    const tagMarketData* record = page + skip;
    int32_t i = firstIndex;
    for (int32_t block = ll::BreadthRecordBlock(firstIndex, newType); block <= lastBlock; block += kChunkBlocks) {
        const int blocks = static_cast<int>(std::min<int32_t>(kChunkBlocks, lastBlock - block + 1));
        if (ll::ReadFileBlocks(m->mktHandle, block, buf, blocks) < 0) {
            m->bad = 1;
            return;
        }
        for (; i <= lastIndex && ll::BreadthRecordBlock(i, newType) < block + blocks; ++i, ++record) {
            const int at =
                (ll::BreadthRecordBlock(i, newType) - block) * ll::kMarketBlockSize + ll::BreadthRecordByte(i);
            ll::EncodeBreadthRecord(*record, buf + at);
        }
        if (!ll::WriteFileBlocks(m->mktHandle, block, buf, blocks)) {
            m->bad = 1;
            return;
        }
    }
}
