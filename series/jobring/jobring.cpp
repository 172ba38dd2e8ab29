// The helper thread of a job ring, and when one starts.
#include "series/jobring/jobring.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <sched.h>

namespace ll {

namespace {

// Waits until the count reaches at least n. The wait spins only a few
// hundred cycles (std::atomic's own spin, which also yields) before it
// sleeps: a longer spin burns the core for a hand-over that comes every few
// tens of microseconds, and starves the thread it waits for where the two
// share a core.
void AwaitAtLeast(const std::atomic<unsigned>& count, unsigned n) {
    for (unsigned now; (now = count.load(std::memory_order_acquire)) < n;) count.wait(now, std::memory_order_acquire);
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

JobRing::JobRing(std::function<void(unsigned slot)> work) : work_(std::move(work)) {}

void JobRing::SetHelpers(int helpers) { helperSetting.store(helpers, std::memory_order_relaxed); }

int JobRing::HelpersFor(int usable, double load, int cores) { return usable >= 2 && load <= 1.5 * cores ? 1 : 0; }

JobRing::~JobRing() {
    Drain();
    Stop();
}

void JobRing::Stop() {
    if (!helper.joinable()) return;
    stopping.store(true, std::memory_order_release);
    submitted.fetch_add(1, std::memory_order_release);  // wakes the helper to see it
    submitted.notify_one();
    helper.join();
}

// Starts the helper where the setting or the cores allow one; without it
// the work stays in line. A build of the portable paths leaves the choice
// to the setting alone, so only a caller that asks for the helper gets it.
void JobRing::Start() {
    started = true;
    const int setting = helperSetting.load(std::memory_order_relaxed);
#if defined(LL_PORTABLE)
    if (setting == kByCores) return;
#endif
    if (setting == kByCores) {
        double load = 0;  // unknown: the cores alone decide
        if (getloadavg(&load, 1) != 1) load = 0;
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        if (HelpersFor(UsableCores(), load, cores) <= 0) return;
    } else if (setting <= 0) {
        return;
    }
    try {
        helper = std::thread(&JobRing::Help, this);
    } catch (const std::system_error&) {}
}

unsigned JobRing::Next() {
    const unsigned next = submitted.load(std::memory_order_relaxed);
    if (helper.joinable() && next >= kSlots) AwaitAtLeast(done, next - kSlots + 1);  // the job that used this slot
    return next % kSlots;
}

void JobRing::Submit() {
    if (!started) Start();
    const unsigned next = submitted.load(std::memory_order_relaxed);
    if (!helper.joinable()) {
        work_(next % kSlots);
        return;
    }
    submitted.store(next + 1, std::memory_order_release);
    submitted.notify_one();
}

void JobRing::Drain() {
    if (helper.joinable()) AwaitAtLeast(done, submitted.load(std::memory_order_relaxed));
}

void JobRing::Help() {
    for (unsigned next = 0;; ++next) {
        AwaitAtLeast(submitted, next + 1);
        if (stopping.load(std::memory_order_acquire)) return;
        work_(next % kSlots);
        done.store(next + 1, std::memory_order_release);
        done.notify_one();
    }
}

}  // namespace ll
