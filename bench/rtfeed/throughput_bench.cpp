// Trades from the feed server to OnNotifyTick, 1,000 symbols subscribed and
// the simulation running flat out, beside a plain Unix socket pair carrying
// the same bytes (a trade frame per symbol and second, a bid/ask frame every
// fifth second) from a writer thread to a reader that only reads them. The
// pair is sized and used as the feed's socket is: the server's send buffer,
// writes of a few seconds' frames at a time (the server sends what one pass
// of its simulation made), reads of the client's read room. Both report
// trades a second; their ratio is the feed's cost over the bytes'.
// The feed is started and its symbols opened on the first call only, and
// an iteration's worth of trades goes by before the first is timed, so
// every timed trade is one of the steady state: the tickers' bars grow to
// the most a ticker keeps and stay there.
#include "bench/rtfeed/feedhome.h"

#include "platform/rtfeed/internal/protocol.h"

#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <typeinfo>

namespace {

constexpr uint64_t kTradesPerIteration = 200000;
constexpr long long kFlatOut = 1000000000;  // the server runs as fast as the client takes it

uint64_t trades = 0;

class CountingTicker : public RTTicker {
public:
    void OnNotifyTick(const RTTick&) override { ++trades; }
};

void WaitForTrades(uint64_t count) {
    const uint64_t target = trades + count;
    while (trades < target) feedbench::Pump(100);
}

void FeedTrades(benchmark::State& state) {
    if (!feedbench::RunningFeed(kFlatOut, &typeid(CountingTicker))) {
        feedbench::UseFeed<CountingTicker>(kFlatOut);
        WaitForTrades(kTradesPerIteration);  // the open's bars and quotes are behind, the server is making seconds
    }
    for (auto _ : state) {
        WaitForTrades(kTradesPerIteration);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTradesPerIteration));
}

// Five feed seconds of 1,000 symbols as the server sends them.
std::vector<uint8_t> FiveSeconds() {
    std::vector<uint8_t> bytes;
    ll::feed::FrameWriter out(bytes);
    for (int second = 0; second < 5; ++second)
        for (uint32_t handle = 1; handle <= feedbench::kSymbols; ++handle) {
            out.Tick(handle, RTTick{16145, 43200 + second, 100.25, 300});
            if (second == 0) out.BidAsk(handle, RTQuoteBidAsk{16145, 43200, 100.2, 100.3, 900, 1600});
        }
    return bytes;
}

void RawSocketBytes(benchmark::State& state) {
    const std::vector<uint8_t> pattern = FiveSeconds();
    const uint64_t tradesPerPattern = 5 * feedbench::kSymbols;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) std::abort();
    setsockopt(pair[0], SOL_SOCKET, SO_SNDBUF, &ll::feed::kServerSendBuffer, sizeof ll::feed::kServerSendBuffer);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        std::size_t at = 0;
        while (!stop.load(std::memory_order_relaxed)) {
            const ssize_t sent = send(pair[0], pattern.data() + at, pattern.size() - at, MSG_NOSIGNAL);
            if (sent <= 0) break;
            at = (at + static_cast<std::size_t>(sent)) % pattern.size();
        }
    });
    std::vector<uint8_t> buffer(ll::feed::kClientReadRoom);
    const uint64_t bytesPerIteration = kTradesPerIteration / tradesPerPattern * pattern.size();
    for (auto _ : state) {
        uint64_t got = 0;
        while (got < bytesPerIteration) {
            const ssize_t n = recv(pair[1], buffer.data(), buffer.size(), 0);
            if (n <= 0) std::abort();
            got += static_cast<uint64_t>(n);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTradesPerIteration));
    stop = true;
    shutdown(pair[1], SHUT_RDWR);
    writer.join();
    close(pair[0]);
    close(pair[1]);
}

BENCHMARK(RawSocketBytes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FeedTrades)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
