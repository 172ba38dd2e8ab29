// The group computation writes the same bytes whether its members are added
// in line or by the helper thread, and with a one-core affinity mask, which
// allows no helper, and with the helper forced onto that one core. The fixture is ten years of
// days, so every group spans several chunks, over members of every store
// type with late starts, gaps and invalid bars, in overlapping groups under
// a sector.
#include "series/beltro/compgroup.h"
#include "series/beltro/internal/groupsums.h"

#include "market/classtype.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

using namespace lltest;

constexpr int kDays = 2600;
constexpr int kStocks = 14;
const char* const kGroups[] = {"GA", "GB", "GC", "GD"};

// A reproducible walk of prices: each stock its own seed, some days empty
// and some invalid (a high below the close).
std::vector<Bar> Walk(int stock, int days) {
    uint32_t state = 2654435761u * static_cast<uint32_t>(stock + 1);
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    std::vector<Bar> bars;
    float close = 20.0f + static_cast<float>(stock);
    for (int d = 0; d < days; ++d) {
        const uint32_t r = next();
        if (r % 97 == 0) {
            bars.push_back(kNoBar);
            continue;
        }
        close *= 1.0f + (static_cast<float>(r % 2001) - 1000.0f) / 40000.0f;
        const float high = r % 211 == 0 ? close * 0.9f : close * 1.02f;
        bars.push_back({close * 0.99f, high, close * 0.97f, close, static_cast<int32_t>(1000 + r % 50000)});
    }
    return bars;
}

class GroupThreadsTest : public SuiteHomeTest {
protected:
    GroupThreadsTest() { db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Master(); }

    TestDb db{home()};
    void SetUp() override {
        const char storeTypes[] = {'F', 'D', '4', 'I'};
        std::vector<std::pair<std::string, std::string>> links = {{"threads", "SEC"}};
        for (int s = 0; s < kStocks; ++s) {
            const int late = s % 5 == 0 ? 700 + 37 * s : 0;  // some start inside the range
            db.Bars(Stock(s).c_str(), ctStock, Day(late), Walk(s, kDays - late), true, storeTypes[s % 4]);
        }
        for (int g = 0; g < 4; ++g) {
            links.push_back({"SEC", kGroups[g]});
            for (int s = 0; s < kStocks; ++s)
                if ((s + g) % 3 != 0) links.push_back({kGroups[g], Stock(s)});
        }
        db.List("threads", links);
    }

    short Day(int index) const { return db.Day(index, kDays); }
    static std::string Stock(int s) { return "S" + std::to_string(s); }

    // Empties every group, computes the list with the given helpers, and
    // returns the group files' bytes and master records.
    std::map<std::string, std::string> Compute(int helpers) {
        for (const char* g : kGroups) db.Bars(g, ctGroup, Day(0), {});
        db.Bars("SEC", ctSector, Day(0), {});
        ll::SumsWorker::SetHelpers(helpers);
        {
            CompGroup groups(nullptr, CompGroup::Full, 0, 0);
            EXPECT_EQ(groups.ComputeAList("threads.lis"), 1);
            EXPECT_EQ(groups.GetNumberOfErrors(), 0);
        }
        ll::SumsWorker::SetHelpers(ll::SumsWorker::kByCores);
        std::map<std::string, std::string> files;
        for (const std::string g : {"GA", "GB", "GC", "GD", "SEC"}) {
            files[g] = readFile(homeFile("grp/" + g + ".idd"));
            const SymDesc r = db.Record(g.c_str());
            files[g + " record"] = std::string(reinterpret_cast<const char*>(&r), sizeof r);
        }
        return files;
    }
};

// Runs the test body with the calling thread (and so the threads it starts)
// on one core, and puts the mask back.
class OneCore {
public:
    OneCore() {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof saved_, &saved_); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t saved_;
};

TEST_F(GroupThreadsTest, FilesAreTheSameWithAndWithoutHelperThreads) {
    const auto inLine = Compute(0);
    ASSERT_GT(inLine.at("GA").size(), size_t{kDays / 32 * 512});  // the days were written
    EXPECT_EQ(Compute(1), inLine) << "the helper";
    EXPECT_EQ(Compute(ll::SumsWorker::kByCores), inLine) << "helpers by cores";
    OneCore one;
    EXPECT_EQ(Compute(ll::SumsWorker::kByCores), inLine) << "one core, helpers by cores";
    EXPECT_EQ(Compute(1), inLine) << "one core, the helper forced";
}

TEST(GroupSumsThreads, HelpersNeedACoreEach) {
    struct Case {
        int usable;
        double load;
        int cores, helpers;
    } const cases[] = {
        {1, 0.0, 15, 0},    // one usable core
        {2, 0.0, 15, 1},    // two of an idle machine
        {64, 3.0, 64, 1},   // all of a machine with cores to spare
        {4, 22.5, 15, 1},   // a busy machine
        {4, 23.0, 15, 0},   // past one and a half times its cores
        {15, 37.0, 15, 0},  // an overloaded machine
    };
    for (const Case& c : cases)
        EXPECT_EQ(ll::SumsWorker::HelpersFor(c.usable, c.load, c.cores), c.helpers)
            << c.usable << " usable of " << c.cores << " at load " << c.load;

    OneCore one;
    ll::SumsWorker worker;
    ASSERT_TRUE(worker.Reserve(4));
    ll::MemberBars& bars = worker.Next();
    bars.Start(ATTR_CLOSE, 1, false);
    bars.AddRun(0, 1, -1, 0)[0] = tagPriceData{0, 0, 1, 1, 1, 1, 0, 0};
    std::vector<ll::DaySums> sums(4);
    worker.Submit(sums.data());
    worker.Drain();
    EXPECT_EQ(worker.helpers(), 0);  // one core: the work stays in line
    EXPECT_EQ(sums[0].weight, 1);
}

}  // namespace
