// From publishing a trade to its OnNotifyTick, while 1,000 subscribed
// symbols trade 200 times a second each (200,000 trades a second): each
// iteration asks the server over its control channel to publish a trade of
// its own and waits for it behind the load. The baseline is a plain request
// and answer over Unix socket pairs between two threads, the floor of any
// such path. Both report the median and the 99th percentile in microseconds.
#include "bench/rtfeed/feedhome.h"

#include "platform/rtfeed/feedcontrol.h"

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double marked = -1;  // the price of the trade waited for
bool arrived = false;

class MarkingTicker : public RTTicker {
public:
    void OnNotifyTick(const RTTick& tick) override { arrived |= tick.price == marked; }
};

void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void FeedTradeLatency(benchmark::State& state) {
    feedbench::UseFeed<MarkingTicker>(200);
    for (int i = 0; i < 100; ++i) feedbench::Pump(10);  // the load settles in
    std::vector<double> micros;
    int n = 0;
    for (auto _ : state) {
        const std::string& symbol = feedbench::Symbols()[static_cast<std::size_t>(n) % feedbench::kSymbols];
        marked = 9000 + (n++ % 1000) * 0.5;
        arrived = false;
        char request[64];
        std::snprintf(request, sizeof request, "tick %s %.1f 100", symbol.c_str(), marked);
        const Clock::time_point sent = Clock::now();
        if (ll::FeedControl(request) != "ok") std::abort();
        while (!arrived) feedbench::Pump(100);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    }
    Report(state, micros);
}

void SocketRoundTrip(benchmark::State& state) {
    int there[2], back[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, there) != 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, back) != 0) std::abort();
    std::thread echo([&] {
        char frame[25];
        while (recv(there[1], frame, sizeof frame, MSG_WAITALL) == sizeof frame)
            if (send(back[0], frame, sizeof frame, MSG_NOSIGNAL) != sizeof frame) break;
    });
    std::vector<double> micros;
    char frame[25] = {25};
    for (auto _ : state) {
        const Clock::time_point sent = Clock::now();
        if (send(there[0], frame, sizeof frame, MSG_NOSIGNAL) != sizeof frame ||
            recv(back[1], frame, sizeof frame, MSG_WAITALL) != sizeof frame)
            std::abort();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    }
    Report(state, micros);
    shutdown(there[0], SHUT_RDWR);
    echo.join();
    for (int fd : {there[0], there[1], back[0], back[1]}) close(fd);
}

BENCHMARK(SocketRoundTrip)->UseRealTime()->Iterations(2000);
BENCHMARK(FeedTradeLatency)->UseRealTime()->Iterations(2000);

}  // namespace
