// Adding members' bars into a group's day sums, in line or on the sums thread.
#include "series/beltro/internal/groupsums.h"

#include "market/classtype.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace ll {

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
static_assert(offsetof(DaySums, closeSum) - offsetof(DaySums, openSum) == 3 * sizeof(float));

// Whether a bar is valid, and so counts: a day with every price above 0,
// high >= close and close >= low (false for a NaN, as each comparison is).
// prices gets its four prices.
inline bool Valid(const tagPriceData& bar, Lanes& prices) {
    if (bar.weekday == 7) return false;
    std::memcpy(&prices, reinterpret_cast<const char*>(&bar) + offsetof(tagPriceData, open), sizeof prices);
    const LaneMask valid = (prices > Lanes{}) & (__builtin_shufflevector(prices, prices, 1, 3, 1, 3) >=
                                                 __builtin_shufflevector(prices, prices, 3, 2, 3, 2));
    uint64_t halves[2];
    std::memcpy(halves, &valid, sizeof halves);
    return (halves[0] & halves[1]) == ~uint64_t{0};
}

// One day's bar of a member into the day's sums; prevClose is the member's
// last valid close (0 before its first), known to be above 0 with hasPrevious.
template <bool hasPrevious>
inline void AddBar(const tagPriceData& bar, DaySums& s, const MemberTerms& m, float& prevClose) {
    Lanes prices, sums;
    if (!Valid(bar, prices)) return;
    std::memcpy(&sums, reinterpret_cast<const char*>(&s) + offsetof(DaySums, openSum), sizeof sums);
    // close / close is exactly 1, the ratio before a first valid close.
    const float previous = hasPrevious || prevClose > 0 ? prevClose : bar.close;
    Lanes divisors = __builtin_shufflevector(prices, prices, 3, 3, 3, 3);
    divisors[3] = previous;
    sums += (m.base + prices * m.numeratorScale / divisors * m.closeSign) * m.closeScale;
    std::memcpy(reinterpret_cast<char*>(&s) + offsetof(DaySums, openSum), &sums, sizeof sums);
    if (m.fields & ATTR_VOLUME) s.volumeSum += m.weight * bar.volume;
    s.weight += m.weight;
    prevClose = bar.close;
}

// A run of consecutive days' bars into their sums. Also built for AVX2, which
// the loader picks where the processor has it: the per-day steps are bound by
// their count of instructions, and the three-operand forms leave out most of
// the register copies.
#if defined(__x86_64__) && !defined(LL_PORTABLE)
__attribute__((target_clones("avx2", "default")))
#endif
void AddBars(const tagPriceData* bars, int count, DaySums* s, const MemberTerms& member,
             float& prevClose) {
    const MemberTerms m = member;  // locals stay in registers: the sums' stores may alias the arguments
    float last = prevClose;
    int i = 0;
    for (; i < count && !(last > 0); ++i) AddBar<false>(bars[i], s[i], m, last);
    for (; i < count; ++i) AddBar<true>(bars[i], s[i], m, last);  // a valid close is above 0
    prevClose = last;
}

}  // namespace

bool MemberBars::Reserve(int days) {
    if (days > capacity) {
        bars.reset(new (std::nothrow) tagPriceData[static_cast<size_t>(days)]);  // filled run by run, not cleared
        capacity = bars ? days : 0;
    }
    return bars && file.Reserve(days);
}

void MemberBars::Start(int attributes, int64_t shares, bool shortPosition) {
    fields = attributes;
    weight = shares;
    isShort = shortPosition;
    used = 0;
    fileDays = 0;
    runs.clear();
}

tagPriceData* MemberBars::AddRun(int sumDay, int count, int prevDay, float prevClose) {
    runs.push_back({sumDay, used, count, prevDay, prevClose});
    used += count;
    return bars.get() + runs.back().bar;
}

bool MemberBars::Holds(int sumDay) const {
    return !runs.empty() && sumDay >= runs.front().sumDay && sumDay < runs.front().sumDay + used;
}

void MemberBars::FromFile(int count) { fileDays += count; }

void MemberBars::ReadFile(VPriceArray& prices, short firstDay) {
    if (fileDays > 0) file.Read(prices, static_cast<short>(firstDay + runs.front().sumDay + used - fileDays), fileDays);
}

void MemberBars::Decode() {
    if (fileDays > 0) file.Decode(bars.get() + used - fileDays);
}

void MemberBars::AddTo(DaySums* sums, int from, int to) const {
    const MemberTerms terms(fields, weight, isShort);
    const int first = runs.empty() ? 0 : runs.front().sumDay;  // the runs are consecutive days
    for (const Run& run : runs) {
        const int a = std::max(run.sumDay, from), b = std::min(run.sumDay + run.count, to);
        if (a >= b) continue;
        const tagPriceData* const runBars = bars.get() + run.bar;
        // The close the run's bars before a would leave: its last valid one.
        float prevClose = run.prevDay >= 0 ? bars[run.prevDay - first].close : run.prevClose;
        Lanes prices;
        for (int i = a - run.sumDay - 1; i >= 0; --i) {
            if (Valid(runBars[i], prices)) {
                prevClose = runBars[i].close;
                break;
            }
        }
        AddBars(runBars + (a - run.sumDay), b - a, sums + a, terms, prevClose);
    }
}

void SumsWorker::SetHelpers(int helpers) { JobRing::SetHelpers(helpers); }

int SumsWorker::HelpersFor(int usable, double load, int cores) { return JobRing::HelpersFor(usable, load, cores); }

SumsWorker::SumsWorker()
    : ring([this](unsigned at, unsigned) {
          jobs[at].Decode();
          jobs[at].AddTo(targets[at], 0, days);
      }) {}

SumsWorker::~SumsWorker() = default;

bool SumsWorker::Reserve(int sumDays) {
    ring.Drain();
    days = sumDays;
    bool held = true;
    for (MemberBars& job : jobs) held = job.Reserve(sumDays) && held;
    return held;
}

MemberBars& SumsWorker::Next() {
    slot = ring.Next();
    return jobs[slot];
}

void SumsWorker::Submit(DaySums* sums) {
    targets[slot] = sums;
    ring.Submit();
}

void SumsWorker::Drain() { ring.Drain(); }

}  // namespace ll
