// The questions asked of all user lists, and a dialog control filled with
// the master-list symbols of one kind through the dialog-item message.
#include "tasks/listquery.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

class ListQuestions : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    ListQuestions() {
        db.Equity({"eq/"}).Groups("grp/").Markets("mkt/");
        // In directory order: a damaged list, ALPHA, BETA, GAMMA, a long name.
        lltest::writeFile(homeFile("AAAA.lis"), std::string(4096, 'x'));
        db.List("ALPHA", {{"ALPHA", "IBM"}, {"ALPHA", "TECH"}, {"TECH", "SOFT"}, {"SOFT", "MSFT"}});
        db.List("beta", {{"beta", "TECH"}, {"TECH", "HARD"}, {"beta", "F"}});
        db.List("GAMMA", {{"GAMMA", "IBM"}, {"GAMMA", "F"}});
        db.List("LONGLISTNAME", {{"LONGLISTNAME", "ODD"}});
    }
};

TEST_F(ListQuestions, TheFirstListHoldingTheSymbolIsNamed) {
    const struct {
        const char* symbol;
        int found;
        const char* list;
    } cases[] = {
        {"TECH", 1, "ALPHA"},                          // in ALPHA and beta: the first in directory order
        {"HARD", 1, "beta"},    {"MSFT", 1, "ALPHA"},  // three levels down
        {"ODD", 1, "LONGLIST"},                        // a stem longer than a list name is cut to one
        {"NONE", 0, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        char list[9] = "none";
        EXPECT_EQ(DoesGroupExistInAnotherList(c.symbol, list), c.found);
        EXPECT_STREQ(list, c.list);
    }
}

TEST_F(ListQuestions, ATaggedListHasNoGroupBelowItsTop) {
    db.List("EMPTY", {});
    db.List("SECTORS", {{"SECTORS", "IBM"}, {"SECTORS", "SECT"}, {"SECT", "GRP"}});
    const struct {
        const char* list;
        int tagged;
    } cases[] = {
        {"GAMMA", 1},    // stocks only under the top
        {"ALPHA", 0},    // a group holding a group
        {"beta", 0},     // a group holding a stock
        {"SECTORS", 0},  // the first child of the top is a stock, the second a sector
        {"EMPTY", 1},    // the top alone
        {"MISSING", 1},  // cannot be opened
        {"AAAA", 1},     // damaged
    };
    for (const auto& c : cases) EXPECT_EQ(ListIsATaggedList(c.list), c.tagged) << c.list;
}

// A dialog whose controls keep the texts sent to them.
class FakeDialog : public lltest::FakeWindow {
public:
    LRESULT itemMessage(int id, unsigned msg, WPARAM wParam, LPARAM lParam) override {
        sent.push_back({id, msg, wParam, reinterpret_cast<const char*>(lParam)});
        return static_cast<LRESULT>(sent.size() - 1);
    }
    struct Sent {
        int id;
        unsigned msg;
        WPARAM wParam;
        std::string text;
    };
    std::vector<Sent> sent;

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Sent& s : sent) texts.push_back(s.text);
        return texts;
    }
};

TEST(DialogItems, ItemMessagesReachTheLiveWindowOnly) {
    FakeDialog dialog;
    const char text[] = "ITEM";
    SendDlgItemMessage(dialog.handle(), 1199, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(SendDlgItemMessage(dialog.handle(), 7, LB_ADDSTRING, 3, reinterpret_cast<LPARAM>(text)), 1);
    ASSERT_EQ(dialog.sent.size(), 2u);
    EXPECT_EQ(dialog.sent[1].id, 7);
    EXPECT_EQ(dialog.sent[1].msg, 0x0180u);
    EXPECT_EQ(dialog.sent[1].wParam, 3u);
    EXPECT_EQ(dialog.sent[1].text, "ITEM");

    // A window without controls answers 0, as does a handle whose window is gone.
    lltest::FakeWindow plain;
    EXPECT_EQ(SendDlgItemMessage(plain.handle(), 1, LB_ADDSTRING, 0, 0), 0);
    HWND gone;
    {
        FakeDialog shortLived;
        gone = shortLived.handle();
    }
    EXPECT_EQ(SendDlgItemMessage(gone, 1199, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)), 0);
    EXPECT_EQ(SendDlgItemMessage(nullptr, 1199, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)), 0);
}

class DialogSymbols : public lltest::SuiteHomeTest {
protected:
    DialogSymbols() { db.Equity({"eq/"}).Groups("grp/").Markets("mkt/"); }

    lltest::TestDb db{home()};
};

TEST_F(DialogSymbols, EachKindSendsItsClassesInTickerOrder) {
    db.Master();
    const std::pair<const char*, ClassType> records[] = {
        {"SECT", ctSector}, {"MFG", ctMFundGroup},  {"SPX", ctIndex}, {"IBM", ctStock},   {"FUND", ctMutualFund},
        {"GRP", ctGroup},   {"PORT", ctPortFGroup}, {"DJI", ctIndex}, {"WAR", ctWarrant}, {"NYSE", ctMarket},
    };
    for (const auto& [symbol, type] : records) db.Listed(symbol, type);
    const struct {
        int kind;
        std::vector<std::string> texts;
    } cases[] = {
        {3, {"GRP", "MFG", "PORT", "SECT"}}, {5, {"DJI", "SPX"}}, {6, {"FUND"}}, {4, {}}, {1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FakeDialog dialog;
        EXPECT_EQ(LoadSymbolsForDialog(c.kind, dialog.handle(), 1199, LB_ADDSTRING), 1);
        EXPECT_EQ(dialog.Texts(), c.texts);
        for (const auto& s : dialog.sent) {
            EXPECT_EQ(s.id, 1199);
            EXPECT_EQ(s.msg, LB_ADDSTRING);
            EXPECT_EQ(s.wParam, 0u);
        }
    }
    EXPECT_TRUE(TakeHeadlessMessages().empty());
}

TEST_F(DialogSymbols, AMissingOrDamagedMasterListIsReported) {
    TakeHeadlessMessages();
    FakeDialog dialog;
    EXPECT_EQ(LoadSymbolsForDialog(3, dialog.handle(), 1199, LB_ADDSTRING), 0);
    lltest::writeFile(db.EquityPath() + "master.adf", std::string(4096, 'x'));
    lltest::writeFile(db.EquityPath() + "master.ndx", std::string(4096, 'x'));
    EXPECT_EQ(LoadSymbolsForDialog(5, dialog.handle(), 1199, LB_ADDSTRING), 0);
    const std::vector<HeadlessMessage> shown = TakeHeadlessMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Master Ticker List not found.");
    EXPECT_EQ(shown[1].text, "Unable to open Master Ticker List.");
    for (const HeadlessMessage& m : shown) {
        EXPECT_EQ(m.caption, "Error");
        EXPECT_EQ(m.type, MB_OK | MB_ICONHAND);
    }
    EXPECT_TRUE(dialog.sent.empty());
}

}  // namespace
