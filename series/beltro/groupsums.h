// The group computation's day sums: what one member's bars add to each day,
// and the threads that decode and add members while the computation reads
// the next ones. Each day's sums take the members one after the other in the
// order they are handed over, so every sum is the same float as when added
// in line.
#pragma once

#include "market/pricearray.h"
#include "series/beltro/compgroup.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

using DaySums = CompGroup::DaySums;

// One member's bars to add: runs of consecutive days (by their index in the
// sums), each starting from the member's close before it. The caller fills
// some bars itself and leaves the last days to the member's file, whose
// bytes it reads; the sums thread decodes them before it adds.
class MemberBars {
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
    DayBytes file;
    std::vector<Run> runs;
};

// Adds members into day sums on threads of their own: the caller fills the
// job Next gives and hands it over with Submit, and helper threads decode its
// file bytes and add it. With three helpers one decodes and two add, each its
// half of the days; with one, it does both. Six jobs go round: one member is
// read while those before are decoded and added, and a thread the system
// holds back for a moment holds no other up. Helpers start only where the
// threads' cores allow them (each thread needs a core of its own, or the
// hand-overs wait on each other's time slices); without them, or when they
// could not be started, Submit does it all in line.
class SumsWorker {
public:
    SumsWorker() = default;
    ~SumsWorker();
    SumsWorker(const SumsWorker&) = delete;
    SumsWorker& operator=(const SumsWorker&) = delete;

    // How many helper threads the workers made from now on start: kByCores
    // (the default) goes by the cores the process may run on, as
    // HelpersForCores says; a count of 0, 1 or 3 forces that many.
    static constexpr int kByCores = -1;
    static void SetHelpers(int helpers);
    // The helpers for a number of usable cores: 3 from four cores on, 1 on
    // two or three, none on one.
    static int HelpersForCores(int cores);

    // Room in every job for the bars of `days` days, the days of the sums to
    // come, once every job handed over is added; false when it cannot be
    // allocated.
    bool Reserve(int days);
    // The job to fill next, once the threads are done with its earlier use.
    MemberBars& Next();
    // Adds the job Next gave into sums, which must stay until Drain.
    void Submit(DaySums* sums);
    // Waits until every job handed over is added.
    void Drain();
    // The helper threads running (0 until the first Submit starts them).
    int helpers() const { return adderCount == 0 ? 0 : adderCount == 1 ? 1 : adderCount + 1; }

private:
    static constexpr unsigned kJobs = 6;
    static constexpr int kMaxAdders = 2;
    void Start();
    void Decoder();
    void Adder(int part, bool alone);
    void Stop();
    void AwaitAdded(unsigned count);

    MemberBars jobs[kJobs];
    DaySums* targets[kJobs] = {};
    int days = 0;  // of the sums
    // Jobs handed over, decoded and added (by each adder) so far; each stage
    // follows the one before. A lone adder decodes as well, and the decoded
    // count stays 0.
    std::atomic<unsigned> submitted{0}, decoded{0}, added[kMaxAdders]{};
    std::atomic<bool> stopping{false};
    std::thread decoder, adders[kMaxAdders];
    int adderCount = 0;    // adders running: 0 (in line), 1 or 2
    bool started = false;  // a start was tried
};
