// One group's series: members accumulated chunk by chunk into per-day sums,
// the chained level stored through the group's price cache, and the group's
// dates and status brought up to date. The whole range of a group is always
// computed; a cancel only stops the walk before the next group.
#include "series/beltro/compgroup.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/suiteio/files.h"
#include "series/beltro/groupdays.h"
#include "series/beltro/portfolio.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

struct CompGroup::GroupRun {
    const SymDesc& record;
    short first, last;
    bool endIsToday = false;
    short groupFirst = 0, groupLast = 0, groupInterday = 0;
    bool anyMember = false;  // groupFirst already holds a member's date
    int members = 0;
    int cancelled = 0;
};

int CompGroup::OneGroup(const SymDesc& record) {
    dialog->SetLine1(record.ticker);
    dialog->SetLine2("");
    const short today = LastBusinessDay();
    int first = record.FirstDate, last = today;  // int: the day after 32767 is not -32768
    if (mode == Range) {
        first = std::max(start, record.FirstDate);
        last = end;
    } else if (mode == Update) {
        first = record.LastInterdayDate + 1;
    }
    if (last < first) return Cancel(0) ? 0 : 1;

    const ClassType type = static_cast<ClassType>(record.classType);
    {
        QuietErrors quiet;
        group = new Ticker(record.ticker, TICKER_READWRITE, type, RecordDirectory(record), record.netdrive);
    }
    if (!group || group->isBad()) {
        delete group;
        group = nullptr;
        ++errors;
        return 1;
    }
    GroupRun run{record, static_cast<short>(first), static_cast<short>(last)};
    run.endIsToday = last == today;
    run.groupFirst = group->GetFirstData();
    run.groupLast = mode == Full ? group->GetFirstData() : group->GetLastData();
    run.groupInterday = mode == Full ? group->GetFirstData() : group->GetInterdayDate();
    return type == ctPortFGroup ? PortfolioGroup(run) : ListGroup(run);
}

// The days of a group go in chunks of at most kChunkDays, each member
// starting each chunk from its bar of the day before, as if reopened for it;
// a member is opened once and runs through every chunk while it is open.
int CompGroup::ListGroup(GroupRun& run) {
    if (!StartSums(run)) return 1;
    for (const std::string& child : ChildSymbols(run.record.ticker)) {
        SymDesc record;
        if (FindMaster(child.c_str(), record) && (member = OpenMember(record))) TakeMember(run, record, child.c_str());
        AccumulateChunks(run, 1, false);
    }
    return StoreAndFinish(run);
}

int CompGroup::PortfolioGroup(GroupRun& run) {
    const int file = OpenPortfolio(run.record.ticker + 1);  // the account is the symbol after its first letter
    if (file < 0) {
        LogMessage<Beltro>(kTextPortfolioOpen, run.record.ticker);
        return Finish(run);
    }
    if (!StartSums(run)) {
        TOV_Close(file);
        return 1;
    }
    uint8_t bytes[kPositionBytes];
    while (TOV_Read(file, bytes, sizeof bytes) == kPositionBytes) {
        const PortfolioPosition p = DecodePosition(bytes);
        SymDesc record;
        const bool counted = p.status == 'O' && p.kind != 'G' && p.kind != 'I' && p.kind != 'K';
        if (counted && FindMaster(p.symbol, record) && (member = OpenMember(record))) TakeMember(run, record, p.symbol);
        AccumulateChunks(run, PositionWeight(p.shares), p.side == 'S');
    }
    TOV_Close(file);
    return StoreAndFinish(run);
}

// Sums for every day of the group's range, cleared; false (counted and
// logged) when they cannot be allocated, and the group is skipped.
bool CompGroup::StartSums(GroupRun& run) {
    const int days = run.last - run.first + 1;
    if (days > sumDays) {
        sums.reset(new (std::nothrow) DaySums[days]);
        sumDays = sums ? days : 0;
    }
    if (!sums) {
        ++errors;
        LogMessage<Beltro>(kTextNoMemory);
        delete group;
        group = nullptr;
        return false;
    }
    std::fill_n(sums.get(), days, DaySums{});
    dialog->SetLine3("Computing...");
    return true;
}

// One poll per chunk for every candidate; the member (when one is open) is
// accumulated chunk by chunk and closed.
void CompGroup::AccumulateChunks(GroupRun& run, int64_t weight, bool isShort) {
    for (int chunkStart = run.first; chunkStart <= run.last; chunkStart += kChunkDays) {
        run.cancelled = Cancel(run.cancelled);
        if (member) Accumulate(run, static_cast<short>(chunkStart), std::min(run.last - chunkStart + 1, kChunkDays),
                               weight, isShort);
    }
    delete member;
    member = nullptr;
}

int CompGroup::StoreAndFinish(GroupRun& run) {
    if (run.members > 0) {
        dialog->SetLine3("Storing...");
        for (int chunkStart = run.first; chunkStart <= run.last; chunkStart += kChunkDays)
            Store(run, static_cast<short>(chunkStart), std::min(run.last - chunkStart + 1, kChunkDays));
    }
    return Finish(run);
}

// A member counts when it is active, not a market, and its file opens.
Ticker* CompGroup::OpenMember(const SymDesc& record) {
    if (record.classType == ctMarket || !record.active) return nullptr;
    QuietErrors quiet;
    Ticker* t = new Ticker(record.ticker, TICKER_READ, static_cast<ClassType>(record.classType),
                           RecordDirectory(record), record.netdrive);
    if (t && t->isBad()) {
        delete t;
        t = nullptr;
    }
    return t;
}

void CompGroup::TakeMember(GroupRun& run, const SymDesc& record, const char* listSymbol) {
    ++run.members;
    SetListStatus(listSymbol, record.active);
    run.groupFirst = run.anyMember ? std::min(run.groupFirst, record.FirstDate) : record.FirstDate;
    run.anyMember = true;
    if (run.endIsToday) {
        run.groupLast = std::max(run.groupLast, record.LastData);
        run.groupInterday = std::max(run.groupInterday, record.LastInterdayDate);
    }
}

namespace {

// Four floats in the order of a bar's prices: open, high, low, close.
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t LaneMask __attribute__((vector_size(16)));

// What a member adds to every day: its weight and how its bars count. Each
// lane adds (base + w' * price / divisor * sign) * scale, which for every lane
// is its scalar sum's own operations (the others, adding 0 or scaling by 1,
// are exact), so the sums are the same to the bit:
// - open, high and low: w * price / close; w where the member has no such
//   field (w' = 0 makes the quotient 0, and base = w);
// - close: w * ratio, or w * (2 - ratio) for a short position, ratio being
//   close / previous close, 1 before the member's first valid close.
struct MemberTerms {
    int fields;            // the member's ATTR_ bits
    int64_t weight;        // the weight as the counts and volumes take it
    Lanes numeratorScale;  // w' of each lane: w or 0 for the prices, 1 for the close
    Lanes closeSign;       // 1, 1, 1, -1 for a short position, else all 1
    Lanes base;            // 0 or w for the prices, 2 for the close of a short position, else 0
    Lanes closeScale;      // 1, 1, 1, w

    MemberTerms(int attributes, int64_t shares, bool isShort) : fields(attributes), weight(shares) {
        const float w = static_cast<float>(shares);
        const float open = fields & ATTR_OPEN ? w : 0, highLow = fields & ATTR_HIGHLOW ? w : 0;
        numeratorScale = Lanes{open, highLow, highLow, 1};
        closeSign = Lanes{1, 1, 1, isShort ? -1.0f : 1.0f};
        base = Lanes{w - open, w - highLow, w - highLow, isShort ? 2.0f : 0.0f};
        closeScale = Lanes{1, 1, 1, w};
    }
};

static_assert(offsetof(tagPriceData, close) - offsetof(tagPriceData, open) == 3 * sizeof(float));
static_assert(offsetof(CompGroup::DaySums, closeSum) - offsetof(CompGroup::DaySums, openSum) == 3 * sizeof(float));

// One day's bar of a member into the day's sums; prevClose is the member's
// last valid close (0 before its first), known to be above 0 with hasPrevious.
template <bool hasPrevious>
inline void AddBar(const tagPriceData& bar, CompGroup::DaySums& s, const MemberTerms& m, float& prevClose) {
    if (bar.weekday == 7) return;
    Lanes prices, sums;
    std::memcpy(&prices, reinterpret_cast<const char*>(&bar) + offsetof(tagPriceData, open), sizeof prices);
    // Valid: every price above 0, high >= close and close >= low (false for
    // a NaN, as each comparison is).
    const LaneMask valid = (prices > Lanes{}) & (__builtin_shufflevector(prices, prices, 1, 3, 1, 3) >=
                                                 __builtin_shufflevector(prices, prices, 3, 2, 3, 2));
    uint64_t halves[2];
    std::memcpy(halves, &valid, sizeof halves);
    if ((halves[0] & halves[1]) != ~uint64_t{0}) return;
    std::memcpy(&sums, reinterpret_cast<const char*>(&s) + offsetof(CompGroup::DaySums, openSum), sizeof sums);
    // close / close is exactly 1, the ratio before a first valid close.
    const float previous = hasPrevious || prevClose > 0 ? prevClose : bar.close;
    Lanes divisors = __builtin_shufflevector(prices, prices, 3, 3, 3, 3);
    divisors[3] = previous;
    sums += (m.base + prices * m.numeratorScale / divisors * m.closeSign) * m.closeScale;
    std::memcpy(reinterpret_cast<char*>(&s) + offsetof(CompGroup::DaySums, openSum), &sums, sizeof sums);
    if (m.fields & ATTR_VOLUME) s.volumeSum += m.weight * bar.volume;
    s.weight += m.weight;
    prevClose = bar.close;
}

// A run of consecutive days' bars into their sums. Also built for AVX2, which
// the loader picks where the processor has it: the per-day steps are bound by
// their count of instructions, and the three-operand forms leave out most of
// the register copies.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void AddBars(const tagPriceData* bars, int count, CompGroup::DaySums* s, const MemberTerms& member,
             float& prevClose) {
    const MemberTerms m = member;  // locals stay in registers: the sums' stores may alias the arguments
    float last = prevClose;
    int i = 0;
    for (; i < count && !(last > 0); ++i) AddBar<false>(bars[i], s[i], m, last);
    for (; i < count; ++i) AddBar<true>(bars[i], s[i], m, last);  // a valid close is above 0
    prevClose = last;
}

}  // namespace

void CompGroup::Accumulate(GroupRun& run, short chunkStart, int days, int64_t weight, bool isShort) {
    dialog->SetLine2(member->GetName());
    VPriceArray& prices = member->GetPriceArray();
    const int last = std::min<int>(member->GetLastData(), chunkStart + days - 1);
    int day = chunkStart;
    float prevClose = 0;
    if (member->GetFirstData() > chunkStart) day = member->GetFirstData();
    else prevClose = prices[nAgo(member, chunkStart, 1)].close;
    const MemberTerms terms(member->GetAttributes(), weight, isShort);
    DaySums* const daySums = sums.get();
    // Days before the cache's first record (they read as that record) and
    // weeks are looked up one by one; from the first record on, daily bars
    // are read in place a page at a time.
    const int runsFrom = prices.isWeekly() ? last + 1 : std::max<int>(day, prices.get_offset());
    for (; day <= last && day < runsFrom; ++day)
        AddBar<false>(prices[static_cast<short>(day)], daySums[day - run.first], terms, prevClose);
    while (day <= last) {
        int count;
        const tagPriceData* bars = prices.PageRun(static_cast<short>(day), count);
        count = std::min(count, last - day + 1);
        AddBars(bars, count, daySums + (day - run.first), terms, prevClose);
        day += count;
    }
}

void CompGroup::Store(GroupRun& run, short chunkStart, int days) {
    if (chunkStart < run.groupFirst)
        LogMessage<Beltro>(kTextNoEarlierData, bdate2str(run.groupFirst), run.record.ticker);
    VPriceArray& prices = group->GetPriceArray();
    float level = 100.0f;
    if (group->GetFirstData() < chunkStart) level = prices[nAgo(group, chunkStart, 1)].close;
    if (level == 0) level = 100.0f;
    for (int i = 0; i < days; ++i) {
        const DaySums& s = sums[chunkStart - run.first + i];
        tagPriceData& bar = prices[static_cast<short>(chunkStart + i)];
        bar.openInterest = 0;
        if (s.weight <= 0) {
            bar.open = bar.high = bar.low = bar.close = 0;
            bar.volume = 0;
            continue;
        }
        const float w = static_cast<float>(s.weight);
        level = level * (s.closeSum / w);
        bar.open = level * s.openSum / w;
        bar.high = level * s.highSum / w;
        bar.low = level * s.lowSum / w;
        bar.close = level;
        const int64_t volume = s.volumeSum / s.weight;
        bar.volume = static_cast<int32_t>(std::clamp<int64_t>(volume, std::numeric_limits<int32_t>::min(),
                                                              std::numeric_limits<int32_t>::max()));
    }
}

int CompGroup::Finish(GroupRun& run) {
    if (run.members > 0) {
        group->SetLastData(run.groupLast);
        group->SetInterdayDate(run.groupInterday);
        if (!group->isActive()) group->SetActiveStatus(1);
        SetListStatus(run.record.ticker, 1);
    } else {
        if (group->isActive()) {
            group->SetActiveStatus(0);
            LogMessage<Beltro>(kTextGroupEmpty, run.record.ticker);
        }
        SetListStatus(run.record.ticker, 0);
    }
    delete group;
    group = nullptr;
    dialog->SetLine3("");
    return run.cancelled ? 0 : 1;
}
