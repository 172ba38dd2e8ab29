// Market breadth over fixture databases made here: the counting rules on a
// few closes, the start-date search, pieces and their cancel, the log of
// each failing market, markets sharing a breadth symbol, and a larger
// fixture whose breadth files must equal, byte for byte, files written from
// an independent reference (reruns in range and update mode change only
// their days).
#include "series/ormbak/compmarket.h"

#include "market/names.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "tests/series/breadthhome.h"
#include "tests/support/listener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace lltest;

// The progress window's lines as the run sets them, and a Cancel press
// when line 1 shows a given text for the nth time.
class RecordingHost : public DialogHost {
public:
    std::unique_ptr<ProgressWindow> createProgressWindow(HWND, int, std::function<void()> onCancel) override {
        // The run's cancel callback is kept so that a window line can trigger it later; setLine
        // can press only after this.
        press = std::move(onCancel);
        return std::make_unique<Window>(*this);
    }
    int messageBox(HWND, const char* text, const char*, unsigned) override {
        // Each question is recorded and answered at once with the preset answer, so a test can
        // check the wording and no run waits for a user.
        asked.push_back(text);
        return answer;
    }
    void messageBeep(unsigned) override {}
    int pumpMessages(int) override { return 0; }
    RECT screenRect() const override { return {0, 0, 1000, 800}; }

    struct Window : ProgressWindow {
        explicit Window(RecordingHost& h) : host(h) {}
        void setTitle(const char* text) override { host.title = text; }
        void setLine(int line, const char* text) override {
            // Lines are numbered from 0 here, so this keeps the window's first line and drops the
            // others.
            if (line != 0) return;
            host.line1.push_back(text);
            // seen goes up only when the text matches, and the press comes from inside the run's
            // own setLine call. With the default pressOn of 0 nothing is pressed, because seen is
            // already 1 at the first comparison.
            if (host.pressAt == text && ++host.seen == host.pressOn) host.press();
        }
        void hideCancelButton() override {}
        RECT rect() const override { return {0, 0, 200, 100}; }
        void move(int, int) override {}
        void show() override {}
        RecordingHost& host;
    };
    int Count(const std::string& text) const { return static_cast<int>(std::count(line1.begin(), line1.end(), text)); }

    std::function<void()> press;
    std::string title, pressAt;
    // The default answer is Yes, which confirms a cancel. A test that reuses the host for a second
    // run has to reset seen and line1 itself, since they keep growing.
    int pressOn = 0, seen = 0, answer = IDYES;
    std::vector<std::string> line1, asked;
};

class BreadthTest : public BreadthHome {
protected:
    // The host is installed for the whole process, so the destructor takes it out again before the
    // host member is destroyed.
    BreadthTest() { SetDialogHost(&host); }
    ~BreadthTest() override { SetDialogHost(nullptr); }

    // The percentage reaches the run through the profile, so it must be written before Run is
    // called.
    void Percent(const char* value) {
        WritePrivateProfileString("ComputeMarketBreadth", "Percent", value, GetProfileName());
    }
    // Runs one CompMarket over the markets named in a list separated by semicolons, or over all of
    // them when the list is null, and returns its error count. The dates matter to the modes that
    // take a range.
    int Run(int mode, const char* markets = nullptr, short start = kNoDate, short end = kNoDate) {
        CompMarket run(nullptr, mode, start, end);
        if (markets)
            run.ComputeAListOfMarkets(markets);
        else
            run.ComputeAllMarkets();
        // The run object ends with this method, so its cancel flag is copied out for the test to
        // read.
        cancelled = run.cancelled;
        return run.errors;
    }
    std::string Log() { return readFile(TOV_LogPath()); }
    // The log's lines from the given messages, in order, without their time stamps.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        const std::string log = Log();
        // The step of 2 skips the "\r\n". When the last line has no ending, next becomes the log's
        // size, and at then passes the end and stops the loop.
        for (size_t at = 0, next; at < log.size(); at = next + 2) {
            next = log.find("\r\n", at);
            if (next == std::string::npos) next = log.size();
            std::string line = log.substr(at, next - at);
            // "date time text": the text after the second blank.
            const size_t a = line.find(' '), b = a == std::string::npos ? a : line.find(' ', a + 1);
            // A line with fewer than two blanks has no time stamp to remove and is kept whole.
            lines.push_back(b == std::string::npos ? line : line.substr(b + 1));
        }
        return lines;
    }
    // A stock of the given closes (volume 1000) ending today.
    void Stock(const char* symbol, const std::vector<float>& closes, int32_t volume = 1000) {
        std::vector<Bar> bars;
        // A close of 0 stands for a day without data and becomes kNoBar, not a bar with a price of
        // zero.
        for (float c : closes) bars.push_back(c == 0 ? kNoBar : Flat(c, volume));
        // The last close falls on today: 300 closes start at today minus 299.
        db.Bars(symbol, ctStock, static_cast<short>(db.Today() - static_cast<int>(closes.size()) + 1), bars);
    }
    void Index(int days) {
        db.Bars("IDX", ctIndex, static_cast<short>(db.Today() - days + 1),
                std::vector<Bar>(static_cast<size_t>(days), Flat(100)));
    }

    RecordingHost host;
    int cancelled = 0;
};

TEST(GetToken1, TakesTokensOfUpToTheirLength) {
    struct Case {
        std::string list;
        int maxLength, result;
        std::string token, rest;
    };
    const std::string t79(79, 'D'), t80(80, 'D');
    // A result of 1 means a token was taken and removed from the list along with the separator
    // after it; leading separators are skipped. With 0 the list stays as it was, so a caller that
    // loops has to stop there.
    const Case cases[] = {
        {"AB;CD", 8, 1, "AB", "CD"},     {"CD", 8, 1, "CD", ""},
        {";;", 8, 0, "", ";;"},          {";;AB;", 8, 1, "AB", ""},
        {t79 + ";EF", 79, 1, t79, "EF"},                                          // exactly the length, a ';' after it
        {t79, 79, 1, t79, ""},           {t80 + ";EF", 79, 0, t79, t80 + ";EF"},  // longer: cut, list unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // GetToken1 changes the list in place, so it works on a copy and the case keeps its
        // original for comparison.
        std::string list = c.list;
        // The buffer starts with text so that the case without a token shows that it is really
        // emptied.
        char token[128] = "x";
        EXPECT_EQ(GetToken1(token, list.data(), c.maxLength), c.result);
        EXPECT_EQ(token, c.token);
        // The string's own size does not change when its characters are rewritten, so the rest is
        // read up to its terminating null.
        EXPECT_EQ(std::string(list.c_str()), c.rest);
    }
}

TEST_F(BreadthTest, CountsClosesVolumesAndYearHighsAndLows) {
    Index(300);
    // 300 days leave a year of closes before the last one. Changing just that last close makes one
    // stock advance, one decline and one stay.
    std::vector<float> up(300, 10), down(300, 10), flat(300, 10);
    up.back() = 11;
    down.back() = 9;
    Stock("UP", up, 105);
    Stock("DOWN", down, 200);
    Stock("FLAT", flat, 30);
    Percent("0");
    MakeMarket("M", "ALLSTOCK", db.Day(0, 300));
    EXPECT_EQ(Run(CompMarket::Full, "M"), 0) << Log();
    const tagMarketData r = Breadth("M", db.Today(), db.Today())[0];
    EXPECT_EQ(r.advances, 1);
    EXPECT_EQ(r.declines, 1);
    EXPECT_EQ(r.unchanged, 1);
    EXPECT_EQ(r.totalIssues, 3);
    // Volumes are stored in tens with the fraction dropped: 105 gives 10, 200 gives 20 and 30
    // gives 3.
    EXPECT_EQ(r.upVolume, 10u);
    EXPECT_EQ(r.downVolume, 20u);
    EXPECT_EQ(r.unchangedVolume, 3u);
    EXPECT_EQ(r.totalVolume, 33u);  // 335 / 10
    EXPECT_EQ(r.newHighs, 2);       // UP, and FLAT equal to every close of its year
    EXPECT_EQ(r.newLows, 2);        // DOWN and FLAT
    // Percent 0: one business day after the earliest first date.
    EXPECT_EQ(BreadthDates("M").first, db.Day(1, 300));
}

// Five volumes of 2,000,000,000 add up to 10,000,000,000, which 32 bits cannot hold, though a
// tenth of it fits. The sum has to be formed in a wider type and divided before it is stored; a
// 32-bit sum would wrap to 1,410,065,408.
TEST_F(BreadthTest, VolumeSumsPastThirtyTwoBitsSaturate) {
    Index(20);
    for (int i = 0; i < 5; ++i) {
        std::vector<float> closes(20, 10);
        closes.back() = 11;
        Stock(("V" + std::to_string(i)).c_str(), closes, 2000000000);
    }
    Percent("0");
    MakeMarket("M", "ALLSTOCK", db.Day(0, 20));
    Run(CompMarket::Full, "M");
    const tagMarketData r = Breadth("M", db.Today(), db.Today())[0];
    EXPECT_EQ(r.upVolume, 1000000000u);  // 10,000,000,000 / 10
    EXPECT_EQ(r.totalVolume, 1000000000u);
}

TEST_F(BreadthTest, PercentStartRecreatesTheBreadthFromTheChosenDay) {
    Index(30);
    // These are the days on which the ten stocks begin, in rising order. Half of ten is five, and
    // the fifth entry is 3, so day 3 is the first by which half of them trade.
    const int offsets[] = {1, 1, 2, 3, 3, 3, 4, 5, 6, 7};
    for (int i = 0; i < 10; ++i) {
        // Closes of zero: nothing is counted, so the recreated dates stay.
        const short first = db.Day(offsets[i], 30);
        db.Bars(("S" + std::to_string(i)).c_str(), ctStock, first,
                std::vector<Bar>(static_cast<size_t>(db.Today() - first + 1), kNoBar));
    }
    Percent("150");
    MakeMarket("M", "ALLSTOCK", db.Day(0, 30));
    Run(CompMarket::Full, "M");
    // 150 is no valid percentage; the run uses 50 in its place and writes that back to the
    // profile.
    EXPECT_EQ(GetPrivateProfileInt("ComputeMarketBreadth", "Percent", 0, GetProfileName()), 50);
    const Dates d = BreadthDates("M");
    EXPECT_EQ(d.first, db.Day(3, 30));
    // The last date lies one day before the first, which is how a recreated breadth without any
    // records looks.
    EXPECT_EQ(d.last, db.Day(2, 30));
    EXPECT_EQ(d.interday, db.Day(2, 30));
}

TEST_F(BreadthTest, PiecesOf255DaysAndCancelKeepsTheFirst) {
    Index(600);
    std::vector<float> a(600), b(600);
    // The two closes repeat every 7 and every 5 days, so advances and declines mix differently
    // along the series.
    for (int i = 0; i < 600; ++i) a[i] = 10.0f + i % 7, b[i] = 20.0f - i % 5;
    Stock("A", a);
    Stock("B", b);
    MakeMarket("M", "ALLSTOCK", db.Day(0, 600));
    Percent("0");
    Run(CompMarket::Full, "M");
    struct Case {
        int days, pieces;
    };
    // 255 days just fill one piece; one day more needs a second.
    for (const Case c : {Case{255, 1}, Case{256, 2}}) {
        host.line1.clear();
        const short end = db.Day(550, 600);
        // Both ends belong to the range, hence the minus 1: 255 days reach back 254 from the end.
        const short start = static_cast<short>(end - (c.days - 1));
        Run(CompMarket::Range, "M", start, end);
        EXPECT_EQ(host.Count("Computing"), c.pieces) << c.days;
    }

    // Yes to the question after the first piece keeps it and still sets the dates.
    const std::string before = BreadthFile("ALLSTOCK");
    MakeMarket("M2", "ALL2", db.Day(0, 600));
    db.List("ALL2", {{"ALL2", "A"}, {"ALL2", "B"}});
    host.line1.clear();
    // Cancel is pressed when the first piece is about to be stored, the moment at which the run
    // has to ask whether to stop.
    host.pressAt = "Storing";
    host.pressOn = 1;
    host.seen = 0;
    Run(CompMarket::Full, "M2");
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(host.asked, std::vector<std::string>{
                              "Some of your Market files have not yet been updated.\nDo you still wish to cancel?"});
    // The second piece is not started after the cancel.
    EXPECT_EQ(host.Count("Computing"), 1);
    EXPECT_EQ(host.line1.back(), "Terminating");
    const Dates d = BreadthDates("M2");
    EXPECT_EQ(d.first, RefForward(db.Day(1, 600)));
    // The kept piece covers 255 calendar days from the first date, and the last date moves back to
    // a business day if it falls on a day off.
    EXPECT_EQ(d.last, RefBack(d.first + 254));
    EXPECT_EQ(Breadth("M2", d.first, d.last)[10].totalIssues, 2);
}

TEST_F(BreadthTest, EachFailingMarketIsLoggedAndTheOthersGoOn) {
    Index(20);
    Stock("A", std::vector<float>(20, 10));
    db.Bars("LONE", ctGroup, db.Day(0, 20), {});
    db.Bars("EMPTYG", ctGroup, db.Day(0, 20), {});
    // EMPTYG is in a list, but its one member, GHOST, has no stock made for it, so its universe
    // comes out empty. LONE is in no list at all, which is a different failure.
    db.List("lists", {{"lists", "EMPTYG"}, {"EMPTYG", "GHOST"}});
    MakeMarket("OFF", "ALLSTOCK", db.Day(0, 20), false);
    MakeMarket("RO", "ROLIST", db.Day(0, 20));
    // The market's own file is made read-only after MakeMarket has written it, and is made
    // writable again at the end of the test.
    chmod(homeFile("mkt/RO.mkt").c_str(), 0444);
    MakeMarket("NOSYM", "NOWHERE", db.Day(0, 20));
    MakeMarket("LONEM", "LONE", db.Day(0, 20));
    MakeMarket("EMPTYM", "EMPTYG", db.Day(0, 20));
    MakeMarket("GOOD", "ALLSTOCK", db.Day(0, 20));
    // Five of the six markets fail. LONEM and EMPTYM write two log lines each but count as one
    // error each, which gives five errors and seven lines.
    EXPECT_EQ(Run(CompMarket::Full, "OFF;RO;NOSYM;LONEM;EMPTYM;GOOD"), 5);
    const std::vector<std::string> expected = {
        "Market  OFF is inactive.  Unable to compute.",
        "Market RO is read only.  Unable to compute.",
        "Error cannot find breadth symbol NOWHERE for market NOSYM",
        "Symbol LONE was not in any List  for Market LONEM",
        "Unable to compute market LONEM.",
        "Group EMPTYG has no active stocks in any  List.",
        "Unable to compute market EMPTYM.",
    };
    EXPECT_EQ(LogLines(), expected);
    // GOOD comes last in the list, so its dates show that the failures before it did not stop the
    // run.
    EXPECT_GT(BreadthDates("GOOD").last, BreadthDates("GOOD").first);
    chmod(homeFile("mkt/RO.mkt").c_str(), 0644);
}

TEST_F(BreadthTest, GroupAndSectorUniversesAreGatheredInAPrivateFolderThatGoes) {
    const std::string tmp = homeFile("tmp");
    mkdir(tmp.c_str(), 0755);
    // Temporary folders now go into an empty directory of this test, where anything left behind
    // can be counted.
    setenv("TMPDIR", tmp.c_str(), 1);
    Index(20);
    std::vector<float> closes(20, 10);
    closes.back() = 11;
    for (const char* s : {"A", "B", "C"}) Stock(s, closes);
    db.Bars("GRP", ctGroup, db.Day(0, 20), {});
    db.Bars("SEC", ctSector, db.Day(0, 20), {});
    db.List("tree", {{"tree", "SEC"}, {"SEC", "GRP"}, {"GRP", "A"}, {"GRP", "B"}, {"SEC", "C"}});
    Percent("0");
    MakeMarket("MG", "GRP", db.Day(0, 20));
    MakeMarket("MS", "SEC", db.Day(0, 20));
    EXPECT_EQ(Run(CompMarket::Full, "MG;MS"), 0) << Log();
    // The variable belongs to the whole process and is removed before the next test.
    unsetenv("TMPDIR");
    EXPECT_EQ(Breadth("MG", db.Today(), db.Today())[0].advances, 2);
    // The sector reaches A and B through GRP and holds C directly, so it has three stocks to the
    // group's two.
    EXPECT_EQ(Breadth("MS", db.Today(), db.Today())[0].advances, 3);
    int left = 0;
    // Each entry adds 1, since no entry's path is empty.
    for (const auto& entry : std::filesystem::directory_iterator(tmp)) left += !entry.path().empty();
    EXPECT_EQ(left, 0);
}

// Every stock below a Group or Sector counts once, however deep and by
// whichever links: through a sub-group, under a stock, under two parents,
// by an inactive link, and not a stock listed elsewhere in the list; the
// markets of one pass gathered from one list each get their own.
TEST_F(BreadthTest, AGatheredUniverseHoldsEveryStockBelowItsSymbolOnce) {
    Index(20);
    std::vector<float> closes(20, 10);
    closes.back() = 11;
    for (const char* s : {"A", "B", "C", "D", "E"}) Stock(s, closes);
    for (const char* g : {"GRP", "SUB"}) db.Bars(g, ctGroup, db.Day(0, 20), {});
    db.Bars("SEC", ctSector, db.Day(0, 20), {});
    db.List("tree", {{"tree", "SEC"},
                     {"SEC", "GRP"},
                     {"GRP", "A"},
                     {"GRP", "SUB"},
                     {"SUB", "B"},
                     {"SUB", "C"},
                     {"GRP", "B"},
                     {"A", "D"},
                     {"tree", "E"}});
    {
        // The list is opened for writing in its own scope, so that it is closed before the run
        // reads it.
        UserList tree("tree", TICKER_READWRITE, GetProjectPath());
        ASSERT_EQ(tree.ChangeStatus("C", 0), 1);
    }
    Percent("0");
    struct Case {
        const char *market, *symbol;
        int advances;  // its stocks: each advances on the last day
    };
    // GRP reaches A, B, C and D: D through the stock A, C through SUB by the inactive link, and B
    // twice but counted once. SUB has B and C. SEC has the same four as GRP, and E hangs from the
    // list itself, outside all three.
    const Case cases[] = {{"MG", "GRP", 4}, {"MSUB", "SUB", 2}, {"MS", "SEC", 4}};
    for (const Case& c : cases) MakeMarket(c.market, c.symbol, db.Day(0, 20));
    EXPECT_EQ(Run(CompMarket::Full, "MG;MSUB;MS"), 0) << Log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        const tagMarketData day = Breadth(c.market, db.Today(), db.Today())[0];
        EXPECT_EQ(day.advances, c.advances);
        // Every stock rises from 10 to 11, so the issues equal the advances; a stock counted twice
        // would raise both.
        EXPECT_EQ(day.totalIssues, c.advances);
    }
}

TEST_F(BreadthTest, MarketsSharingABreadthSymbolComputeItOnceAndBothAreAnnounced) {
    // Thursday 14 March 2024, 10:00 local time: the market is open.
    db.Clock(LocalTime(2024, 3, 14, 10));
    // With a session from 8:00 to 16:00, the clock's 10:00 falls inside it.
    WritePrivateProfileString("config", "mktopen", "800", "SENDAR");
    WritePrivateProfileString("config", "mktclose", "1600", "SENDAR");
    // 29 bars from the first of 30 days end yesterday, which leaves the index without a record for
    // today.
    db.Bars("IDX", ctIndex, db.Day(0, 30), std::vector<Bar>(29, Flat(100)));  // no index data today
    std::vector<float> a(30, 10);
    a.back() = 12;
    Stock("A", a);
    Percent("0");
    MakeMarket("ONE", "ALLSTOCK", db.Day(0, 30));
    MakeMarket("TWO", "ALLSTOCK", db.Day(0, 30));
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    // The listener has to be running before the run starts, or early announcements would be
    // missed. It waits for four of them.
    Listener listener(output, ready, 4);
    EXPECT_EQ(Run(CompMarket::Full), 0) << Log();
    // The output is read only after the listener has finished, so that it is complete.
    ASSERT_EQ(listener.finish(), 0);
    // Recreated, stored (once, as ONE), then both in SettingDates.
    EXPECT_EQ(readFile(output), "0 OTHER ONE\n0 OTHER ONE\n0 OTHER ONE\n0 OTHER TWO\n");
    // The second market uses the same breadth symbol, so its numbers are not computed again.
    EXPECT_EQ(host.Count("Computing"), 1);
    EXPECT_EQ(Breadth("ONE", db.Today(), db.Today())[0].advances, 1);
    const Dates d = BreadthDates("TWO");
    EXPECT_EQ(d.last, db.Today());
    // TWO gets its dates although the computing was done for ONE. The market is open and the index
    // has nothing for today, so the interday date is the business day before.
    EXPECT_EQ(d.interday, RefBack(db.Today() - 1));
}

}  // namespace
