// A ring of jobs that helper threads work through while the caller fills
// the next ones: the caller takes a slot with Next, fills it and hands it
// over with Submit; each helper takes the next job handed over, so one
// helper runs them in order and several run them side by side. Eight slots
// go round, so a job that keeps a helper long holds the caller up only once
// the ring comes back to its slot. Helpers start only where the process may
// run on two cores or more and the machine is not overloaded (two threads on
// one core, or on a machine whose run queue holds twice its cores, make each
// hand-over wait for a time slice), one less than the usable cores and at
// most the ring's own limit; without one, or when none can be started,
// Submit runs the work in line. Each computation library compiles this unit
// in, so each has its own setting.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace ll {

class JobRing {
public:
    static constexpr unsigned kSlots = 8;

    // work(slot, worker) does the job of a slot, on the helper numbered
    // worker (0 in line); most is the ring's limit of helpers.
    explicit JobRing(std::function<void(unsigned slot, unsigned worker)> work, int most = 1);
    ~JobRing();  // waits for every job handed over
    JobRing(const JobRing&) = delete;
    JobRing& operator=(const JobRing&) = delete;

    // How many helpers the rings made from now on start, at most their own
    // limit: kByCores (the default) as HelpersFor says for the cores the
    // process may run on and the machine's load, 0 none, n up to n.
    static constexpr int kByCores = -1;
    static void SetHelpers(int helpers);
    // The helpers for `usable` cores of the affinity mask on a machine of
    // `cores` cores whose one-minute load average (the caller's own thread
    // included) is `load`, at most `most`: one a usable core past the first
    // while the load is at most one and a half times the cores, else 0.
    static int HelpersFor(int usable, double load, int cores, int most = 1);

    // The slot to fill next, once the job that used it last is done.
    unsigned Next();
    // Hands the slot Next gave over.
    void Submit();
    // Waits until every job handed over is done.
    void Drain();
    // The helper threads running (none until the first Submit or Workers
    // starts them).
    int helpers() const { return static_cast<int>(threads.size()); }
    // Starts the helpers if none was tried yet and returns the range of the
    // work's worker numbers: the helpers, or 1 in line.
    unsigned Workers();

private:
    void Start();
    void Help(unsigned worker);
    void Stop();
    // Wakes the helpers of the jobs handed over since the last wake.
    void Wake();

    std::function<void(unsigned, unsigned)> work_;
    int most_;
    // The jobs handed over (the caller's alone), the jobs the helpers have
    // taken, and in each slot the last job handed over and the last done,
    // each counted from the ring's first and on a cache line of its own. A
    // helper waits on the slot of the job it took, so a hand-over wakes just
    // the helper that took it.
    unsigned submitted = 0;
    // The jobs whose helper was woken: a hand-over wakes helpers only every
    // few jobs (and before the caller waits), so that a helper quicker than
    // the caller does not cost it a wake-up for every job.
    unsigned woken = 0;
    static constexpr unsigned kWakeBatch = 4;
    alignas(64) std::atomic<unsigned> taken{0};
    struct alignas(64) SlotCount {
        std::atomic<unsigned> jobs{0};
        std::atomic<unsigned> sleepers{0};  // threads asleep until jobs moves
    };
    SlotCount ready[kSlots], done[kSlots];
    // Waits until the slot's count reaches at least n.
    static void AwaitAtLeast(SlotCount& slot, unsigned n);
    // Sets the slot's count and wakes the threads asleep on it.
    static void Move(SlotCount& slot, unsigned count, bool all = false);
    std::atomic<bool> stopping{false};
    std::vector<std::thread> threads;
    bool started = false;  // a start was tried
};

}  // namespace ll
