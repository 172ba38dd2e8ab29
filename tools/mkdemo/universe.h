// The plan of a demo database: every ticker with its header fields and the
// parameters of its price walk, the sector and group tree, the indexes, the
// markets and the watch list. Planning draws only from the planning stream,
// so the plan is a function of the options alone; symbols are unique.
#pragma once

#include "market/classtype.h"
#include "tools/mkdemo/days.h"
#include "tools/mkdemo/options.h"

#include <string>
#include <vector>

// The header fields every demo ticker sets, and the span of its data.
struct TickerInfo {
    std::string symbol;
    ClassType type = ctStock;
    std::string description;
    std::string marketCode;
    std::string userCode;
    std::string cusip;
    char storeType = 'D';
    bool options = false;
    bool active = true;
    int firstIndex = 0;  // day indexes (DemoDays) of the first and last record
    int lastIndex = 0;
};

// The two boards of the demo: an exchange ("NY") and the over-the-counter
// market ("OC"). Each has a market with its own index and breadth file.
enum Board : int { kBoardNY = 0, kBoardOC = 1, kBoardCount = 2 };

struct SectorPlan {
    TickerInfo info;  // a Sector ".idd"
    int firstGroup = 0, groupCount = 0;
    double drift = 0;  // long-run daily drift of the sector's factor
};

struct GroupPlan {
    TickerInfo info;  // a Group ".idd"
    int sector = 0;
    std::string industryWord;  // used in the names of its companies
    std::vector<int> stocks;   // indexes into Universe::stocks
};

struct StockPlan {
    TickerInfo info;
    int board = kBoardNY;
    int group = 0;
    bool largeCap = false;
    double basePrice = 0, baseVolume = 0;
    double volatility = 0, beta = 0;
    int splitIndex = -1;  // day index on which the split takes effect
    double splitRatio = 0;
    int haltIndex = -1, haltLength = 0;  // a few days without data
    std::vector<int> warrants;           // indexes into Universe::warrants
};

struct WarrantPlan {
    TickerInfo info;
    int underlying = 0;
    double strikeFactor = 0;  // strike as a multiple of the stock's price at issue
    int expiryIndex = 0;      // may lie after the last demo day
};

struct FundPlan {
    TickerInfo info;
    double basePrice = 0, beta = 0, volatility = 0;
};

struct FuturesPlan {
    TickerInfo info;
    int root = 0;      // contracts of one root share their price walk
    double basis = 0;  // premium of this contract over the root's price
    double baseOpenInterest = 0;
};

struct FuturesRoot {
    std::string code, name;
    double basePrice = 0, volatility = 0;
};

// Which stocks an index averages.
enum class IndexMembers { kBoard, kLargeCap, kMidCap, kSector };

struct IndexPlan {
    TickerInfo info;
    IndexMembers members = IndexMembers::kBoard;
    int parameter = 0;  // the board or the sector
    double baseLevel = 0;
};

struct MarketPlan {
    std::string symbol, description, marketCode;
    int board = kBoardNY;
    int index = 0;  // its index in Universe::indexes
    std::string downloadedName, computedName;
};

// A market whose breadth the database computes from its own stocks, made as
// the Modify Market dialog makes one: code "XX", breadth not yet computed.
struct ComputedMarketPlan {
    std::string symbol, description;
    int index = 0;              // its price ticker, in Universe::indexes
    std::string breadthSymbol;  // "ALLSTOCK", a list stem, a sector or a group
};

struct Universe {
    std::vector<SectorPlan> sectors;
    std::vector<GroupPlan> groups;
    std::vector<StockPlan> stocks;
    std::vector<WarrantPlan> warrants;
    std::vector<FundPlan> funds;
    std::vector<FuturesRoot> futuresRoots;
    std::vector<FuturesPlan> futures;
    std::vector<IndexPlan> indexes;
    std::vector<MarketPlan> markets;
    std::vector<ComputedMarketPlan> computedMarkets;
    std::vector<std::string> watch;  // symbols of the flat watch list

    bool IndexIncludes(const IndexPlan& index, const StockPlan& stock) const;
    int TickerCount() const;  // every ticker and group file (markets not counted)
};

inline constexpr const char* kSectorListName = "SECTORS";
inline constexpr const char* kWatchListName = "WATCH";

Universe PlanUniverse(const DemoOptions& options, const DemoDays& days);
