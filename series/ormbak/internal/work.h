// The work record of one market in a breadth pass: its range, its universe
// and the counts of the pass's days. Counts and volumes are summed in full
// (a large universe passes 32 bits of volume in a day) and capped as they
// are stored.
#pragma once

#include "market/calendar.h"
#include "market/daybytes.h"
#include "market/masterlist.h"
#include "market/pricearray.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "series/jobring/jobring.h"
#include "series/ormbak/compmarket.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// A day's issues and volumes by the close's move: up, down, unchanged.
enum Move : int { kUp = 0, kDown = 1, kUnchanged = 2 };

struct DayCounts {
    int32_t issues[3];  // by Move
    int32_t totalIssues, newHighs, newLows;
    int64_t volume[3];  // by Move
    int64_t totalVolume;

    DayCounts& operator+=(const DayCounts& other) {
        for (int m = 0; m < 3; ++m) {
            issues[m] += other.issues[m];
            volume[m] += other.volume[m];
        }
        totalIssues += other.totalIssues;
        newHighs += other.newHighs;
        newLows += other.newLows;
        totalVolume += other.totalVolume;
        return *this;
    }
};

// The day counts of the stocks that belong to one set of the pass's markets
// (bit i: the pass's market i), added to each of those markets once the walk
// is done: a stock's day is counted once, however many markets hold it. Each
// worker of the pass's ring counts into its own days; the counts are
// integers, so their sum is the same whichever worker counted a stock.
struct MarketSet {
    unsigned markets = 0;
    std::vector<std::vector<DayCounts>> days;  // by worker, of the pass from its first day
};

struct CompMarket::Work {
    short first = 0, last = 0;
    std::string name;                          // the market's symbol
    std::string breadthSymbol;                 // "ALLSTOCK", a list stem, a group or a sector
    std::unique_ptr<UserList> universe;        // null for "ALLSTOCK"
    std::string tempName;                      // path of the temporary list, empty when none
    std::vector<DayCounts> days;               // of the pass, from its first day
    int kind = 0;                              // 0 a list, 3 a group, 4 a sector
    bool inUniverse = false;                   // the current stock belongs to the universe
    std::unordered_set<std::string> gathered;  // the stocks found under a group or sector
    // For each of the pass's active stocks, whether it belongs to the
    // universe, once LearnMembers has asked.
    std::vector<uint8_t> members;
    bool membersKnown = false;
    // The market's master record, looked up once in a pass for every piece
    // it stores.
    SymDesc listing{};
    bool looked = false, listed = false;
};

// The child links of each user list a pass gathered a Group or Sector from,
// by parent (UserList::ChildrenByParent), read once for every universe of
// the pass gathered from that list.
struct CompMarket::ListLinks {
    std::unordered_map<std::string, std::unordered_map<std::string, std::vector<NODEKEEPER>>> byFile;
};

// One stock's days [from, to] to classify: its ticker, opened on the walk's
// thread and closed by the classification once it has read the file's
// bytes (or by the walk, when the stock had nothing to classify), and the day counts of the set of markets that holds
// it. The walk sizes every buffer, so the classification allocates nothing.
struct CompMarket::StockJob {
    std::unique_ptr<Ticker> stock;
    bool read = false;        // the walk read the file's bytes
    int first = 0, last = 0;  // the stock's first and last dates
    int from = 0, to = 0;
    MarketSet* set = nullptr;  // of its markets
    ll::DayBytes raw;
    std::vector<tagPriceData> bars;
    std::vector<float> closes;
    // The past year's highest and lowest closes before each day: for the
    // older part of the window, the maxima and minima from each day to the
    // part's end; the newer part keeps a running extreme.
    std::vector<float> olderHighs, olderLows;
};

// The calendar of a pass, and the stocks handed to its helper threads,
// which classify them while the walk reads the next ones.
struct CompMarket::Scratch {
    // A stock's reading and classification take some nanoseconds a day:
    // over a pass of a year or two one helper keeps up with the walk's
    // opening of the next stocks; over longer ones it takes up to three.
    static constexpr int kMostHelpers = 3;
    static constexpr int kShortPass = 2 * kPieceDays;
    static int MostHelpers(int days) { return days <= kShortPass ? 1 : kMostHelpers; }
    // Over a longer pass a lone helper cannot read the files too while the
    // walk opens the next stocks, so the walk reads them then.
    bool walkReads = false;

    // The helpers classify through the scratch itself, so their jobs are
    // done before any part of it goes, however the pass ends.
    Scratch(const CompMarket& owner, int days)
        : ring([this, &owner](unsigned slot, unsigned worker) { owner.Classify(*this, jobs[slot], worker); },
               MostHelpers(days)) {}

    std::vector<std::pair<int, int>> pieces;  // first and last business day of each
    // Holiday flags from `from` through the pass's last day, and for each day
    // of the pass the first day of its past year: what the helper knows of
    // the calendar.
    int from = 0;
    std::vector<uint8_t> holiday;
    std::vector<int> yearBefore;
    bool Holiday(int day) const { return holiday[static_cast<size_t>(day - from)] != 0; }
    std::vector<std::unique_ptr<MarketSet>> sets;
    StockJob jobs[ll::JobRing::kSlots];
    ll::JobRing ring;  // last: it finishes its jobs before they go
};

// The latest weekday on or before today that is not a holiday.
short LastBusinessDay();

inline short ForwardOverHolidays(int day) {
    while (isBdayHoliday(static_cast<short>(day))) ++day;
    return static_cast<short>(day);
}

inline short BackOverHolidays(int day) {
    while (isBdayHoliday(static_cast<short>(day))) --day;
    return static_cast<short>(day);
}
