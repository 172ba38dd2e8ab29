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
#include "series/jobring/jobring.h"

#include <cstdint>
#include <memory>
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
// job Next gives and hands it over with Submit, and the helper (the job
// ring's) decodes its file bytes and adds it while the caller reads the next
// members. One helper keeps up with the reading: more (one decoding, two
// adding half the days each) measured no faster and took twice the
// processor time.
class BELTRO32_API SumsWorker {
public:
    SumsWorker();
    ~SumsWorker();
    SumsWorker(const SumsWorker&) = delete;
    SumsWorker& operator=(const SumsWorker&) = delete;

    // The job ring's setting (JobRing::SetHelpers, JobRing::HelpersFor), for
    // the workers made from now on.
    static constexpr int kByCores = JobRing::kByCores;
    static void SetHelpers(int helpers);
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
    int helpers() const { return ring.helpers(); }

private:
    MemberBars jobs[JobRing::kSlots];
    DaySums* targets[JobRing::kSlots] = {};
    int days = 0;       // of the sums
    unsigned slot = 0;  // the job Next gave
    JobRing ring;
};

}  // namespace ll
