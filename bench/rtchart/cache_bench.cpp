// The chart ticker over 5,000 bars of the in-process feed. GetAllData takes
// the newest 4,096 bars through the feed ticker's own per-bar calls and
// keeps the extremes; its baseline makes the same calls into an array and
// copies the 233,472 bytes on with memcpy. GetIndex and
// GetClosestPreviousIndex, per call over keys spread across the cache,
// stand beside std::lower_bound over the same (day, time) keys.
#include "platform/rtfeed/inprocess.h"
#include "platform/rtfeed/rtservice.h"
#include "rtchart/chartticker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kBars = 5000;
constexpr unsigned kCached = CChartRTTicker::kCacheBars;

std::vector<RTPriceData> MakeBars() {
    std::vector<RTPriceData> bars(kBars);
    for (int i = 0; i < kBars; ++i) {
        RTPriceData& b = bars[static_cast<std::size_t>(i)];
        b.size = 57;
        b.interval = 60;
        b.day = static_cast<int16_t>(16000 + i / 390);
        b.time = 34200 + (i % 390) * 60;
        b.open = b.close = 100 + (i % 17);
        b.high = b.close + 1;
        b.low = b.close - 1;
    }
    return bars;
}

// One feed and one ticker for the whole run.
struct Fixture {
    ll::InProcessFeed feed;
    std::unique_ptr<CChartRTTicker> ticker;
    std::vector<RTPriceData> bars = MakeBars();

    Fixture() {
        const auto scratch = std::filesystem::temp_directory_path() / "llchartbench";
        std::filesystem::create_directories(scratch / "run");
        std::filesystem::permissions(scratch / "run", std::filesystem::perms::owner_all);
        setenv("TOV_HOME", scratch.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (scratch / "run").c_str(), 1);
        feed.AddSymbol("IBM", 1, "International Business Machines");
        feed.SetBars("IBM", bars);
        if (!RTServiceConnect(RTKIND_ALERTS)) std::abort();
        ticker.reset(new CChartRTTicker);
        if (!ticker->Open("IBM", RTMODE_ALERTS)) std::abort();
        ticker->GetAllData();
    }
};

Fixture& Chart() {
    static Fixture fixture;
    return fixture;
}

void GetAllData(benchmark::State& state) {
    CChartRTTicker& t = *Chart().ticker;
    for (auto _ : state) {
        t.GetAllData();
        benchmark::DoNotOptimize(t.GetHigh());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kCached * sizeof(RTPriceData)));
}

void CopyWithFeedCalls(benchmark::State& state) {
    RTTicker& feed = *Chart().ticker;
    std::vector<RTPriceData> taken(kCached), target(kCached);
    for (auto _ : state) {
        feed.GetLastPrice(taken[0]);
        for (unsigned i = 1; i < kCached; ++i) feed.GetPrevPrice(taken[i]);
        std::memcpy(target.data(), taken.data(), kCached * sizeof(RTPriceData));
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kCached * sizeof(RTPriceData)));
}

// Keys of cached bars, and moments between them, in a scattered order.
std::vector<std::pair<short, int32_t>> Keys(bool between) {
    const std::vector<RTPriceData>& bars = Chart().bars;
    std::vector<std::pair<short, int32_t>> keys;
    for (unsigned i = 0; i < 1024; ++i) {
        const RTPriceData& b = bars[bars.size() - 1 - (i * 2654435761u) % kCached];
        const short day = b.day;  // packed fields: copied, never bound
        const int32_t time = b.time + (between ? 30 : 0);
        keys.push_back({day, time});
    }
    return keys;
}

void GetIndex(benchmark::State& state) {
    CChartRTTicker& t = *Chart().ticker;
    const auto keys = Keys(false);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.GetIndex(keys[k].first, keys[k].second));
        k = (k + 1) & 1023;
    }
}

void GetClosestPreviousIndex(benchmark::State& state) {
    CChartRTTicker& t = *Chart().ticker;
    const auto keys = Keys(true);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.GetClosestPreviousIndex(keys[k].first, keys[k].second));
        k = (k + 1) & 1023;
    }
}

void LowerBound(benchmark::State& state) {
    std::vector<int64_t> newestFirst;
    const std::vector<RTPriceData>& bars = Chart().bars;
    for (unsigned i = 0; i < kCached; ++i) {
        const RTPriceData& b = bars[bars.size() - 1 - i];
        newestFirst.push_back(static_cast<int64_t>(b.day) << 32 | b.time);
    }
    const auto keys = Keys(true);
    std::size_t k = 0;
    for (auto _ : state) {
        const int64_t key = static_cast<int64_t>(keys[k].first) << 32 | keys[k].second;
        k = (k + 1) & 1023;
        benchmark::DoNotOptimize(std::lower_bound(newestFirst.begin(), newestFirst.end(), key, std::greater<>()));
    }
}

BENCHMARK(CopyWithFeedCalls);
BENCHMARK(GetAllData);
BENCHMARK(LowerBound);
BENCHMARK(GetIndex);
BENCHMARK(GetClosestPreviousIndex);

}  // namespace

BENCHMARK_MAIN();
