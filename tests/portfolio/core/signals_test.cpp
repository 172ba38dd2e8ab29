// Trend-line and rule stops: the windows the engine asks the crossing test
// about in each mode, what a counted crossing sets, and a rule stop compiled,
// bound and run on each day, with no rule run for a file that does not
// compile; first through signals that record every call, then on the rule
// language itself.
#include "indicators/tickerattrs.h"
#include "market/paths.h"
#include "portfolio/core/stopsignals.h"
#include "portfolio/core/transaction.h"
#include "rules/fields.h"
#include "rules/rtt.h"
#include "tests/portfolio/core/portfoliohome.h"
#include "tests/support/pricefields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace lltest;

// A trend line crossed on one day, and rule files whose text names the rule
// "below45" ("r if [Close] < 45."); a file without that text does not compile
// and leaves the rule set as it was.
class RecordingSignals : public StopSignals {
public:
    int TrendCrossover(Ticker*, short first, short last, short* day, float* price) override {
        windows.emplace_back(first, last);
        const bool crosses = lines && crossing >= first && crossing <= last;
        if (lines && price) *price = linePrice;
        if (day) *day = crosses ? crossing : kNoDate;
        return crosses;
    }
    int CompileRuleFile(const char* path) override {
        ++compiles;
        if (readFile(path).find("r if [Close] < 45.") == std::string::npos) return 0;
        compiled = true;
        return 1;
    }
    void SetRuleTicker(Ticker* ticker) override { bound = ticker; }
    int RunRule(const char* name, short* day) override {
        ++runs;
        if (!compiled || !bound || std::string(name) != "below45") return 0;
        return bound->GetPriceArray()[*day].close < 45;
    }

    bool lines = true;
    short crossing = kNoDate;
    float linePrice = 42;
    std::vector<std::pair<short, short>> windows;
    bool compiled = false;
    Ticker* bound = nullptr;
    int compiles = 0, runs = 0;
};

class SignalStops : public PortfolioHome {
protected:
    SignalStops() { previous_ = SetStopSignals(&signals); }
    ~SignalStops() override { SetStopSignals(previous_); }

    short first = static_cast<short>(db.Today() - 9);  // ten closes up to today
    RecordingSignals signals;

    Transaction Position(char kind, char stop) {
        Transaction t{};
        if (kind == 'S')
            t.InitShort("SIG", first, 50, 10, 0, 1);
        else
            t.InitLong("SIG", first, 50, 10, 0, 1);
        EXPECT_EQ(t.FillFromTicker(), 1);
        if (stop == 'T')
            t.SetTrendStop();
        else
            t.stopKind = stop;
        return t;
    }

private:
    StopSignals* previous_;
};

TEST_F(SignalStops, TrendLineWindowsInEachMode) {
    MakeCloses("SIG", first, {50, 51, 52, 53, 54, 55, 54, 53, 52, 51});
    using Window = std::pair<short, short>;
    struct Case {
        int locked, first;
        short crossing;
        std::vector<Window> windows;
        bool counted;
    };
    const short s = first, e = db.Today();
    const std::vector<Case> cases = {
        {1, 1, static_cast<short>(s + 2), {{s, e}}, true},
        {0, 1, static_cast<short>(s + 2), {{s, e}}, false},  // too old for the last 5 days
        {0, 1, static_cast<short>(e - 4), {{s, e}}, true},
        {0, 0, static_cast<short>(e - 1), {{static_cast<short>(e - 4), e}}, true},
        {1, 0, static_cast<short>(e - 2), {{e - 1, e}, {e - 2, e - 1}}, true},
        {1, 0, kNoDate, {}, false},  // every pair from the end down to [start - 1, start]
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "locked " << c.locked << " first " << c.first);
        signals.windows.clear();
        signals.crossing = c.crossing;
        Transaction t = Position('B', 'T');
        ASSERT_EQ(t.Update(c.locked, c.first, 5, kNoDate, 1), 1);
        std::vector<Window> expected = c.windows;
        if (expected.empty())
            for (int d = e; d >= s; --d) expected.emplace_back(d - 1, d);
        EXPECT_EQ(signals.windows, expected);
        EXPECT_FLOAT_EQ(t.signalPrice, 42);
        EXPECT_EQ(t.signal, c.counted ? 'S' : 'H');
        EXPECT_EQ(t.signalDate, c.counted ? c.crossing : kNoDate);
        EXPECT_EQ(t.lastDate, e);  // the closes are still followed
        EXPECT_FLOAT_EQ(t.extremeClose, 55);
    }

    signals.crossing = static_cast<short>(e - 1);
    Transaction shortSale = Position('S', 'T');
    ASSERT_EQ(shortSale.Update(1, 1, 5, kNoDate, 1), 1);
    EXPECT_EQ(shortSale.signal, 'B');

    signals.lines = false;  // a ticker without trend lines
    Transaction none = Position('B', 'T');
    ASSERT_EQ(none.Update(1, 1, 5, kNoDate, 1), 1);
    EXPECT_EQ(none.signal, 'H');
    EXPECT_EQ(none.signalPrice, 0);
}

TEST_F(SignalStops, RuleStopsRunOnlyACompiledRule) {
    MakeCloses("SIG", first, {50, 48, 46, 44, 47, 43, 50, 50, 50, 50});
    const std::string good = homeFile("below.rwk"), bad = homeFile("broken.rwk");
    writeFile(good, "r if [Close] < 45.");
    writeFile(bad, "r if [Close] <");

    Transaction t = Position('B', 'E');
    ll::CopyText(t.ruleFile, good);
    ll::CopyText(t.ruleName, "below45");
    ASSERT_EQ(t.Update(1, 1, 5, kNoDate, 1), 1);
    EXPECT_EQ(t.signal, 'S');
    EXPECT_EQ(t.signalDate, first + 3);
    EXPECT_FLOAT_EQ(t.signalPrice, 44);
    EXPECT_EQ(signals.bound, nullptr);  // released after the walk
    EXPECT_GT(signals.runs, 0);

    // The rule set still holds "below45" from the good file; the broken one runs nothing.
    Transaction broken = Position('B', 'E');
    ll::CopyText(broken.ruleFile, bad);
    ll::CopyText(broken.ruleName, "below45");
    signals.runs = 0;
    ASSERT_EQ(broken.Update(1, 1, 5, kNoDate, 1), 1);
    EXPECT_EQ(signals.runs, 0);
    EXPECT_EQ(broken.signal, 'H');
    EXPECT_EQ(broken.signalDate, kNoDate);
    EXPECT_EQ(broken.signalPrice, 0);  // set on a hit only

    // Locked with the last occurrence: the latest close under 45.
    Transaction last = Position('B', 'E');
    ll::CopyText(last.ruleFile, good);
    ll::CopyText(last.ruleName, "below45");
    ASSERT_EQ(last.Update(1, 0, 5, kNoDate, 1), 1);
    EXPECT_EQ(last.signalDate, first + 5);
    EXPECT_FLOAT_EQ(last.signalPrice, 43);
}

}  // namespace

namespace {

using namespace lltest;

// Rule stops on the rule language itself, over the tests' price fields.
class RuleLibraryStops : public PortfolioHome {
protected:
    RuleLibraryStops() { ll::SetRuleFieldSource(&fields); }
    ~RuleLibraryStops() override {
        RTTSetTicker(nullptr);
        ll::SetRuleFieldSource(nullptr);
    }

    // A stored rule file of plain text.
    std::string RuleFile(const char* name, const std::string& text) {
        std::string bytes = "QUAM";
        for (uint32_t v : {0u, static_cast<uint32_t>(text.size())})
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
        writeFile(homeFile(name), bytes + text);
        return homeFile(name);
    }

    Transaction RuleStop(const std::string& file) {
        Transaction t{};
        t.InitLong("RUL", first, 50, 10, 0, 1);
        EXPECT_EQ(t.FillFromTicker(), 1);
        t.stopKind = 'E';
        ll::CopyText(t.ruleFile, file);
        ll::CopyText(t.ruleName, "r");
        return t;
    }

    short first = static_cast<short>(db.Today() - 9);
    PriceFields fields;
};

TEST_F(RuleLibraryStops, ACompiledRuleHitsOnItsFirstDayAndABrokenFileRunsNone) {
    MakeCloses("RUL", first, {50, 48, 46, 44, 47, 43, 50, 50, 50, 50});
    Transaction hit = RuleStop(RuleFile("below.rwk", "r if [Close] < 45."));
    ASSERT_EQ(hit.Update(1, 1, 5, kNoDate, 1), 1);
    EXPECT_EQ(hit.signal, 'S');
    EXPECT_EQ(hit.signalDate, first + 3);
    EXPECT_FLOAT_EQ(hit.signalPrice, 44);

    // The rule set compiled last holds "r"; a file that does not compile runs nothing.
    Transaction broken = RuleStop(RuleFile("broken.rwk", "r if [Close] <"));
    ASSERT_EQ(broken.Update(1, 1, 5, kNoDate, 1), 1);
    EXPECT_EQ(broken.signal, 'H');
    EXPECT_EQ(broken.signalDate, kNoDate);
    EXPECT_EQ(broken.signalPrice, 0);

    Transaction missing = RuleStop(homeFile("absent.rwk"));
    ASSERT_EQ(missing.Update(1, 1, 5, kNoDate, 1), 1);
    EXPECT_EQ(missing.signal, 'H');
}

// A trend-line stop over the indicator library's crossing test: a line
// stored in the ticker's annotation file, crossed by the closes.
TEST_F(RuleLibraryStops, ATrendLineStopCrossesAStoredLine) {
    MakeCloses("TLS", first, {50, 51, 52, 53, 54, 55, 54, 53, 52, 51});
    mkdir(homeFile("notes").c_str(), 0755);
    SetNotePaths(homeFile("notes/").c_str());
    {
        char symbol[] = "TLS";
        TickerAttributes lines(symbol);
        auto* line = new TrendLine;
        line->Date(0) = first, line->Price(0) = 53.5f;
        line->Date(1) = static_cast<short>(first + 9), line->Price(1) = 53.5f;
        lines.AddAttribute(line);
    }
    Transaction t{};
    t.InitLong("TLS", first, 50, 10, 0, 1);
    ASSERT_EQ(t.FillFromTicker(), 1);
    t.SetTrendStop();
    ASSERT_EQ(t.Update(1, 1, 5, kNoDate, 1), 1);
    EXPECT_EQ(t.signal, 'S');
    EXPECT_EQ(t.signalDate, first + 4);  // 53 to 54 crosses 53.5 upward first
    EXPECT_FLOAT_EQ(t.signalPrice, 53.5f);
}

}  // namespace
