// The group computation's day sums: what one member's bars add to each day,
// and the thread that decodes and adds members while the computation reads
// the next ones. Each day's sums take the members one after the other in the
// order they are handed over, so every sum is the same float as when added
// in line.
#pragma once

#include "series/beltro/api.h"

#include "market/daybytes.h"
#include "market/pricearray.h"
#include "series/beltro/compgroup.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace ll {

using DaySums = CompGroup::DaySums;

// One member's bars to add: runs of consecutive days (by their index in the
// sums), each starting from the member's close before it. The caller fills
// some bars itself and leaves the last days to the member's file, whose
// bytes it reads; the sums thread decodes them before it adds.
class BELTRO32_API MemberBars {
public:
    // Room for the bars of `days` days; false when it cannot be allocated.
    bool Reserve(int days);
    // Empties the job for a member with these ATTR_ bits, weight (the shares
    // of a position, else 1) and side.
    void Start(int attributes, int64_t weight, bool isShort);
    // Room for the bars of count days from sumDay on, the day after the run
    // before (if any), all within the days reserved. The run starts from the
    // close of the day prevDay, one the runs hold (this one included), or
    // from prevClose when prevDay is -1.
    tagPriceData* AddRun(int sumDay, int count, int prevDay, float prevClose);
    // Whether a run holds the day.
    bool Holds(int sumDay) const;
    // The last count days of the runs so far come from the file, read after
    // the last run by ReadFile; the caller fills none of them.
    void FromFile(int count);
    // Reads the file's bytes for those days; the sums' day 0 is `firstDay`.
    void ReadFile(VPriceArray& prices, short firstDay);
    bool empty() const { return runs.empty(); }

    // Decodes the file's days into their bars.
    void Decode();
    // Adds the runs' days from `from` to before `to` into the day sums, as
    // adding every run whole would.
    void AddTo(DaySums* sums, int from, int to) const;

private:
    struct Run {
        int sumDay, bar, count, prevDay;
        float prevClose;
    };
    int fields = 0;
    int64_t weight = 0;
    bool isShort = false;
    std::unique_ptr<tagPriceData[]> bars;
    int capacity = 0, used = 0;
    int fileDays = 0;  // the last bars, from the file
    ll::DayBytes file;
    std::vector<Run> runs;
};

// Adds members into day sums on a thread of its own: the caller fills the
// job Next gives and hands it over with Submit, and the helper decodes its
// file bytes and adds it while the caller reads the next members. Six jobs
// go round, so a member that keeps the helper long holds the reading up only
// once the ring is full. The helper starts only where the process may run on
// two cores or more and the machine is not overloaded (two threads on one
// core, or on a machine whose run queue holds twice its cores, make each
// hand-over wait for a time slice); without it, or when it cannot be started,
// Submit does the work in line. One helper keeps up with the reading: more (one decoding, two
// adding half the days each) measured no faster and took twice the
// processor time.
class BELTRO32_API SumsWorker {
public:
    SumsWorker() = default;
    ~SumsWorker();
    SumsWorker(const SumsWorker&) = delete;
    SumsWorker& operator=(const SumsWorker&) = delete;

    // Whether the workers made from now on start their helper: kByCores (the
    // default) as HelpersFor says for the cores the process may run on and
    // the machine's load, 0 never, 1 always.
    static constexpr int kByCores = -1;
    static void SetHelpers(int helpers);
    // The helpers for `usable` cores of the affinity mask on a machine of
    // `cores` cores whose one-minute load average (the computation's own
    // thread included) is `load`: 1 from two usable cores on while the load
    // is at most one and a half times the cores, else 0.
    static int HelpersFor(int usable, double load, int cores);

    // Room in every job for the bars of `days` days, the days of the sums to
    // come, once every job handed over is added; false when it cannot be
    // allocated.
    bool Reserve(int days);
    // The job to fill next, once the helper is done with its earlier use.
    MemberBars& Next();
    // Adds the job Next gave into sums, which must stay until Drain.
    void Submit(DaySums* sums);
    // Waits until every job handed over is added.
    void Drain();
    // The helper threads running (none until the first Submit starts one).
    int helpers() const { return helper.joinable() ? 1 : 0; }

private:
    static constexpr unsigned kJobs = 6;
    void Start();
    void Help();
    void Stop();

    MemberBars jobs[kJobs];
    DaySums* targets[kJobs] = {};
    int days = 0;  // of the sums
    // Jobs handed over and added so far, each on a cache line of its own:
    // one thread writes each, and the other reads it.
    alignas(64) std::atomic<unsigned> submitted{0};
    alignas(64) std::atomic<unsigned> added{0};
    std::atomic<bool> stopping{false};
    std::thread helper;
    bool started = false;  // a start was tried
};

}  // namespace ll
