// Test support for ticker files: a suite home with its own data directories
// (two equity directories, groups, portfolios, markets), an empty master
// list, a fixed clock, and helpers that build data files byte by byte.
#pragma once

#include "market/calendar.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/tickerfile.h"
#include "platform/suiteio/clock.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace lltest {

class TickerHome : public SuiteHomeTest {
protected:
    TickerHome() {
        TOV_SetNow(1710504000);  // Friday 15 March 2024, 12:00 UTC
        for (const char* dir : {"eq1", "eq2", "grp", "prf", "mkt"}) mkdir(homeFile(dir).c_str(), 0755);
        equity1 = homeFile("eq1/");
        equity2 = homeFile("eq2/");
        groups = homeFile("grp/");
        profits = homeFile("prf/");
        markets = homeFile("mkt/");
        SetEquityPaths((equity1 + ";" + equity2).c_str());
        SetGroupPaths(groups.c_str());
        SetProfitPaths(profits.c_str());
        SetMarketPaths(markets.c_str());
        MasterList create(4, "master", equity1.c_str());
        EXPECT_EQ(create.status, 0);
    }
    ~TickerHome() override { TOV_SetNow(0); }

    std::string equity1, equity2, groups, profits, markets;
};

// A data file made by hand: header block, split block, then records.
struct FileImage {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(2 * ll::kFileBlock, 0);

    uint8_t* block(int n) {
        if (bytes.size() < static_cast<size_t>((n + 1) * ll::kFileBlock)) bytes.resize((n + 1) * ll::kFileBlock, 0);
        return bytes.data() + n * ll::kFileBlock;
    }
    // Record `index` of a file with records of `size` bytes.
    uint8_t* record(int index, int size) {
        const int perBlock = ll::RecordsPerBlock(size);
        return block(index / perBlock + ll::kFirstRecordBlock) + (index % perBlock) * size;
    }
    std::string str() const { return std::string(bytes.begin(), bytes.end()); }
};

// A ".dta" header with the given store type and business-day dates.
inline void PutTestHeader(FileImage& image, char classLetter, char store, short first, short last) {
    ll::TickerHeaderFields h{};
    h.classLetter = classLetter;
    h.storeType = h.displayType = store;
    std::strcpy(h.market, "NY");
    h.options = 'N';
    h.status = 'A';
    h.firstDate = cfbday(first);
    h.lastDate = cfbday(last);
    h.interdayDate = cfbday(static_cast<short>(last - 1));
    ll::PutDtaHeader(image.block(0), h);
}

// Adds a master record for a file in a directory.
inline void AddMasterRecord(const std::string& equity, const char* symbol, ClassType type,
                            const std::string& directory) {
    MasterList list(2, "master", equity.c_str());
    SymDesc record{};
    std::strcpy(record.ticker, symbol);
    record.classType = static_cast<int16_t>(type);
    std::strcpy(record.path, directory.c_str());
    list.AddTicker(&record);
}

}  // namespace lltest
