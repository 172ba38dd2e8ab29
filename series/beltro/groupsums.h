// The group computation's day sums: what one member's bars add to each day,
// and a thread that adds members while the computation reads the next one.
// The members of a group are added one after the other in the order they
// are handed over, so every sum is the same float as when added in line.
#pragma once

#include "market/pricearray.h"
#include "series/beltro/compgroup.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

using DaySums = CompGroup::DaySums;

// One member's bars to add: runs of consecutive days, each starting from the
// member's close before it (0 when there is none).
class MemberBars {
public:
    // Room for the bars of `days` days; false when it cannot be allocated.
    bool Reserve(int days);
    // Empties the job for a member with these ATTR_ bits, weight (the shares
    // of a position, else 1) and side.
    void Start(int attributes, int64_t weight, bool isShort);
    // Room for the bars of count days from the sums' day index `sumDay`, which
    // the caller fills: the day after the run before, if any, and all the
    // runs' days within those reserved.
    tagPriceData* AddRun(int sumDay, int count, float prevClose);
    // The bar of the sums' day index, or null when no run holds it.
    const tagPriceData* Bar(int sumDay) const;
    bool empty() const { return runs.empty(); }

    // Adds every run into the day sums.
    void AddTo(DaySums* sums) const;

private:
    struct Run {
        int sumDay, bar, count;
        float prevClose;
    };
    int fields = 0;
    int64_t weight = 0;
    bool isShort = false;
    std::unique_ptr<tagPriceData[]> bars;
    int capacity = 0, used = 0;
    std::vector<Run> runs;
};

// Adds members into day sums on a thread of its own. The caller fills the job
// Next gives and hands it over with Submit; two jobs alternate, so the next
// member is read while the last is added. Without a thread (none could be
// started) Submit adds in line.
class SumsWorker {
public:
    SumsWorker() = default;
    ~SumsWorker();
    SumsWorker(const SumsWorker&) = delete;
    SumsWorker& operator=(const SumsWorker&) = delete;

    // Room in both jobs for the bars of `days` days, once every job handed
    // over is added; false when it cannot be allocated.
    bool Reserve(int days);
    // The job to fill next, once the thread is done with its earlier use.
    MemberBars& Next();
    // Adds the job Next gave into sums, which must stay until Drain.
    void Submit(DaySums* sums);
    // Waits until every job handed over is added.
    void Drain();

private:
    void Run();
    void WaitDone(unsigned count);

    MemberBars jobs[2];
    DaySums* targets[2] = {};
    std::atomic<unsigned> submitted{0}, done{0};
    std::atomic<bool> stopping{false};
    std::thread thread;
    bool started = false;  // a start was tried
};
