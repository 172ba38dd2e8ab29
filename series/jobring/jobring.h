// A ring of jobs that a helper thread works through while the caller fills
// the next ones: the caller takes a slot with Next, fills it and hands it
// over with Submit; the helper runs the ring's work on the slots in the order
// handed over. Six slots go round, so a job that keeps the helper long holds
// the caller up only once the ring is full. The helper starts only where the
// process may run on two cores or more and the machine is not overloaded (two
// threads on one core, or on a machine whose run queue holds twice its cores,
// make each hand-over wait for a time slice); without it, or when it cannot
// be started, Submit runs the work in line. Each computation library compiles
// this unit in, so each has its own setting.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace ll {

class JobRing {
public:
    static constexpr unsigned kSlots = 6;

    // work(slot) does the job of a slot, on the helper or in line.
    explicit JobRing(std::function<void(unsigned slot)> work);
    ~JobRing();  // waits for every job handed over
    JobRing(const JobRing&) = delete;
    JobRing& operator=(const JobRing&) = delete;

    // Whether the rings made from now on start their helper: kByCores (the
    // default) as HelpersFor says for the cores the process may run on and
    // the machine's load, 0 never, 1 always.
    static constexpr int kByCores = -1;
    static void SetHelpers(int helpers);
    // The helpers for `usable` cores of the affinity mask on a machine of
    // `cores` cores whose one-minute load average (the caller's own thread
    // included) is `load`: 1 from two usable cores on while the load is at
    // most one and a half times the cores, else 0.
    static int HelpersFor(int usable, double load, int cores);

    // The slot to fill next, once the helper is done with its earlier job.
    unsigned Next();
    // Hands the slot Next gave over.
    void Submit();
    // Waits until every job handed over is done.
    void Drain();
    // The helper threads running (none until the first Submit starts one).
    int helpers() const { return helper.joinable() ? 1 : 0; }

private:
    void Start();
    void Help();
    void Stop();

    std::function<void(unsigned)> work_;
    // Jobs handed over and done so far, each on a cache line of its own: one
    // thread writes each, and the other reads it.
    alignas(64) std::atomic<unsigned> submitted{0};
    alignas(64) std::atomic<unsigned> done{0};
    std::atomic<bool> stopping{false};
    std::thread helper;
    bool started = false;  // a start was tried
};

}  // namespace ll
