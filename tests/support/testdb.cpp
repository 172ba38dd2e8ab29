// The test database builder: folders, paths, the clock and the files of the
// data model, each written through the library's own writers.
#include "tests/support/testdb.h"

#include "market/attach.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/paths.h"
#include "market/userlist.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/clock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

namespace lltest {

// Builds a test database through chained calls that each do one step and return the object. The
// folder setters create a directory and hand its path to the market library; the writers open a
// list or ticker for the length of one call, and the readers open their own again, so they do not
// reuse a writer's object. Equity() has to come before Master(), Listed() and EquityPath(), which
// rely on the first folder it stores. Failed steps are reported as non-fatal test failures, so the
// rest of the chain still runs.
TestDb::TestDb(std::string home) : home_(std::move(home)) {
    AttachMarketLibrary();
    ResetHolidayCache();
    Clock(kFriday15March2024);
}

TestDb::~TestDb() {
    if (clockSet_) TOV_SetNow(0);
}

TestDb& TestDb::Clock(std::time_t now) {
    TOV_SetNow(now);
    clockSet_ = true;
    return *this;
}

short TestDb::Today() const { return GetDosDate(); }

// At least one folder is required, because the first becomes the home of the master list. With
// home "/t/", the folders "a/" and "b/" give the path list "/t/a/;/t/b/".
TestDb& TestDb::Equity(std::initializer_list<const char*> folders) {
    std::string paths;
    for (const char* folder : folders) {
        mkdir(Path(folder).c_str(), 0755);
        if (!paths.empty()) paths += ";";
        paths += Path(folder);
    }
    equity_ = *folders.begin();
    SetEquityPaths(paths.c_str());
    return *this;
}

TestDb& TestDb::Groups(const char* folder) {
    mkdir(Path(folder).c_str(), 0755);
    SetGroupPaths(Path(folder).c_str());
    return *this;
}

TestDb& TestDb::Profits(const char* folder) {
    mkdir(Path(folder).c_str(), 0755);
    SetProfitPaths(Path(folder).c_str());
    return *this;
}

TestDb& TestDb::Markets(const char* folder) {
    mkdir(Path(folder).c_str(), 0755);
    SetMarketPaths(Path(folder).c_str());
    return *this;
}

TestDb& TestDb::Master() {
    MasterList create(NDX_CREATE, "master", EquityPath().c_str());
    EXPECT_EQ(create.status, 0);
    return *this;
}

// The folder goes into the record as given, without the home put before it, unlike the names
// passed to the folder setters.
TestDb& TestDb::Listed(const char* symbol, ClassType type, int active, const std::string& folder) {
    MasterList list(TICKER_READWRITE, "master", EquityPath().c_str());
    SymDesc record{};
    ll::CopyText(record.ticker, symbol);
    record.classType = static_cast<int16_t>(type);
    record.active = static_cast<int16_t>(active);
    ll::CopyText(record.path, (folder.empty() ? EquityPath() : folder).c_str());
    EXPECT_NE(list.AddTicker(&record), 0) << symbol;
    return *this;
}

TestDb& TestDb::Bars(const char* symbol, ClassType type, short first, const std::vector<Bar>& bars, bool active,
                     char store) {
    TickerPtr t(GetTicker(symbol, TICKER_CREATE, type));
    if (!t || t->isBad()) {
        ADD_FAILURE() << symbol;
        return *this;
    }
    // Group classes skip this and keep the store type they were created with; the others get the
    // same type for storing and display.
    if (!IsGroupClass(type)) {
        t->SetStoreType(store);
        t->SetDisplayType(store);
    }
    t->SetFirstData(first);
    t->SetActiveStatus(active);
    VPriceArray& prices = t->GetPriceArray();
    // The records are filled in place through references, and Flush() below pushes them out before
    // the ticker's state is checked.
    for (size_t i = 0; i < bars.size(); ++i) {
        tagPriceData& r = prices[static_cast<short>(first + i)];
        r.open = bars[i].open;
        r.high = bars[i].high;
        r.low = bars[i].low;
        r.close = bars[i].close;
        r.volume = bars[i].volume;
        r.openInterest = bars[i].openInterest;
    }
    // The last day is inclusive: three bars from day 100 fill days 100 to 102. An empty list would
    // set it to the day before the first.
    t->SetLastData(static_cast<short>(first + static_cast<int>(bars.size()) - 1));
    prices.Flush();
    EXPECT_FALSE(t->isBad()) << symbol;
    return *this;
}

TestDb& TestDb::NewTicker(const char* symbol, ClassType type) {
    TickerPtr t(GetTicker(symbol, TICKER_CREATE, type));
    if (t)
        t->SetActiveStatus(1);
    else
        ADD_FAILURE() << symbol;
    return *this;
}

TestDb& TestDb::Closes(const char* symbol, short first, const std::vector<float>& closes) {
    std::vector<Bar> bars;
    // A zero keeps its place in the sequence: closes 10, 0, 12 leave the second day empty and put
    // 12 on the third.
    for (float c : closes) bars.push_back(c == 0 ? kNoBar : Flat(c));
    return Bars(symbol, ctStock, first, bars);
}

TestDb& TestDb::List(const char* name, const Links& links) {
    UserList list(name, NDX_CREATE, GetProjectPath());
    EXPECT_EQ(list.status, 0) << name;
    // The order number runs on through the whole list and does not restart when the parent
    // changes.
    int order = 0;
    for (const auto& [parent, child] : links)
        EXPECT_NE(list.SetParentChild(parent.c_str(), child.c_str(), 1, ++order), 0) << child;
    return *this;
}

TestDb& TestDb::Holidays(int year, const std::vector<Holiday>& days) {
    HolidayRecord record{};
    EXPECT_LE(days.size(), static_cast<size_t>(kHolidaySlots)) << year;
    // Days past the slot limit are left out after the failure above is recorded, since the
    // record's arrays have no room for them. Unused slots stay zero.
    for (size_t i = 0; i < days.size() && i < kHolidaySlots; ++i) {
        record.days[i] = static_cast<int16_t>(dmy_to_j(days[i].day, days[i].month, year));
        ll::CopyText(record.names[i], days[i].name);
    }
    EXPECT_EQ(flush_out_holidays(year, &record), 1) << year;
    return *this;
}

SymDesc TestDb::Record(const char* symbol) const {
    MasterList master;
    // Only the symbol is filled in as the search key. The result of the lookup is not passed on,
    // so a caller judges by the fields of the returned record.
    SymDesc record{};
    ll::CopyText(record.ticker, symbol);
    master.FindTicker(&record);
    return record;
}

std::vector<tagPriceData> TestDb::Prices(const char* symbol, short first, short last) const {
    TickerPtr t(GetTicker(symbol, TICKER_READ, ctUndefined));
    std::vector<tagPriceData> out;
    if (!t || t->isBad()) return out;
    // The counter is an int, so a last day of 32767 still ends the loop. A ticker that cannot be
    // opened gives an empty vector instead of zero records.
    for (int d = first; d <= last; ++d) out.push_back(t->GetPriceArray()[static_cast<short>(d)]);
    return out;
}

int TestDb::LinkState(const char* name, const char* parent, const char* child) const {
    UserList list(name, TICKER_READ, GetProjectPath());
    NODEKEEPER node;
    for (int more = list.FirstChild(parent, node); more; more = list.NextChild(node))
        if (std::strcmp(node.symbol, child) == 0) return node.active;
    return -1;
}

}  // namespace lltest
