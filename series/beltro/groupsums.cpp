// Adding members' bars into a group's day sums, in line or on the sums thread.
#include "series/beltro/groupsums.h"

#include "market/classtype.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <new>
#include <system_error>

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

// One day's bar of a member into the day's sums; prevClose is the member's
// last valid close (0 before its first), known to be above 0 with hasPrevious.
template <bool hasPrevious>
inline void AddBar(const tagPriceData& bar, DaySums& s, const MemberTerms& m, float& prevClose) {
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
#if defined(__x86_64__)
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

// Waits until value leaves old. Members come every few tens of microseconds,
// so the wait spins for a while first: a thread that went to sleep would
// cost the other side a system call to wake it at every hand-over.
void AwaitChange(const std::atomic<unsigned>& value, unsigned old) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    for (int spin = 1; value.load(std::memory_order_acquire) == old; ++spin) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (spin % 64 == 0 && std::chrono::steady_clock::now() > until) {
            while (value.load(std::memory_order_acquire) == old) value.wait(old, std::memory_order_acquire);
            return;
        }
    }
}

}  // namespace

bool MemberBars::Reserve(int days) {
    if (days > capacity) {
        bars.reset(new (std::nothrow) tagPriceData[static_cast<size_t>(days)]);  // filled run by run, not cleared
        capacity = bars ? days : 0;
    }
    return bars != nullptr;
}

void MemberBars::Start(int attributes, int64_t shares, bool shortPosition) {
    fields = attributes;
    weight = shares;
    isShort = shortPosition;
    used = 0;
    runs.clear();
}

tagPriceData* MemberBars::AddRun(int sumDay, int count, float prevClose) {
    runs.push_back({sumDay, used, count, prevClose});
    used += count;
    return bars.get() + runs.back().bar;
}

const tagPriceData* MemberBars::Bar(int sumDay) const {
    if (runs.empty() || sumDay < runs.front().sumDay) return nullptr;
    const Run& last = runs.back();
    if (sumDay >= last.sumDay + last.count) return nullptr;
    return bars.get() + (sumDay - runs.front().sumDay);  // the runs are consecutive days
}

void MemberBars::AddTo(DaySums* sums) const {
    const MemberTerms terms(fields, weight, isShort);
    for (const Run& run : runs) {
        float prevClose = run.prevClose;
        AddBars(bars.get() + run.bar, run.count, sums + run.sumDay, terms, prevClose);
    }
}

SumsWorker::~SumsWorker() {
    if (!thread.joinable()) return;
    Drain();
    stopping.store(true, std::memory_order_release);
    submitted.fetch_add(1, std::memory_order_release);  // wakes the thread to see it
    submitted.notify_one();
    thread.join();
}

MemberBars& SumsWorker::Next() {
    const unsigned next = submitted.load(std::memory_order_relaxed);
    if (next >= 2) WaitDone(next - 1);  // the job two back used the same buffer
    return jobs[next % 2];
}

void SumsWorker::Submit(DaySums* sums) {
    const unsigned next = submitted.load(std::memory_order_relaxed);
    if (!started) {
        started = true;
        try {
            thread = std::thread(&SumsWorker::Run, this);
        } catch (const std::system_error&) {
        }
    }
    if (!thread.joinable()) {  // no thread: in line
        jobs[next % 2].AddTo(sums);
        submitted.store(next + 1, std::memory_order_relaxed);
        done.store(next + 1, std::memory_order_relaxed);
        return;
    }
    targets[next % 2] = sums;
    submitted.store(next + 1, std::memory_order_release);
    submitted.notify_one();
}

bool SumsWorker::Reserve(int days) {
    Drain();
    return jobs[0].Reserve(days) && jobs[1].Reserve(days);
}

void SumsWorker::Drain() { WaitDone(submitted.load(std::memory_order_relaxed)); }

void SumsWorker::WaitDone(unsigned count) {
    for (unsigned now; (now = done.load(std::memory_order_acquire)) < count;) AwaitChange(done, now);
}

void SumsWorker::Run() {
    for (unsigned next = 0;; ++next) {
        AwaitChange(submitted, next);
        if (stopping.load(std::memory_order_acquire)) return;
        jobs[next % 2].AddTo(targets[next % 2]);
        done.store(next + 1, std::memory_order_release);
        done.notify_one();
    }
}
