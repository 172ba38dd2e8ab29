// Writes the benchmark's ticker files directly with the file-layout encoders:
// a header, an empty split block and a random walk of daily bars.
#include "bench/ticker/fixtures.h"

#include "market/attach.h"
#include "market/calendar.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/tickerfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tickerbench {

namespace {

// A failed open or a short write aborts the process, so no benchmark goes on to time a missing or
// truncated file.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    close(fd);
}

std::vector<uint8_t> TickerFile(short first, int days, unsigned seed) {
    const int size = ll::PriceRecordSize('D', false);
    const int perBlock = ll::RecordsPerBlock(size);
    // Records are rounded up to whole blocks after the first two: at 20 records a block, 250 days
    // take (250 + 19) / 20 = 13. The zero fill is what leaves the split block empty.
    std::vector<uint8_t> bytes((2 + (days + perBlock - 1) / perBlock) * ll::kFileBlock, 0);
    ll::TickerHeaderFields h{};
    h.classLetter = 'S';
    h.storeType = h.displayType = 'D';
    std::strcpy(h.market, "NY");
    h.options = 'N';
    h.status = 'A';
    // Dates come from consecutive business day numbers: first = 5000 and 250 days give a last day
    // of 5249 and an interday day of 5248.
    h.firstDate = cfbday(first);
    h.lastDate = cfbday(static_cast<short>(first + days - 1));
    h.interdayDate = cfbday(static_cast<short>(first + days - 2));
    ll::PutDtaHeader(bytes.data(), h);
    float price = 20 + seed % 50;
    for (int i = 0; i < days; ++i) {
        // Unsigned overflow wraps, so a given seed yields the same file on every run.
        seed = seed * 1103515245u + 12345u;
        price += ((seed >> 16) % 101 - 50) * 0.01f;
        if (price < 1) price = 1;
        tagPriceData r{};
        r.open = price;
        r.high = price + 0.5f;
        r.low = price - 0.5f;
        r.close = price + 0.25f;
        r.volume = 1000 + (seed >> 20);
        // A record never straddles two blocks: at 20 a block, i = 45 lands in block 4 as record 5.
        ll::EncodePriceRecord('D', false, r, &bytes[(2 + i / perBlock) * ll::kFileBlock + (i % perBlock) * size]);
    }
    return bytes;
}

}  // namespace

// The first call builds the home and later calls return the same string.
const std::string& SuiteHome() {
    // Never destroyed, so the exit handler that removes the folder can use it.
    static const std::string* home = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tickerbench.XXXXXX";
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        if (!mkdtemp(pattern.data())) std::abort();
        auto* dir = new std::string(pattern + "/");
        std::atexit([] { std::filesystem::remove_all(*home); });
        setenv("TOV_HOME", dir->c_str(), 1);
        AttachMarketLibrary();
        const std::string equity = *dir + "equity/";
        mkdir(equity.c_str(), 0755);
        SetEquityPaths(equity.c_str());
        // Closed when the lambda returns, before MakeTickers can open the same list to add
        // records.
        MasterList create(4, "master", equity.c_str());
        if (create.status) std::abort();
        return dir;
    }();
    return *home;
}

// SuiteHome runs first because it sets the equity path from which the master list is opened below.
TickerSet MakeTickers(const std::string& name, int count, int days, short firstDay, bool listed) {
    TickerSet set;
    set.directory = SuiteHome() + name + "/";
    set.days = days;
    mkdir(set.directory.c_str(), 0755);
    MasterList list(2, "master", FirstLocalPath(GetEquityPaths()));
    for (int i = 0; i < count; ++i) {
        char symbol[16];
        // The letter cycles through A to Z while the number counts up, so i = 27 gives B00027.
        std::snprintf(symbol, sizeof symbol, "%c%05d", 'A' + i % 26, i % 100000);
        set.symbols.push_back(symbol);
        WriteAll(set.directory + symbol + ".dta", TickerFile(firstDay, days, 7u * i + 1));
        if (listed) {
            SymDesc r{};
            std::strcpy(r.ticker, symbol);
            std::snprintf(r.path, sizeof r.path, "%s", set.directory.c_str());
            r.classType = 1;
            r.FirstDate = firstDay;
            r.LastData = static_cast<int16_t>(firstDay + days - 1);
            if (list.status || !list.AddTicker(&r)) std::abort();
        }
    }
    return set;
}

// The second statm field counts resident pages: 300 pages of 4096 bytes give 1200. An unreadable
// file gives 0.
long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace tickerbench
