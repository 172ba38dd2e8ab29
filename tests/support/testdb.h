// A test database in the test's suite home, built in a few chained calls:
//
//   class GroupsTest : public lltest::SuiteHomeTest {
//   protected:
//       GroupsTest() { db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Master(); }
//       lltest::TestDb db{home()};
//   };
//   db.Bars("ABC", ctStock, db.Day(0, 3), {Flat(10), Flat(11), Flat(12)})
//     .List("WATCH", {{"WATCH", "ABC"}})
//     .Holidays(2023, {{15, 12, "Test day"}});
//
// Made, it re-reads the market library's settings from the fresh home, fixes
// the clock at Friday 15 March 2024, 12:00 UTC (Clock() moves it) and forgets
// the holidays of the home before; gone, it gives the clock back. Folders are
// named relative to the home and end with '/'.
#pragma once

#include "market/calendar.h"
#include "market/classtype.h"
#include "market/factory.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/pricearray.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "tests/support/testhome.h"

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lltest {

struct Bar {
    float open, high, low, close;
    int32_t volume;
    int32_t openInterest = 0;  // kept by classes with open interest
};
// A bar whose open, high and low equal its close.
inline Bar Flat(float close, int32_t volume = 1000) { return {close, close, close, close, volume}; }
inline constexpr Bar kNoBar{0, 0, 0, 0, 0};  // stored as all zeros: a day without data

struct TickerDeleter {
    void operator()(Ticker* t) const { delete t; }
};
using TickerPtr = std::unique_ptr<Ticker, TickerDeleter>;

// (parent, child) links of a user list, in their order.
using Links = std::vector<std::pair<std::string, std::string>>;

inline constexpr std::time_t kFriday15March2024 = 1710504000;     // 12:00 UTC
inline constexpr std::time_t kThursday2January2025 = 1735819200;  // 12:00 UTC

class TestDb {
public:
    explicit TestDb(std::string home);
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    // The suite's clock (TOV_SetNow), and today as a business day.
    TestDb& Clock(std::time_t now);
    short Today() const;
    // Business day `index` of a fixture that ends today with `count` days.
    short Day(int index, int count) const { return static_cast<short>(Today() - (count - 1) + index); }

    // Folders made in the home and set as the data paths of their kind.
    TestDb& Equity(std::initializer_list<const char*> folders);
    TestDb& Groups(const char* folder);
    TestDb& Profits(const char* folder);
    TestDb& Markets(const char* folder);
    std::string Path(const std::string& name) const { return home_ + name; }
    std::string EquityPath() const { return Path(equity_); }  // the first equity folder

    // An empty master list in the first equity folder.
    TestDb& Master();
    // A master record only (no data file), placed in `folder` (the first
    // equity folder when empty).
    TestDb& Listed(const char* symbol, ClassType type, int active = 1, const std::string& folder = "");
    // An active ticker without prices: its data file and master record, made
    // by the ticker factory.
    TestDb& NewTicker(const char* symbol, ClassType type);
    // A ticker from `first` on with one bar per business day (kNoBar for
    // none), its prices stored as `store` says (groups always store "D").
    TestDb& Bars(const char* symbol, ClassType type, short first, const std::vector<Bar>& bars, bool active = true,
                 char store = '4');
    // A stock of flat bars with these closes (0: no data).
    TestDb& Closes(const char* symbol, short first, const std::vector<float>& closes);
    // An ordered user list in the project folder; the first parent is its top.
    TestDb& List(const char* name, const Links& links);
    // The holidays of a year (ten at most), in place of its built-in ones.
    struct Holiday {
        int day, month;
        const char* name;
    };
    TestDb& Holidays(int year, const std::vector<Holiday>& days);

    // What the database holds: the master record of a symbol, its price
    // records of days [first, last] read through a fresh ticker, and the
    // active state of a list's link parent -> child (-1 when absent).
    SymDesc Record(const char* symbol) const;
    std::vector<tagPriceData> Prices(const char* symbol, short first, short last) const;
    int LinkState(const char* name, const char* parent, const char* child) const;

private:
    std::string home_, equity_;
    bool clockSet_ = false;
};

}  // namespace lltest
