// Builds the portfolio benchmarks' home from the demo maker; the accounts'
// positions are spread over the stocks that trade over the last two years.
#include "bench/portfolio/benchhome.h"

#include "bench/support/demohome.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "platform/base/fixedtext.h"
#include "rules/fields.h"
#include "tests/support/pricefields.h"

#include <cstdio>
#include <cstdlib>

namespace portfoliobench {

namespace {

// Builds one demo database on first use and makes in-memory books from its stock list. DemoHome
// runs Build once per process, which fills home, lastDay and stocks; HomeFile and MakeAccounts
// call DemoHome before they read that shared state. ClosedAndCash uses none of it and derives its
// rows from the row number alone.
std::string home;
short lastDay = 0;
std::vector<std::string> stocks;
// Build hands out this object's address, so it sits at namespace scope and outlives the books
// whose rule stops are evaluated.
lltest::PriceFields fields;

void Build() {
    home = llbench::MakeDemoHome("llportfoliobench",
                                 {"--stocks", "400", "--years", "3", "--seed", "7", "--end", "2026-11-30", "--quiet"},
                                 2026, 11, 30);
    // This date has to agree with the --end argument above, because the filter below accepts only
    // stocks whose LastData equals lastDay.
    lastDay = ctbday(static_cast<short>(dmy_to_j(30, 11, 2026)));
    ll::SetRuleFieldSource(&fields);  // the rule stops' [Close]
    MasterList master;
    for (int more = master.DbFirst(0); more; more = master.DbNext(0)) {
        SymDesc r{};
        master.GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
        // MakeAccounts opens positions as early as last - 500, so 520 days of history leave 20 to
        // spare before the earliest opening.
        if (r.classType == ctStock && r.active && r.FirstDate <= lastDay - 520 && r.LastData == lastDay)
            stocks.emplace_back(r.ticker);
    }
    if (stocks.size() < 50) {
        std::fprintf(stderr, "portfolio bench: too few stocks in the demo database\n");
        std::exit(1);
    }
}

}  // namespace

short DemoHome() {
    // The comma expression gives the void call a value, so the static's initializer runs Build
    // exactly once.
    static const bool built = (Build(), true);
    (void)built;
    return lastDay;
}

std::string HomeFile(const char* name) {
    DemoHome();
    return home + name;
}

std::vector<TransBook> MakeAccounts(char stopKind) {
    static constexpr char kKinds[] = {'V', 'F', 'X', 'T', 'E'};
    const short last = DemoHome();
    std::vector<TransBook> accounts(kAccounts);
    for (int a = 0; a < kAccounts; ++a) {
        TransBook& book = accounts[a];
        for (int i = 0; i < kTransactions; ++i) {
            Transaction t{};
            book.NewRecord(t);
            // Accounts start kOpen stocks apart and wrap around: with 320 stocks, account 1 begins
            // at stock 300 and its row 20 takes stock 0.
            const std::string& symbol = stocks[(static_cast<size_t>(a) * kOpen + i) % stocks.size()];
            // Opening days run from last - 500 to last - 101, so a close 50 days later still falls
            // before last. Row 60 gives 420 % 400 = 20, hence last - 480.
            const short day = static_cast<short>(last - 500 + (i * 7) % 400);
            if (i % 10 == 0)
                t.InitShort(symbol.c_str(), day, 0, 100, 9.95f, 1);
            else
                t.InitLong(symbol.c_str(), day, 0, 100, 9.95f, 1);
            // Must precede the stops and the close, which are computed from t.openPrice.
            t.FillFromTicker();
            // 'V' has no branch below, so such a row keeps the stop the calls above left it with.
            const char kind = stopKind ? stopKind : kKinds[i % 5];
            if (kind == 'F')
                t.SetFixedStop(t.openPrice * 0.9f);
            else if (kind == 'X') {
                t.stopKind = 'X';
                t.stopValue = 0.88f;
            } else if (kind == 'T')
                t.SetTrendStop();
            else if (kind == 'E') {
                t.stopKind = 'E';
                ll::CopyText(t.ruleFile, std::string(FirstLocalPath(GetProfitPaths())) + "STOPS.RWK");  // the demo's
                ll::CopyText(t.ruleName, "Breakdown");
            }
            if (i >= kOpen) {
                t.SetClosed(static_cast<short>(day + 50), t.openPrice * 1.1f, t.shares, 9.95f);
                if (i % 2) {  // a cash row instead
                    t.status = '$';
                    t.kind = t.classLetter = ' ';
                    t.stopKind = '+';
                }
            }
            book.Add(t);
            // Tested after the cash rewrite, so the odd rows from kOpen on get no journal row.
            if (t.status == 'C') book.AddJournal(t);
        }
        book.UpdateAll(last, 1, 1, 1, 5);
    }
    return accounts;
}

TransBook ClosedAndCash(int rows) {
    TransBook book;
    for (int i = 0; i < rows; ++i) {
        Transaction t{};
        book.NewRecord(t);
        t.InitLong("NONE", static_cast<short>(100 + i % 1000), 20 + i % 17, 100, 9.95f, 1);
        if (i % 2) {
            // Opening and closing days share the same remainder, so a position always closes 100
            // days after it opened: row 1001 runs from 101 to 201.
            t.SetClosed(static_cast<short>(200 + i % 1000), 25, 100, 9.95f);
            book.Add(t);
            book.AddJournal(t);
        } else {
            t.status = '$';
            t.kind = t.classLetter = ' ';
            t.stopKind = "+-DIFL"[i % 6];
            book.Add(t);
        }
    }
    return book;
}

}  // namespace portfoliobench
