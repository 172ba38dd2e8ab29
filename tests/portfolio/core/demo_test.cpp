// The demo accounts as the portfolio manager reads them: the account list,
// portfolios that load up to the last day with every kind of position, cash
// row and stop (the rule stop's file compiling), saves that change no byte,
// and the demo account's group list, whose computation writes the group's
// series.
#include "market/attach.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/suiteio/clock.h"
#include "portfolio/core/acclist.h"
#include "portfolio/core/bookfile.h"
#include "portfolio/core/pftfile.h"
#include "rules/fields.h"
#include "rules/rtt.h"
#include "series/beltro/compgroup.h"
#include "tests/support/pricefields.h"
#include "tests/support/testhome.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class DemoAccounts : public lltest::SuiteHomeTest {
protected:
    void SetUp() override {
        ASSERT_EQ(lltest::runProgram("mkdemo", {"--home", home(), "--seed", "7", "--stocks", "60", "--years", "3",
                                                "--end", "2024-12-31", "--quiet"}),
                  0);
        lltest::SetLocalNow(2024, 12, 31);
        AttachMarketLibrary();
        ResetHolidayCache();
    }
    void TearDown() override { TOV_SetNow(0); }

    lltest::InDirectory inHome_{home()};
    const short lastDay = ctbday(static_cast<short>(dmy_to_j(31, 12, 2024)));
};

TEST_F(DemoAccounts, PortfoliosLoadUpToDateWithEveryKindAndSaveUnchanged) {
    AccountList accounts;
    ASSERT_EQ(accounts.Load(AccountListPath().c_str()), kAccountListRead);
    ASSERT_GE(accounts.records.size(), 3u);
    std::set<char> stops, kinds, cashKinds, classes;
    int partialCloses = 0, fullCloses = 0, groups = 0;
    for (const AcctRecord& a : accounts.records) {
        SCOPED_TRACE(std::string(a.Name()));
        groups += a.hasGroup;
        const std::string path = PortfolioPath(a.Name());
        const std::string bytes = lltest::readFile(path);
        TransBook book;
        AcctRecord account{};
        // The demo's tickers carry no interday date, so each load walks the
        // closes again; what it finds is what the maker stored.
        ASSERT_EQ(ReadPortfolio(path.c_str(), account, book, kNoDate, 1, 1, 5, nullptr), kPortfolioReadable);
        EXPECT_EQ(account.cashBalance, book.cash);
        EXPECT_STREQ(account.description, a.description);
        for (int i = 0; i < book.rows.count; ++i) {
            const Transaction& t = book.rows.items[i];
            if (t.status == '$') cashKinds.insert(t.stopKind);
            if (t.status == 'O') {
                stops.insert(t.stopKind);
                kinds.insert(t.kind);
                classes.insert(t.classLetter);
                EXPECT_EQ(t.lastDate, lastDay) << t.Symbol();
            }
            if (t.status == 'C') ++((t.number & 0xFF) ? partialCloses : fullCloses);
        }
        ASSERT_EQ(WritePortfolio(path.c_str(), account, book), 1);
        EXPECT_TRUE(lltest::readFile(path) == bytes);
    }
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(stops, (std::set<char>{'E', 'F', 'T', 'V', 'X'}));
    EXPECT_EQ(kinds, (std::set<char>{'B', 'D', 'S', 'T'}));
    EXPECT_EQ(cashKinds, (std::set<char>{'+', '-', 'D', 'F', 'I', 'L'}));
    EXPECT_TRUE(classes.count('I'));  // an index position
    // The rule stop's file compiles where the fields are known, and holds its rule.
    lltest::PriceFields fields;
    ll::SetRuleFieldSource(&fields);
    std::string rules = std::string(FirstLocalPath(GetProfitPaths())) + "STOPS.RWK";
    EXPECT_EQ(RTTCompileRTTFile(nullptr, rules.data()), 1);
    EXPECT_NE(RTTGetFormatCode(const_cast<char*>("Breakdown")), 0);
    ll::SetRuleFieldSource(nullptr);
    EXPECT_GT(partialCloses, 0);
    EXPECT_GT(fullCloses, 0);
}

TEST_F(DemoAccounts, TheGroupListIsTheOpenTradedTickersAndItsComputationWritesTheGroup) {
    TransBook book;
    AcctRecord account{};
    ASSERT_EQ(ReadPortfolio(PortfolioPath("DEMO").c_str(), account, book, kNoDate, 1, 1, 5, nullptr),
              kPortfolioReadable);
    EXPECT_EQ(account.hasGroup, 1);
    std::set<std::string> traded;
    for (int i : book.openIndex)
        if (!book.rows.items[i].IsNonTrading()) traded.emplace(book.rows.items[i].Symbol());

    std::set<std::string> children;
    {
        UserList list("$DEMO", 1, GetProjectPath());
        ASSERT_EQ(list.status, 0);
        NODEKEEPER node;
        for (int more = list.FirstChild("$DEMO", node); more; more = list.NextChild(node))
            children.emplace(node.symbol);
    }
    EXPECT_EQ(children, traded);

    CompGroup groups(nullptr, CompGroup::Full, 0, 0);
    ASSERT_NE(groups.ComputeAList("$DEMO"), 0);
    EXPECT_EQ(groups.GetNumberOfErrors(), 0);
    std::unique_ptr<Ticker> group(GetTicker("$DEMO", TICKER_READ, ctUndefined));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->isA(), ctPortFGroup);
    EXPECT_EQ(group->GetLastData(), lastDay);
    EXPECT_GT(group->GetPriceArray()[lastDay].close, 0);
}

}  // namespace
