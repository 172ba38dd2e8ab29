// The benchmarks' suite home and its 10,000-bar tickers: random walks in
// hundredths (store type "D") drawn back towards 50, written through the
// data model as any ticker file is: the stock, a future of the same bars with
// open interest, and the stock's relative-strength ticker.
#include "bench/indicators/benchhome.h"

#include "market/attach.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "platform/suiteio/clock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace indicatorbench {

namespace {

std::string scratch;

void RemoveScratch() {
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
}

// A random walk in hundredths drawn back towards 50, with volume and open
// interest, naming its relative-strength ticker.
void WriteSeries(const char* symbol, ClassType type, short first, short last, uint32_t seed, const char* rsTicker) {
    Ticker writer(symbol, TICKER_CREATE, type, nullptr, 0);
    writer.SetStoreType('D');
    writer.SetDisplayType('D');
    writer.SetFirstData(first);
    writer.SetActiveStatus(1);
    writer.SetRSTicker(rsTicker);
    VPriceArray& prices = writer.GetPriceArray();
    double close = 50;
    for (int d = first; d <= last; ++d) {
        seed = seed * 1664525u + 1013904223u;
        const double open = close;
        const double move = (static_cast<int>((seed >> 8) % 2001) - 1000) / 50000.0;  // up to 2 % a day
        close = std::max(1.0, std::round((close * (1 + move) + 0.002 * (50 - close)) * 100) / 100);
        tagPriceData& r = prices[static_cast<short>(d)];
        r.open = static_cast<float>(open);
        r.close = static_cast<float>(close);
        r.high = static_cast<float>(std::max(open, close) + ((seed >> 4) % 50) / 100.0);
        r.low = static_cast<float>(std::max(0.01, std::min(open, close) - ((seed >> 12) % 50) / 100.0));
        r.volume = 10000 + static_cast<int32_t>(seed % 5000);
        r.openInterest = 20000 + static_cast<int32_t>((seed >> 16) % 3000);
    }
    writer.SetLastData(last);
}

}  // namespace

std::string MakeScratchHome(const char* name) {
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    scratch = pattern + "/";
    std::atexit(RemoveScratch);
    setenv("TOV_HOME", scratch.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
    if (chdir(scratch.c_str()) != 0) std::abort();
    return scratch;
}

void AgeFolder(const std::string& folder) {
    // An hour before its last change, to the nanosecond, so no two agings of a
    // changed folder give it the same time (nor the same identity) again.
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return;
    const timespec times[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec - 3600, st.st_mtim.tv_nsec}};
    utimensat(AT_FDCWD, folder.c_str(), times, 0);
}

BenchHome& Home() {
    static BenchHome home = [] {
        BenchHome h;
        h.dir = MakeScratchHome("indicator-bench");
        TOV_SetNow(1710504000);  // Friday 15 March 2024
        mkdir((h.dir + "eq").c_str(), 0755);
        AttachMarketLibrary();
        SetEquityPaths((h.dir + "eq/").c_str());
        { MasterList create(TICKER_CREATE, "master", (h.dir + "eq/").c_str()); }
        h.first = ctbday(static_cast<short>(dmy_to_j(2, 1, 1984)));
        h.last = static_cast<short>(h.first + kBars - 1);
        WriteSeries("BENCH", ctStock, h.first, h.last, 12345, "COMP");
        WriteSeries("FUTR", ctFutures, h.first, h.last, 12345, "");
        WriteSeries("COMP", ctStock, h.first, h.last, 777, "");
        h.ticker = GetTicker("BENCH", TICKER_READ, ctUndefined);
        if (!h.ticker || h.ticker->isBad()) std::abort();
        for (int d = h.first; d <= h.last; ++d) {
            const tagPriceData& r = h.ticker->GetPriceArray()[static_cast<short>(d)];
            if (r.weekday == 7) continue;
            h.day.push_back(static_cast<short>(d));
            h.open.push_back(r.open);
            h.high.push_back(r.high);
            h.low.push_back(r.low);
            h.close.push_back(r.close);
            h.volume.push_back(static_cast<uint32_t>(r.volume));
        }
        h.future = GetTicker("FUTR", TICKER_READ, ctUndefined);
        if (!h.future || h.future->isBad()) std::abort();
        for (short d : h.day) h.openInterest.push_back(h.future->GetPriceArray()[d].openInterest);
        AgeFolder(h.dir);
        return h;
    }();
    return home;
}

}  // namespace indicatorbench
