// Group and sector series over a fixture database made here: stocks, a
// three-level list (sectors -> SECA -> groups -> stocks), a portfolio group
// with a long and a short position, and an empty group. Stored series are
// compared with the reference of reference.h, and reruns in range and update
// mode with the bytes of the files they leave.
#include "series/beltro/compgroup.h"

#include "market/classtype.h"
#include "platform/suiteio/log.h"
#include "portfolio/core/bookfile.h"
#include "tests/series/reference.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace lltest;

constexpr int kDays = 10;

// A portfolio file holding the positions in order, written by the portfolio
// core (which rewrites existing files only, so an empty one is made first).
void WritePortfolioFile(const std::string& path, const std::vector<Transaction>& positions) {
    writeFile(path, "");
    TransBook book;
    for (const Transaction& position : positions) ASSERT_TRUE(book.Add(position));
    AcctRecord account{};
    ASSERT_EQ(WritePortfolio(path.c_str(), account, book), 1) << path;
}

// A bar around a close with a spread, so opens, highs and lows move the sums.
Bar Spread(float close, int32_t volume) { return {close * 0.995f, close * 1.01f, close * 0.99f, close, volume}; }

std::vector<Bar> Closes(std::initializer_list<float> closes, int32_t volume) {
    std::vector<Bar> bars;
    for (float c : closes) bars.push_back(c == 0 ? kNoBar : Spread(c, volume));
    return bars;
}

class GroupsTest : public SuiteHomeTest {
protected:
    GroupsTest() { db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Master(); }

    TestDb db{home()};
    void SetUp() override {
        const short d0 = Day(0);
        db.Bars("A", ctStock, d0, Closes({10, 11, 11.5f, 12, 12, 12.5f, 13, 13, 12, 12.5f}, 1000));
        db.Bars("B", ctStock, d0, Closes({20, 20, 21, 20, 19, 19.5f, 20, 20.5f, 21, 21}, 3000));
        // C and F have no bar on day 5, so their group has none either; F starts on day 3.
        db.Bars("C", ctStock, d0, Closes({5, 5.5f, 5, 5.2f, 5.3f, 0, 5.6f, 5.5f, 5.4f, 5.5f}, 700));
        db.Bars("F", ctStock, Day(3), Closes({8, 8.2f, 0, 8.4f, 8.1f, 8.3f, 8.4f}, 900));
        db.Bars("INACT", ctStock, d0, Closes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5), false);
        // D and E are the portfolio's positions; E rises 2% on day 1, D holds.
        db.Bars("D", ctStock, d0, Closes({50, 50, 55, 54, 56, 57, 55, 56, 58, 57}, 20000000));
        db.Bars("E", ctStock, d0, Closes({100, 102, 102, 101, 103, 104, 102, 101, 100, 99}, 400000));
        for (const char* g : {"GRPA", "GRPB", "GRPE"}) db.Bars(g, ctGroup, d0, {});
        db.Bars("PACCT", ctPortFGroup, d0, {});
        db.Bars("SECA", ctSector, d0, {});
        db.List("sectors", {{"sectors", "SECA"},
                            {"SECA", "GRPA"},
                            {"SECA", "GRPB"},
                            {"SECA", "PACCT"},
                            {"SECA", "GRPE"},
                            {"GRPA", "A"},
                            {"GRPA", "B"},
                            {"GRPB", "C"},
                            {"GRPB", "F"},
                            {"GRPB", "GHOST"},
                            {"GRPB", "INACT"}});
        // A long, a short, a closed position and one in an index, which the group leaves out.
        Transaction longD{}, shortE{}, closedD{}, indexE{};
        longD.InitLong("D", d0, 50, 300, 0, 1);
        shortE.InitShort("E", d0, 100, 100, 0, 1);
        closedD.InitLong("D", d0, 50, 1000, 0, 1);
        closedD.SetClosed(Day(4), 56, 1000, 0);
        indexE.InitLong("E", d0, 100, 500, 0, 1);
        for (Transaction* t : {&longD, &shortE, &closedD}) t->SetClassLetter(ctStock);
        indexE.SetClassLetter(ctIndex);
        WritePortfolioFile(homeFile("prf/ACCT.pft"), {longD, shortE, closedD, indexE});
    }

    short Day(int index) const { return db.Day(index, kDays); }
    std::vector<tagPriceData> All(const char* symbol) { return db.Prices(symbol, Day(0), Day(kDays - 1)); }
    RefMember Member(const char* symbol, int64_t weight = 1, bool isShort = false) {
        const SymDesc r = db.Record(symbol);
        RefMember m{r.FirstDate, db.Prices(symbol, r.FirstDate, Day(kDays - 1)), weight, isShort};
        m.fields = ClassAttributes(static_cast<ClassType>(r.classType));
        return m;
    }
    int LogCount(const std::string& text) {
        const std::string log = readFile(TOV_LogPath());
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    // Day indexes whose records differ between two images of a group file.
    std::set<int> ChangedDays(const std::string& before, const std::string& after, const char* symbol) {
        TickerPtr t(GetTicker(symbol, TICKER_READ, ctUndefined));
        const int size = ll::PriceRecordSize(static_cast<char>(t->GetStoreType()), t->GetAttributes() & ATTR_OPENINT);
        const int perBlock = ll::RecordsPerBlock(size);
        std::set<int> days;
        for (int i = 0; i < kDays; ++i) {
            const size_t at = (i / perBlock + ll::kFirstRecordBlock) * ll::kFileBlock + (i % perBlock) * size;
            if (before.substr(at, size) != after.substr(at, size)) days.insert(i);
        }
        return days;
    }
    std::string GroupFile(const char* symbol) { return readFile(homeFile(std::string("grp/") + symbol + ".idd")); }

    void ChangeClose(const char* symbol, int day, float close) {
        TickerPtr t(GetTicker(symbol, TICKER_READWRITE, ctUndefined));
        ASSERT_TRUE(t && !t->isBad());
        tagPriceData& r = t->GetPriceArray()[Day(day)];
        r.close = close;
        r.high = std::max(r.high, close);
        r.low = std::min(r.low, close);
    }
};

TEST_F(GroupsTest, FullRunMatchesTheReferenceOnEveryLevel) {
    CompGroup groups(nullptr, CompGroup::Full, 0, 0);
    ASSERT_EQ(groups.ComputeAllLists(), 1);
    EXPECT_EQ(groups.GetNumberOfErrors(), 0);

    const auto grpa = All("GRPA");
    ASSERT_EQ(grpa.size(), size_t{kDays});
    EXPECT_EQ(grpa[0].close, 100.0f);  // every first ratio is 1
    EXPECT_EQ(grpa[1].close, 105.0f);  // (11/10 + 20/20) / 2
    ExpectSeries(grpa, ReferenceSeries({Member("A"), Member("B")}, Day(0), Day(kDays - 1)), "GRPA");

    const auto grpb = All("GRPB");
    ASSERT_EQ(grpb.size(), size_t{kDays});
    EXPECT_EQ(grpb[5].close, 0.0f);  // no member had a bar
    EXPECT_EQ(grpb[5].open, 0.0f);
    EXPECT_EQ(grpb[5].volume, 0);
    EXPECT_NEAR(grpb[6].close, grpb[4].close * (5.6 / 5.3 + 8.4 / 8.2) / 2, 0.011);  // spans the gap
    ExpectSeries(grpb, ReferenceSeries({Member("C"), Member("F")}, Day(0), Day(kDays - 1)), "GRPB");

    // 300 shares long of D (flat on day 1) and 100 short of E (up 2%): 0.98 for E.
    const auto pacct = All("PACCT");
    EXPECT_NEAR(pacct[1].close, 100.0 * (300 * 1.0 + 100 * 0.98) / 400, 0.011);
    EXPECT_NEAR(pacct[2].close, pacct[1].close * (300 * 1.1 + 100 * 1.0) / 400, 0.011);
    EXPECT_EQ(pacct[0].volume, (300LL * 20000000 + 100LL * 400000) / 400);  // sums beyond 32 bits
    ExpectSeries(pacct, ReferenceSeries({Member("D", 300), Member("E", 100, true)}, Day(0), Day(kDays - 1)), "PACCT");

    // The sector averages its groups as stored; the empty group no longer counts.
    ExpectSeries(All("SECA"),
                 ReferenceSeries({Member("GRPA"), Member("GRPB"), Member("PACCT")}, Day(0), Day(kDays - 1)), "SECA");

    const SymDesc a = db.Record("GRPA");
    EXPECT_EQ(a.LastData, Day(kDays - 1));
    EXPECT_EQ(a.LastInterdayDate, Day(kDays - 2));
    EXPECT_EQ(db.LinkState("sectors", "GRPB", "GHOST"), 0);  // not in the master list
    EXPECT_EQ(db.LinkState("sectors", "GRPB", "INACT"), 0);  // inactive in the master list
    EXPECT_EQ(db.LinkState("sectors", "GRPB", "C"), 1);
}

TEST_F(GroupsTest, AnEmptyActiveGroupIsDeactivatedAndLoggedOnce) {
    for (int run = 0; run < 2; ++run) {
        CompGroup groups(nullptr, CompGroup::Full, 0, 0);
        ASSERT_EQ(groups.ComputeAllLists(), 1);
    }
    EXPECT_EQ(db.Record("GRPE").active, 0);
    EXPECT_EQ(db.LinkState("sectors", "SECA", "GRPE"), 0);
    EXPECT_EQ(LogCount("Group GRPE is empty and was deactivated"), 1);
    EXPECT_EQ(LogCount("is empty"), 1);
}

TEST_F(GroupsTest, RangeAndUpdateRewriteOnlyTheirDays) {
    {
        CompGroup full(nullptr, CompGroup::Full, 0, 0);
        ASSERT_EQ(full.ComputeAllLists(), 1);
    }
    const std::string before = GroupFile("GRPA");
    ChangeClose("A", 2, 11.0f);
    ChangeClose("A", 6, 14.0f);
    {
        CompGroup range(nullptr, CompGroup::Range, Day(3), Day(7));
        ASSERT_EQ(range.ComputeAList("sectors.lis"), 1);
    }
    const std::string afterRange = GroupFile("GRPA");
    EXPECT_EQ(ChangedDays(before, afterRange, "GRPA"), (std::set<int>{3, 4, 5, 6, 7}));

    // The range continues from the stored level of the day before it.
    const auto stored = All("GRPA");
    const auto expected = ReferenceSeries({Member("A"), Member("B")}, Day(0), Day(kDays - 1));
    const double rescale = stored[2].close / expected[2].close;  // day 2 kept its old level
    for (int i = 3; i <= 7; ++i) EXPECT_NEAR(stored[i].close, expected[i].close * rescale, 0.05) << i;

    // Update mode: from the day after the group's interday date, today only.
    ChangeClose("A", kDays - 1, 15.0f);
    {
        CompGroup update(nullptr, CompGroup::Update, 0, 0);
        ASSERT_EQ(update.ComputeAllLists(), 1);
    }
    const std::string afterUpdate = GroupFile("GRPA");
    EXPECT_EQ(ChangedDays(afterRange, afterUpdate, "GRPA"), (std::set<int>{kDays - 1}));
    const auto updated = All("GRPA");
    EXPECT_NEAR(updated[kDays - 1].close, updated[kDays - 2].close * (15.0 / 12.0 + 21.0 / 21.0) / 2, 0.011);
}

TEST_F(GroupsTest, UpdateWithNothingNewComputesNothing) {
    {
        CompGroup full(nullptr, CompGroup::Full, 0, 0);
        ASSERT_EQ(full.ComputeAllLists(), 1);
    }
    // Every group's interday date is now the day before today; move GRPA's to today.
    {
        TickerPtr t(GetTicker("GRPA", TICKER_READWRITE, ctUndefined));
        t->SetInterdayDate(db.Today());
    }
    const std::string before = GroupFile("GRPA");
    ChangeClose("A", kDays - 1, 15.0f);
    CompGroup update(nullptr, CompGroup::Update, 0, 0);
    EXPECT_EQ(update.ComputeAGroupInAList("GRPA", "sectors.lis", CompGroup::Self), 1);
    EXPECT_EQ(ChangedDays(before, GroupFile("GRPA"), "GRPA"), std::set<int>{});
}

TEST_F(GroupsTest, MissingListOrPortfolioIsReported) {
    CompGroup groups(nullptr, CompGroup::Full, 0, 0);
    EXPECT_EQ(groups.ComputeAList("nosuch.lis"), 0);
    EXPECT_EQ(groups.GetNumberOfErrors(), 1);
    EXPECT_EQ(LogCount("Error opening List nosuch.lis "), 1);

    writeFile(homeFile("prf/ACCT.pft"), std::string("\x06\x50", 2) + std::string(86, '\0'));  // bad magic
    EXPECT_EQ(groups.ComputeAGroupInAList("PACCT", "sectors.lis", CompGroup::Self), 1);
    EXPECT_EQ(LogCount("Error opening Portfolio file for PACCT"), 1);
    EXPECT_EQ(db.Record("PACCT").active, 0);  // counted as empty
}

// A host whose Cancel is pressed while the named group is being computed,
// answering the confirmation with a scripted button.
class CancelHost : public DialogHost {
public:
    CancelHost(std::string group, int answer) : group_(std::move(group)), answer_(answer) {}
    std::unique_ptr<ProgressWindow> createProgressWindow(HWND, int, std::function<void()> onCancel) override {
        onCancel_ = std::move(onCancel);
        return std::make_unique<Window>(line1_);
    }
    int messageBox(HWND, const char* text, const char* caption, unsigned) override {
        asked.push_back(std::string(caption) + ": " + text);
        return answer_;
    }
    void messageBeep(unsigned) override {}
    int pumpMessages(int) override {
        if (!pressed_ && line1_ == group_) {
            pressed_ = true;
            onCancel_();
        }
        return 0;
    }
    RECT screenRect() const override { return {0, 0, 800, 600}; }

    std::vector<std::string> asked;

private:
    struct Window : ProgressWindow {
        explicit Window(std::string& line1) : line1(line1) {}
        void setTitle(const char*) override {}
        void setLine(int line, const char* text) override {
            if (line == 0) line1 = text;
        }
        void hideCancelButton() override {}
        RECT rect() const override { return {0, 0, 100, 50}; }
        void move(int, int) override {}
        void show() override {}
        std::string& line1;
    };
    std::string group_, line1_;
    int answer_;
    bool pressed_ = false;
    std::function<void()> onCancel_;
};

TEST_F(GroupsTest, CancelFinishesTheCurrentGroupOnly) {
    struct Case {
        int answer;
        int result;
        bool othersComputed;
    };
    for (const Case c : {Case{IDYES, 0, false}, Case{IDNO, 1, true}}) {
        SCOPED_TRACE(c.answer);
        db.Bars("GRPA", ctGroup, Day(0), {});
        db.Bars("GRPB", ctGroup, Day(0), {});
        CancelHost host("GRPA", c.answer);
        DialogHost* previous = SetDialogHost(&host);
        {
            CompGroup groups(nullptr, CompGroup::Full, 0, 0);
            EXPECT_EQ(groups.ComputeAllLists(), c.result);
        }
        SetDialogHost(previous);
        ASSERT_EQ(host.asked.size(), 1u);
        EXPECT_EQ(host.asked[0],
                  "Cancel: Some of your Group/Sector files have not yet been updated.\nDo you still wish to cancel?");
        // GRPA was under way: it is complete either way.
        ExpectSeries(All("GRPA"), ReferenceSeries({Member("A"), Member("B")}, Day(0), Day(kDays - 1)), "GRPA");
        EXPECT_EQ(db.Record("GRPB").LastData == Day(kDays - 1), c.othersComputed);
    }
}

}  // namespace
