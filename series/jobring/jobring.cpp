// The helper threads of a job ring, and when they start.
#include "series/jobring/jobring.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ll {

namespace {

constexpr int kSpins = 64;

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

static_assert(sizeof(std::atomic<unsigned>) == sizeof(unsigned) && std::atomic<unsigned>::is_always_lock_free);

// A futex operation on the count's word: a wait while it holds `value`, or a
// wake of up to `value` waiters.
void Futex(std::atomic<unsigned>& count, int op, unsigned value) {
    syscall(SYS_futex, reinterpret_cast<unsigned*>(&count), op, value, nullptr, nullptr, 0);
}

// The cores this thread, and so the threads it starts, may run on.
int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0)  // a machine of more cores than the set holds
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return CPU_COUNT(&set);
}

std::atomic<int> helperSetting{JobRing::kByCores};

}  // namespace

// Waits until the slot's count reaches at least n. The wait spins only a
// few hundred cycles before it sleeps on the count: a longer spin burns the
// core for a hand-over that comes every few tens of microseconds, and
// starves the thread it waits for where the two share a core (as a spin
// that yields the core would, for a system call each time).
void JobRing::AwaitAtLeast(SlotCount& slot, unsigned n) {
    for (int spin = 0; spin < kSpins; ++spin) {
        if (slot.jobs.load(std::memory_order_acquire) >= n) return;
        Relax();
    }
    for (;;) {
        // Counted asleep before the count is read again: a Move after that
        // read sees the sleeper and wakes it, and one before it is seen.
        slot.sleepers.fetch_add(1, std::memory_order_seq_cst);
        const unsigned now = slot.jobs.load(std::memory_order_seq_cst);
        if (now < n) Futex(slot.jobs, FUTEX_WAIT_PRIVATE, now);  // returns at once once the count moved
        slot.sleepers.fetch_sub(1, std::memory_order_relaxed);
        if (now >= n) return;
    }
}

// With a system call only when a thread is asleep on the count. Wake sets
// a helper's count again, as Submit set it, for the order this needs.
void JobRing::Move(SlotCount& slot, unsigned count, bool all) {
    slot.jobs.store(count, std::memory_order_seq_cst);
    if (slot.sleepers.load(std::memory_order_seq_cst) != 0)
        Futex(slot.jobs, FUTEX_WAKE_PRIVATE, all ? std::numeric_limits<int>::max() : 1);
}

// No more helpers than slots: each slot then has at most one helper waiting
// for its next job.
JobRing::JobRing(std::function<void(unsigned slot, unsigned worker)> work, int most)
    : work_(std::move(work)), most_(std::clamp(most, 0, static_cast<int>(kSlots))) {}

void JobRing::SetHelpers(int helpers) { helperSetting.store(helpers, std::memory_order_relaxed); }

int JobRing::HelpersFor(int usable, double load, int cores, int most) {
    return load <= 1.5 * cores ? std::clamp(usable - 1, 0, std::max(most, 0)) : 0;
}

JobRing::~JobRing() {
    Drain();
    Stop();
}

// Every job handed over is done when this runs, so a helper still waiting
// waits for a job that never comes: each slot's count moves past every job
// any helper can have taken, and each sees the stop.
void JobRing::Stop() {
    if (threads.empty()) return;
    stopping.store(true, std::memory_order_release);
    for (SlotCount& slot : ready) Move(slot, std::numeric_limits<unsigned>::max(), true);
    for (std::thread& t : threads) t.join();
    threads.clear();
}

// Starts the helpers the setting or the cores allow; without one the work
// stays in line. A build of the portable paths leaves the choice to the
// setting alone, so only a caller that asks for helpers gets them.
void JobRing::Start() {
    started = true;
    const int setting = helperSetting.load(std::memory_order_relaxed);
#if defined(LL_PORTABLE)
    if (setting == kByCores) return;
#endif
    int count = std::min(setting, most_);
    if (setting == kByCores) {
        double load = 0;  // unknown: the cores alone decide
        if (getloadavg(&load, 1) != 1) load = 0;
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        count = HelpersFor(UsableCores(), load, cores, most_);
    }
    for (int i = 0; i < count; ++i) {
        try {
            threads.emplace_back(&JobRing::Help, this, static_cast<unsigned>(i));
        } catch (const std::system_error&) {
            break;
        }
    }
}

unsigned JobRing::Workers() {
    if (!started) Start();
    return std::max<unsigned>(1, static_cast<unsigned>(threads.size()));
}

unsigned JobRing::Next() {
    if (!threads.empty() && submitted >= kSlots) {
        SlotCount& slotDone = done[submitted % kSlots];
        if (slotDone.jobs.load(std::memory_order_acquire) < submitted - kSlots + 1) {
            Wake();
            AwaitAtLeast(slotDone, submitted - kSlots + 1);
        }
    }
    return submitted % kSlots;
}

void JobRing::Wake() {
    for (; woken < submitted; ++woken) Move(ready[woken % kSlots], woken + 1);
}

void JobRing::Submit() {
    if (!started) Start();
    const unsigned slot = submitted % kSlots;
    if (threads.empty()) {
        work_(slot, 0);
        return;
    }
    ++submitted;
    ready[slot].jobs.store(submitted, std::memory_order_release);  // a spinning helper takes it at once
    if (submitted - woken >= kWakeBatch) Wake();
}

void JobRing::Drain() {
    if (threads.empty()) return;
    Wake();
    const unsigned end = submitted;
    for (unsigned job = end > kSlots ? end - kSlots : 0; job < end; ++job) AwaitAtLeast(done[job % kSlots], job + 1);
}

void JobRing::Help(unsigned worker) {
    for (;;) {
        const unsigned job = taken.fetch_add(1, std::memory_order_relaxed);
        AwaitAtLeast(ready[job % kSlots], job + 1);
        if (stopping.load(std::memory_order_acquire)) return;
        work_(job % kSlots, worker);
        Move(done[job % kSlots], job + 1);
    }
}

}  // namespace ll
