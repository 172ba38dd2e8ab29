// The job ring: how many helpers it starts, and that with several of them
// every job handed over runs exactly once, on a worker number in range,
// before Drain returns and before its slot is handed out again.
#include "series/jobring/jobring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace {

TEST(JobRing, HelpersAreTheUsableCoresPastTheFirstUpToTheLimit) {
    struct Case {
        int usable;
        double load;
        int cores, most, helpers;
    } const cases[] = {
        {1, 0.0, 15, 3, 0},    // one usable core
        {2, 0.0, 15, 3, 1},    // two cores: one helper, as with a limit of one
        {3, 0.0, 15, 3, 2},    //
        {15, 3.0, 15, 3, 3},   // the ring's limit
        {15, 3.0, 15, 1, 1},   //
        {4, 22.5, 15, 3, 3},   // a busy machine
        {4, 23.0, 15, 3, 0},   // past one and a half times its cores
        {15, 37.0, 15, 3, 0},  // an overloaded machine
    };
    for (const Case& c : cases)
        EXPECT_EQ(ll::JobRing::HelpersFor(c.usable, c.load, c.cores, c.most), c.helpers)
            << c.usable << " usable of " << c.cores << " at load " << c.load << ", at most " << c.most;
}

TEST(JobRing, SeveralHelpersRunEveryJobOnce) {
    constexpr int kJobs = 5000, kHelpers = 3;
    ll::JobRing::SetHelpers(kHelpers);
    std::vector<int> slotJob(ll::JobRing::kSlots, -1);
    std::vector<std::atomic<int>> runs(kJobs);
    std::atomic<bool> wrongWorker{false};
    std::vector<int64_t> sums(kHelpers, 0);  // each worker adds to its own
    {
        ll::JobRing ring(
            [&](unsigned slot, unsigned worker) {
                if (worker >= kHelpers) {
                    wrongWorker = true;
                    return;
                }
                const int job = slotJob[slot];
                runs[static_cast<size_t>(job)].fetch_add(1);
                sums[worker] += job;
            },
            kHelpers);
        EXPECT_EQ(ring.Workers(), static_cast<unsigned>(kHelpers));
        for (int job = 0; job < kJobs; ++job) {
            const unsigned slot = ring.Next();
            slotJob[slot] = job;  // the slot's earlier job is done: nothing reads it any more
            ring.Submit();
        }
        ring.Drain();
        int64_t total = 0;
        for (int64_t s : sums) total += s;
        EXPECT_EQ(total, int64_t{kJobs} * (kJobs - 1) / 2);
    }
    ll::JobRing::SetHelpers(ll::JobRing::kByCores);
    EXPECT_FALSE(wrongWorker);
    int once = 0;
    for (const std::atomic<int>& r : runs) once += r.load() == 1;
    EXPECT_EQ(once, kJobs);
}

}  // namespace
