// Rating and ranking on real tables, tickers and lists: ranks across a
// universe and within each sector and group of a list (the inner sector
// ending the outer one's walk), weights, missing values, the report and the
// report list, user codes, the log and the broadcasts, cancelling, and
// names from the settings that must not become paths.
#include "tests/fundamentals/fundhome.h"

#include "fundamentals/computerank.h"
#include "fundamentals/internal/texts.h"
#include "platform/base/le.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/log.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/listener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

// The reference rating of a score among the universe's scores.
int Reference(double s, double min, double max) {
    // min maps to 0 and max to 999, with the fraction cut and not rounded; the two must differ, or
    // the division has no usable result. A score of 374.25 between 124.75 and 999 gives 285.1, so
    // 285.
    return static_cast<int>(std::trunc(999 - (999 - 999 * (s - min) / (max - min))));
}

// Base fixture of the rating tests: a test stores stocks, criteria and values, writes the strategy
// with Settings, calls Run, then reads back the ranks, the rating kept as field 998, and the log.
// Each read opens the table afresh through Stored.
class Rating : public lltest::FundHome {
protected:
    // Emptying the collected message boxes at both ends keeps a count such as shown.size() == 1 to
    // the boxes of one test.
    Rating() { TakeHeadlessMessages(); }
    ~Rating() override { TakeHeadlessMessages(); }

    // Settings "GROWTH" over the fields, ranked with LIST and the preferences.
    void Settings(const std::vector<int>& fields, const std::vector<std::pair<std::string, std::string>>& prefs = {},
                  const char* list = "LST", const char* name = "GROWTH") {
        FundamentalsSettings s = Strategy(fields);
        s.strategyName = name;
        s.list = list;
        s.preferences = prefs;
        ASSERT_TRUE(WriteFundamentalsSettings(s));
    }
    int Run(int quiet = 1) {
        // 1 means the run completed, 0 that it failed or was cancelled. With quiet 1 an error goes
        // to the log, with 0 to a message box.
        ComputeRank rank(quiet);
        return rank.ProceedWithRank(nullptr);
    }
    int Rank(const char* ticker, int field) { return Stored(ticker, field).rank; }
    // Stored starts from a value of 0 and marks a missing record only in its rank, so a 0 here
    // shows a rating only together with the rank of field 998.
    double Rated(const char* ticker) { return Stored(ticker, 998).value; }
    std::vector<std::string> Log() {
        std::vector<std::string> lines;
        const std::string text = lltest::readFile(TOV_LogPath());
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
    // The logged texts without their date and time.
    std::vector<std::string> Logged() {
        std::vector<std::string> out;
        for (const std::string& line : Log()) out.push_back(line.size() > 18 ? line.substr(18) : line);
        return out;
    }
    bool Logs(const std::string& text) {
        const auto lines = Logged();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

private:
    lltest::InDirectory inHome_{home()};  // the report lies in the current directory
};

TEST_F(Rating, RanksSpanTheUniverseAndWeightsMakeTheRating) {
    for (const char* s : {"AAA", "BBB", "CCC"}) Stock(s, 10);
    Settings({1, 2, 3, 4, 5, 6});
    // Source 'M' ranks a field over all stocks. Without 'D' the lowest value gets 999, with 'D'
    // the highest does, and the middle one of three gets 999 / 2 cut to 499.
    ASSERT_TRUE(WriteCriteria({Criterion(1, 'M', ' ', 1), Criterion(2, 'M', 'D', 3), Criterion(3, 'M', ' ', 0),
                               Criterion(4, 'M', ' ', 0), Criterion(5, 'M', 'D', 0), Criterion(6, 'M', ' ', 0)}));
    // Field 6 repeats the pattern of field 1 with values above 1e10, so its ranks must come out
    // the same; a fixed starting bound of that size in the search for the lowest value would show
    // here.
    ASSERT_TRUE(WriteFundValues({
        Value("AAA", 1, 10), Value("BBB", 1, 20), Value("CCC", 1, 30),         // ascending
        Value("AAA", 2, 30), Value("BBB", 2, 10), Value("CCC", 2, 20),         // 'D'
        Value("AAA", 3, 5), Value("BBB", 3, 1), Value("CCC", 3, 9),            // weight 0
        Value("AAA", 4, 7), Value("BBB", 4, 7), Value("CCC", 4, 7),            // all equal
        Value("AAA", 5, 7), Value("BBB", 5, 7), Value("CCC", 5, 7),            // all equal, 'D'
        Value("AAA", 6, 2e10), Value("BBB", 6, 2.5e10), Value("CCC", 6, 3e10)  // above 1e10
    }));
    ASSERT_EQ(Run(), 1);
    // Each row lists AAA, BBB, CCC. A field whose values are all equal has no spread: every stock
    // gets 0, or 999 with 'D'.
    const std::map<int, std::vector<int>> ranks = {{1, {999, 499, 0}}, {2, {999, 0, 499}},   {3, {499, 999, 0}},
                                                   {4, {0, 0, 0}},     {5, {999, 999, 999}}, {6, {999, 499, 0}}};
    for (const auto& [field, expected] : ranks)
        EXPECT_EQ((std::vector<int>{Rank("AAA", field), Rank("BBB", field), Rank("CCC", field)}), expected) << field;
    EXPECT_EQ(Stored("BBB", 1).value, 20) << "the stored value stays";
    // Weights 1, 3 and 0 share out as 0.25, 0.75 and 0: the third moves no score.
    const double a = 0.25 * 999 + 0.75 * 999, b = 0.25 * 499 + 0.75 * 0, c = 0.25 * 0 + 0.75 * 499;
    // a is 999, b 124.75 and c 374.25, so b and a are the ends of the scale: AAA must get 999 and
    // BBB 0.
    EXPECT_EQ(Rated("AAA"), Reference(a, b, a));
    EXPECT_EQ(Rated("BBB"), Reference(b, b, a));
    EXPECT_EQ(Rated("CCC"), Reference(c, b, a));
    EXPECT_EQ(Rated("CCC"), 285);
    EXPECT_EQ(Stored("AAA", 998).rank, 0);
    EXPECT_EQ(Stored("AAA", 998).bdte, db.Today());
}

// LST: SECA (S1, S2, SECB, S3), SECB (S4, S5), GRPA (S6, S7), and an inactive sector.
class RatingSets : public Rating {
protected:
    RatingSets() {
        for (const char* s : {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"}) Stock(s, 10);
        db.Bars("SECA", ctSector, static_cast<short>(db.Today() - 1), {lltest::Flat(1), lltest::Flat(1)});
        db.Bars("SECB", ctSector, static_cast<short>(db.Today() - 1), {lltest::Flat(1), lltest::Flat(1)});
        db.Bars("SECZ", ctSector, static_cast<short>(db.Today() - 1), {lltest::Flat(1), lltest::Flat(1)}, false);
        db.Bars("GRPA", ctGroup, static_cast<short>(db.Today() - 1), {lltest::Flat(1), lltest::Flat(1)});
        // Each pair is a parent and a child, and the order counts: SECB stands between S2 and S3,
        // so S3 comes after an inner sector in SECA.
        db.List("LST", {{"LST", "SECA"},
                        {"SECA", "S1"},
                        {"SECA", "S2"},
                        {"SECA", "SECB"},
                        {"SECA", "S3"},
                        {"SECB", "S4"},
                        {"SECB", "S5"},
                        {"LST", "GRPA"},
                        {"GRPA", "S6"},
                        {"GRPA", "S7"},
                        {"LST", "SECZ"},
                        {"SECZ", "S8"}});
        std::vector<FundDesc> values;
        int i = 0;
        for (const char* s : {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"}) {
            ++i;
            // Values rise from 10 for S1 to 80 for S8, so the first of a set gets 999 and the last
            // 0. The rank of 55 is a marker: a set of two gives only 999 and 0, so a 55 after the
            // run means that the stock was not ranked in that field.
            values.push_back(Value(s, 1, 10 * i, 55));
            values.push_back(Value(s, 2, 10 * i, 55));
            values.push_back(Value(s, 3, 10 * i, 55));
        }
        // EXPECT and not ASSERT, because a constructor cannot use the fatal form, which returns
        // from the function.
        EXPECT_TRUE(WriteFundValues(values));
        // The source picks the set: field 1 is ranked within sectors, field 2 within groups and
        // field 3 within the whole list.
        EXPECT_TRUE(WriteCriteria({Criterion(1, 'S'), Criterion(2, 'G'), Criterion(3, 'L')}));
        Settings({1, 2, 3});
    }
};

TEST_F(RatingSets, EachSectorAndGroupIsASetAndAnInnerSectorEndsTheOuterWalk) {
    ASSERT_EQ(Run(), 1);
    // Sectors: SECA holds S1 and S2 only (SECB ends its walk); SECB holds S4 and S5.
    EXPECT_EQ(Rank("S1", 1), 999);
    EXPECT_EQ(Rank("S2", 1), 0);
    EXPECT_EQ(Rank("S3", 1), 55) << "after the inner sector: not ranked";
    // The inner sector still counts as a set of its own: S4 (40) and S5 (50) are ranked against
    // each other, not against S1 and S2.
    EXPECT_EQ(Rank("S4", 1), 999);
    EXPECT_EQ(Rank("S5", 1), 0);
    EXPECT_EQ(Rank("S6", 1), 55);
    // Groups: GRPA holds S6 and S7.
    EXPECT_EQ(Rank("S6", 2), 999);
    EXPECT_EQ(Rank("S7", 2), 0);
    EXPECT_EQ(Rank("S1", 2), 55);
    // The list: every active stock in it, S8 beneath the inactive sector too.
    EXPECT_EQ(Rank("S1", 3), 999);
    EXPECT_EQ(Rank("S8", 3), 0);
    EXPECT_TRUE(Logs("Sector  SECZ inactive.  Tickers beneath it ignored for ranking."));
    EXPECT_EQ(Rank("S8", 1), 55);
}

TEST_F(Rating, MissingValuesCostTheRatingUnlessIgnoredAndInactiveTickersAreLogged) {
    for (const char* s : {"AAA", "BBB", "CCC", "DDD"}) Stock(s, 10);
    Stock("OFF", 10, false);
    ASSERT_TRUE(WriteCriteria({Criterion(1, 'M'), Criterion(2, 'M')}));
    // FLT_MAX stands for a missing value in field 2. OFF holds 9, above all the others, so it
    // would take the rank 0 from DDD in field 1 if inactive stocks were ranked.
    ASSERT_TRUE(WriteFundValues({Value("AAA", 1, 1), Value("BBB", 1, 2), Value("CCC", 1, 3), Value("DDD", 1, 4),
                                 Value("AAA", 2, 1), Value("BBB", 2, 2), Value("CCC", 2, 3), Value("DDD", 2, FLT_MAX),
                                 Value("OFF", 1, 9), Value("OFF", 2, 9)}));
    Settings({1, 2}, {{"IgnoreNA", "0"}});
    ASSERT_EQ(Run(), 1);
    // An unrated ticker still gets a field 998 record, with no date and -1 as value and rank,
    // which differs from the -2 of an absent one.
    const FundDesc none = Stored("DDD", 998);
    EXPECT_EQ(none.bdte, kNoDate);
    EXPECT_EQ(none.value, -1.0);
    EXPECT_EQ(none.rank, -1);
    EXPECT_EQ(Rank("DDD", 2), -1);
    EXPECT_EQ(Rank("DDD", 1), 0);
    EXPECT_TRUE(Logs("Ticker DDD has field with NA or no Rank . Fundamental Rating not computed"));
    EXPECT_TRUE(Logs("Ticker OFF is inactive.  Ignored for ranking."));
    EXPECT_EQ(Stored("OFF", 998).rank, -2) << "an inactive ticker is not rated";

    Settings({1, 2}, {{"IgnoreNA", "1"}});
    ASSERT_EQ(Run(), 1);
    // With the missing field ignored DDD scores 0 from its rank in field 1, while CCC still has
    // half of its 333 there, so DDD is the bottom of the scale.
    EXPECT_EQ(Rated("DDD"), 0) << "rated on its one value, the lowest";
    EXPECT_EQ(Stored("DDD", 998).rank, 0);
}

// Four rated tickers, best first: DDD, CCC, BBB, AAA.
class RatingReport : public Rating {
protected:
    RatingReport() {
        const char* symbols[] = {"AAA", "BBB", "CCC", "DDD"};
        std::vector<FundDesc> values;
        // The only criterion ranks the values 1 to 4 with 'D' and carries the whole weight, so
        // rating equals rank: AAA 0, BBB 333, CCC 666, DDD 999.
        for (int i = 0; i < 4; ++i) {
            Stock(symbols[i], 10);
            values.push_back(Value(symbols[i], 1, i + 1));
        }
        EXPECT_TRUE(WriteFundValues(values));
        EXPECT_TRUE(WriteCriteria({Criterion(1, 'M', 'D')}));
    }
    // The ".FRT" report's tickers and ratings, after checking its layout.
    std::vector<std::pair<std::string, int>> Report() {
        // Four bytes of header, a 1 and the date, come before entries of 12 bytes: the ticker
        // padded with zeros to 9, the rating in bytes 9 and 10, and a zero.
        const std::string bytes = lltest::readFile(homeFile("GROWTH.FRT"));
        std::vector<std::pair<std::string, int>> out;
        if (bytes.size() < 4) return out;
        EXPECT_EQ(ll::LoadI16(bytes.data()), 1);
        EXPECT_EQ(ll::LoadI16(bytes.data() + 2), db.Today());
        EXPECT_EQ((bytes.size() - 4) % 12, 0u);
        for (std::size_t at = 4; at + 12 <= bytes.size(); at += 12) {
            const std::string ticker = bytes.substr(at, 9).c_str();
            EXPECT_EQ(bytes.substr(at + ticker.size(), 9 - ticker.size()), std::string(9 - ticker.size(), '\0'));
            EXPECT_EQ(bytes[at + 11], '\0');
            out.emplace_back(ticker, ll::LoadI16(bytes.data() + at + 9));
        }
        return out;
    }
    std::vector<std::pair<std::string, int>> ReportList() {
        UserList list("GROWTH", 1, GetProjectPath());
        std::vector<std::pair<std::string, int>> out;
        NODEKEEPER node{};
        // A list that cannot be opened has a nonzero status; the walk is then skipped and the
        // result is empty.
        for (int more = !list.status && list.FirstChild("GROWTH", node); more; more = list.NextChild(node))
            out.emplace_back(node.symbol, node.order);
        return out;
    }
};

TEST_F(RatingReport, TheBestWithinTheLimitGoToTheReportAndTheReportList) {
    Settings({1}, {{"ListTickerLimit", "2"}});
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(lltest::readFile(homeFile("GROWTH.FRT")).size(), 4u + 2 * 12);
    using Entries = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(Report(), (Entries{{"DDD", 999}, {"CCC", 666}}));
    // The list keeps 999 minus the rating as its order, so 666 becomes 333 and rising order puts
    // the best first.
    EXPECT_EQ(ReportList(), (Entries{{"DDD", 0}, {"CCC", 333}}));
    EXPECT_EQ(Rated("AAA"), 0);
    EXPECT_EQ(Rated("BBB"), 333);

    // No scratch file, temporary list or criteria copy is left.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(homeFile("eq")))
        if (entry.path().extension() != ".dta") left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"master.adf", "master.ndx", "funddata.adf", "funddata.ndx", "fundcrit.adf",
                                           "fundcrit.ndx"}));
}

TEST_F(RatingReport, AReportListAloneWritesNoReport) {
    Settings({1}, {{"CreateReport", "0"}, {"ListTickerLimit", "3"}});
    // The file is planted first, since its absence after the run would otherwise prove nothing
    // about deleting.
    lltest::writeFile(homeFile("GROWTH.FRT"), "old");
    ASSERT_EQ(Run(), 1);
    EXPECT_FALSE(fs::exists(homeFile("GROWTH.FRT"))) << "an earlier report is deleted";
    EXPECT_EQ(ReportList().size(), 3u);
}

TEST_F(RatingReport, BothBroadcastsReachAnotherProgram) {
    Settings({1});
    FundamentalsSettings codes = Strategy({1});
    codes.list = "LST";
    codes.urc = {{"SetUrc", "1"}, {"UrcCode", "URC"}, {"Overwrite", "1"}};
    ASSERT_TRUE(WriteFundamentalsSettings(codes));
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    // The listener has to be there before Run sends, and its output is read only after finish()
    // has returned.
    lltest::Listener listener(output, ready, 2);
    ASSERT_EQ(Run(), 1);
    ASSERT_EQ(listener.finish(), 0);
    EXPECT_EQ(lltest::readFile(output), "2 OTHER GROWTH\n4 OTHER\n");
    EXPECT_EQ(UserCode("DDD"), "URC999");
    EXPECT_EQ(UserCode("AAA"), "URC000");
}

TEST_F(Rating, UserCodesCarryThePrefixAndThreeDigits) {
    Stock("AAA", 10, true, 0, "OLD");
    CreateAndSetUrcCode("AAA", "URC", 7);
    EXPECT_EQ(UserCode("AAA"), "URC007");
    CreateAndSetUrcCode("AAA", "AB", 7);
    EXPECT_EQ(UserCode("AAA"), "AB 07");
    // -1, the value of an unrated ticker, clears the code.
    CreateAndSetUrcCode("AAA", "URC", -1);
    EXPECT_EQ(UserCode("AAA"), "");
    CreateAndSetUrcCode("NOSUCH", "URC", 1);
    EXPECT_TRUE(Logs("Error opening Ticker file NOSUCH"));
}

// A host whose Cancel is pressed at the n-th poll of the rating's last stage,
// with the question answered as scripted.
class CancellingHost : public DialogHost {
public:
    CancellingHost(int pressAt, int answer) : pressAt_(pressAt), answer_(answer) {}
    std::unique_ptr<ProgressWindow> createProgressWindow(HWND, int, std::function<void()> onCancel) override {
        // press_ is set before the window exists, and only a window can set rating_, so
        // pumpMessages never calls an empty function. The window keeps a reference to the host,
        // which must outlive it.
        press_ = std::move(onCancel);
        return std::make_unique<Window>(*this);
    }
    int messageBox(HWND, const char* text, const char* caption, unsigned type) override {
        shown.push_back({caption, text, type});
        return answer_;
    }
    void messageBeep(unsigned) override {}
    int pumpMessages(int) override {
        // Only polls of the rating stage count, and the equality presses Cancel once, so an answer
        // of No is not followed by a second question. The count is never reset, hence a new host
        // for each run.
        if (rating_ && ++polls_ == pressAt_) press_();
        return 0;
    }
    RECT screenRect() const override { return {0, 0, 1024, 768}; }
    std::vector<HeadlessMessage> shown;

private:
    struct Window : ProgressWindow {
        explicit Window(CancellingHost& h) : host(h) {}
        void setTitle(const char* text) override {
            host.rating_ = std::string(text) == "Computing Fundamental Ratings";
        }
        void setLine(int, const char*) override {}
        void hideCancelButton() override {}
        RECT rect() const override { return {0, 0, 100, 50}; }
        void move(int, int) override {}
        void show() override {}
        CancellingHost& host;
    };
    int pressAt_, answer_, polls_ = 0;
    bool rating_ = false;
    std::function<void()> press_;
};

TEST_F(RatingReport, CancelAnsweredNoGoesOnAndYesDeletesTheUnfinishedReportAndList) {
    Settings({1});
    // Polls of the last stage: one per set and one per ticker (5), then one per
    // listed ticker; the seventh comes after the first ticker was written out.
    for (int answer : {IDNO, IDYES}) {
        CancellingHost host(7, answer);
        DialogHost* previous = SetDialogHost(&host);
        const int ran = Run();
        // Put back before the first ASSERT: a failed one returns at once and would leave the host
        // pointer aimed at a destroyed local.
        SetDialogHost(previous);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].caption, "Cancel");
        EXPECT_EQ(host.shown[0].text,
                  "The Ranking of your fundamental data is not complete.\nDo you still wish to cancel?");
        EXPECT_EQ(host.shown[0].type, unsigned(MB_ICONQUESTION | MB_YESNO));
        // No comes first and leaves a whole report and list, so the files missing after Yes were
        // deleted and not just never written.
        if (answer == IDNO) {
            EXPECT_EQ(ran, 1);
            EXPECT_EQ(Report().size(), 4u);
            EXPECT_EQ(ReportList().size(), 4u);
        } else {
            EXPECT_EQ(ran, 0);
            EXPECT_FALSE(fs::exists(homeFile("GROWTH.FRT")));
            EXPECT_FALSE(fs::exists(homeFile("GROWTH.lis")));
        }
    }
}

TEST_F(Rating, InteractiveRunsShowTheirErrorsInBoxes) {
    ASSERT_TRUE(WriteFundValues({}));
    Settings({1});
    EXPECT_EQ(Run(0), 0);
    auto shown = TakeHeadlessMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].text,
              "You do not have a Fundamental Data! \nYou first must download or import fundamental\n"
              "data to rank your Fundamental Data.");
    EXPECT_EQ(shown[0].type, unsigned(MB_ICONHAND | MB_OK));
    EXPECT_EQ(Run(1), 0);
    EXPECT_TRUE(Logs("No  Fundamental Data! Unable to Rerank."));
}

TEST_F(RatingReport, NamesFromTheSettingsThatLeaveTheFolderReachNoPath) {
    // For a path that ends in a separator the first parent_path() only drops that separator and
    // the second goes up one folder.
    const std::string outside = fs::path(home()).parent_path().parent_path().string() + "/";
    // A list name with a separator: the run fails as for a missing list.
    ASSERT_TRUE(WriteCriteria({Criterion(2, 'L')}));
    ASSERT_TRUE(WriteFundValues({Value("AAA", 2, 1)}));
    Settings({1, 2}, {}, "../LST");
    // A file of that name really lies above the home folder, so the failure does not come from
    // there being nothing to find.
    lltest::writeFile(outside + "LST.lis", "");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Logs("User List ../LST  was not found to Rank Fundamentals."));
    fs::remove(outside + "LST.lis");

    // A strategy name with a separator: neither report is made nor deleted.
    Settings({1}, {}, "LST", "../EVIL");
    lltest::writeFile(outside + "EVIL.FRT", "theirs");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(Logs("Unable to open Fundamental Report ./../EVIL.FRT."));
    EXPECT_EQ(lltest::readFile(outside + "EVIL.FRT"), "theirs");
    EXPECT_FALSE(fs::exists(outside + "EVIL.lis"));
    fs::remove(outside + "EVIL.FRT");

    // With the report off, the run gets as far as opening the report list, whose error an
    // interactive run shows in a box.
    Settings({1}, {{"CreateReport", "0"}}, "LST", "../EVIL");
    EXPECT_EQ(Run(0), 0);
    auto shown = TakeHeadlessMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "../EVIL.lis");
    EXPECT_EQ(shown[0].text, "Unable to open Report List ../EVIL.");
    EXPECT_FALSE(fs::exists(outside + "EVIL.lis"));
}

}  // namespace
