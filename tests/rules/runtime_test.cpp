// The rule run time over a real market: going back periods, the windows and
// their clamps, every built-in against the reference evaluator on daily and
// weekly tickers, the rule date moved by ScanAny( and kept by CountOf(,
// other tickers, and the result caches.
#include "rules/internal/libraryfields.h"
#include "tests/rules/markethome.h"
#include "tools/mkdemo/fundwrite.h"

#include <cmath>
#include <cstring>

namespace lltest {
namespace {

class RuleRunTime : public MarketHome {
protected:
    // The value of an expression at a day, and whether it left the flag clear.
    struct Result {
        float value;
        bool valid;
    };
    Result Eval(const std::string& expression, short day) {
        const std::string text = "c is [Close]. up if [Close] > Val([Close], 1). v is " + expression + ". ok if v = v.";
        EXPECT_EQ(Compile(text), 1) << expression;
        const float value = Udf("v", day);
        return {value, Rule("ok", day) == 1};
    }
    Reference Ref(const char* symbol, bool weekly = false) { return {Open(symbol, weekly)}; }
};

TEST_F(RuleRunTime, DateBackStepsOverHolidaysAndClampsAtTheFirstData) {
    const short goodFriday = Bday(2, 4, 2010), easterMonday = Bday(5, 4, 2010);
    ASSERT_TRUE(isBdayHoliday(goodFriday));
    Bind("AAA");
    ASSERT_EQ(Compile("back1 is SetDate(1). back0 is SetDate(0). ahead is SetDate(-3). far is SetDate(10000)."
                      "early if HiVal([Close], 10) > 0. h is 2.5. k is 3.5. fn2 is SetDate(h). fn3 is SetDate(k)."
                      "lit is SetDate(3.5)."),
              1);
    const short monday = Bday(8, 3, 2010);
    EXPECT_EQ(Udf("back1", monday), Bday(5, 3, 2010));
    EXPECT_EQ(Udf("back1", easterMonday), Bday(1, 4, 2010));  // the Thursday: Friday is a holiday record
    EXPECT_EQ(Udf("back0", goodFriday), Bday(1, 4, 2010));
    EXPECT_EQ(Udf("ahead", monday), monday);
    EXPECT_EQ(Udf("far", monday), start);
    // A window reaching before the first data clamps and sets the flag.
    EXPECT_EQ(Rule("early", static_cast<short>(start + 3)), 0);
    EXPECT_EQ(Rule("early", static_cast<short>(start + 20)), 1);
    // An integer argument from a function rounds half to even; a literal is cut.
    const short day = static_cast<short>(start + 100);
    EXPECT_EQ(Udf("fn2", day), static_cast<float>(Ref("AAA").Back(day, 2)));
    EXPECT_EQ(Udf("fn3", day), static_cast<float>(Ref("AAA").Back(day, 4)));
    EXPECT_EQ(Udf("lit", day), static_cast<float>(Ref("AAA").Back(day, 3)));

    Bind("WKLY", true);
    const short wednesday = Bday(10, 3, 2010);
    EXPECT_EQ(Udf("back0", wednesday), Bday(12, 3, 2010));
    EXPECT_EQ(Udf("back1", wednesday), Bday(5, 3, 2010));
    EXPECT_EQ(Udf("far", wednesday), Ref("WKLY", true).First());  // no 16-bit wrap
    EXPECT_EQ(Compile("farrule if SetDate(10000) > 0."), 1);
    EXPECT_EQ(Rule("farrule", wednesday), 0);
}

// The window functions against the reference at several days of a daily, a
// weekly and a late-starting ticker; the flag as the reference clamps.
TEST_F(RuleRunTime, WindowFunctionsMatchTheReference) {
    using F = float (*)(Reference&, int);
    struct Case {
        const char* expression;
        F reference;
    };
    const Case cases[] = {
        {"HiVal([Close], 5)", [](Reference& r, int d) { return r.High(d, 5); }},
        {"LoVal([Close], 5)", [](Reference& r, int d) { return r.Low(d, 5); }},
        {"HiVal([Close], 5, 2)", [](Reference& r, int d) { return r.High(d, 5, 2); }},
        {"LoVal([Close], 0)", [](Reference& r, int d) { return r.Low(d, 0); }},
        {"Val([Close], 1)", [](Reference& r, int d) { return r.Close(r.Back(r.Back(d, 0), 1)); }},
        {"Val([Close], 0, 1)", [](Reference& r, int d) { return r.Close(r.Back(r.Back(d, 1), 0)); }},
        {"Val([Close], 3, 2)", [](Reference& r, int d) { return r.Close(r.Back(r.Back(d, 2), 3)); }},
        {"Slope([Close], 5)", [](Reference& r, int d) { return r.Slope(d, 5); }},
        {"SimpleAvg(c, 10)", [](Reference& r, int d) { return r.Sum(d, 10) / 10; }},
        {"Sum(c, 4)", [](Reference& r, int d) { return r.Sum(d, 4); }},
        {"HighResult(c, 3)", [](Reference& r, int d) { return r.High(d, 3); }},
        {"LowResult(c, 3, 1)", [](Reference& r, int d) { return r.Low(d, 3, 1); }},
        {"ValResult(c, 2)", [](Reference& r, int d) { return r.Close(r.Back(r.Back(d, 0), 2)); }},
        {"ExpAvg(c, 3)", [](Reference& r, int d) { return r.Exponential(d, 3); }},
        // Windows of a field function longer than the days it reads at once.
        {"Sum(c, 130)", [](Reference& r, int d) { return r.Sum(d, 130); }},
        {"HighResult(c, 65)", [](Reference& r, int d) { return r.High(d, 65); }},
        {"ExpAvg(c, 20)", [](Reference& r, int d) { return r.Exponential(d, 20); }},
        {"LowResult(c, 280)", [](Reference& r, int d) { return r.Low(d, 280); }},
    };
    struct Market {
        const char* symbol;
        bool weekly;
        std::vector<short> days;
    };
    const Market markets[] = {
        {"AAA",
         false,
         {short(start + 2), short(start + 64), Bday(2, 4, 2010), Bday(5, 4, 2010), short(start + kDays - 1)}},
        {"NEG", false, {short(start + 40)}},
        {"LATE", false, {short(start + kLateStart + 3), short(start + kDays - 1)}},
        {"WKLY", true, {short(start + 7), Bday(10, 3, 2010), short(start + kDays - 1)}},
    };
    for (const Market& market : markets) {
        Bind(market.symbol, market.weekly);
        for (short day : market.days) {
            for (const Case& c : cases) {
                Reference ref = Ref(market.symbol, market.weekly);
                const float expected = c.reference(ref, day);
                const Result got = Eval(c.expression, day);
                EXPECT_EQ(got.value, expected) << market.symbol << " " << day << " " << c.expression;
                EXPECT_EQ(got.valid, !ref.invalid) << market.symbol << " " << day << " " << c.expression;
            }
        }
    }
}

TEST_F(RuleRunTime, TheCasesTheRulesRelyOn) {
    Bind("NEG");
    const short day = static_cast<short>(start + 50);
    EXPECT_EQ(Eval("HiVal([Close], 5)", day).value, 0.0f);  // all closes below 0
    Bind("WKLY", true);
    EXPECT_EQ(Eval("LoVal([Close], 0)", day).value, FLT_MAX);
    Bind("AAA");
    // 2m + 1 over trading days: slope 2, across a holiday too.
    EXPECT_EQ(Eval("Slope([Close], 5)", Bday(6, 4, 2010)).value, 2.0f);
    EXPECT_EQ(Eval("Val([Close], 1)", day).value, Eval("Val([Close], 0, 1)", day).value);
    // Six days available of ten: their sum over 10, with the flag.
    const Result clamped = Eval("SimpleAvg(c, 10)", static_cast<short>(start + 5));
    EXPECT_EQ(clamped.value, (1 + 3 + 5 + 7 + 9 + 11) / 10.0f);
    EXPECT_FALSE(clamped.valid);
    // 0 periods give 0 without the flag; ExpAvg below 0 periods 0 with it.
    EXPECT_EQ(Eval("SimpleAvg(c, 0)", day).value, 0.0f);
    EXPECT_TRUE(Eval("SimpleAvg(c, 0)", day).valid);
    EXPECT_EQ(Eval("ExpAvg(c, -1)", day).value, 0.0f);
    EXPECT_FALSE(Eval("ExpAvg(c, -1)", day).valid);
    // ExpAvg( seeds with its first value: the first data close when clamped.
    EXPECT_EQ(Eval("ExpAvg(c, 1)", static_cast<short>(start + 3)).value, 7.0f);
}

TEST_F(RuleRunTime, ArithmeticDatesAndKinds) {
    struct Case {
        const char* expression;
        float value;
    };
    const short day = Bday(17, 3, 2010);  // Wednesday
    const Case cases[] = {
        {"Round(2.5)", 3},
        {"Round(-2.5)", -3},
        {"Round(-2.4)", -2},
        {"Ceiling(1.25)", 2},
        {"Floor(-1.5)", -2},
        {"Max(2, 3)", 3},
        {"Min(2, 3)", 2},
        {"Power(2, 10)", 1024},
        {"Abs(-4)", 4},
        {"Sqrt(16)", 4},
        {"Exp(0)", 1},
        {"Ln(1)", 0},
        {"Log10(1000)", 3},
        {"MakeDate(1, 15, 1999)", static_cast<float>(Bday(15, 1, 1999))},
        {"Month()", 3},
        {"Day()", 17},
        {"Year()", 2010},
        {"DayOfWeek()", 2},
        {"OffsetToDate(3, 31, 2010)", 0},
        {"Stock()", 1},
        {"Index()", 0},
        {"FundRank()", 0},
    };
    Bind("AAA");
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression, day).value, c.value) << c.expression;
    // From the Tuesday after Easter back to the Wednesday before: Thursday,
    // Monday and Tuesday are trading periods, Good Friday is not.
    EXPECT_EQ(Eval("OffsetToDate(3, 31, 2010)", Bday(6, 4, 2010)).value, 3.0f);
    EXPECT_FALSE(Eval("OffsetToDate(1, 1, 2009)", day).valid);

    // The ten kinds by class; unbound each is 0 and the flag stays clear.
    const char* kinds[] = {"Stock()",      "Warrant()", "Group()",  "Sector()",          "Index()",
                           "MutualFund()", "Futures()", "Market()", "MutualFundGroup()", "PortfolioGroup()"};
    const std::pair<const char*, int> classes[] = {{"AAA", 1}, {"NEG", 5}, {"LATE", 6}};
    for (const auto& [symbol, cls] : classes) {
        Bind(symbol);
        for (int k = 0; k < 10; ++k) EXPECT_EQ(Eval(kinds[k], day).value, k + 1 == cls) << symbol << kinds[k];
    }
    RTTSetTicker(nullptr);
    for (const char* kind : kinds) EXPECT_EQ(Eval(kind, day).value, 0.0f);
    EXPECT_TRUE(Eval("Stock()", day).valid);

    // A NaN as a truth value is the integer indefinite, so true.
    Bind("AAA");
    ASSERT_EQ(Compile("q if Sqrt(-1)."), 1);
    EXPECT_NE(Rule("q", day), 0);
}

TEST_F(RuleRunTime, ScanAnyMovesTheRuleDateAndCountOfKeepsIt) {
    Bind("AAA");
    // r holds on days whose close ends in 1 modulo 10 (every fifth trading day).
    ASSERT_EQ(Compile("r if [Close] % 10 = 1. never if [Close] < 0."
                      "found is ScanAny(r, 10) THEN [Close]. missing is ScanAny(never, 10) THEN RuleDate()."
                      "scan if ScanAny(never, 10). count is CountOf(r, 10) THEN RuleDate()."
                      "counted is CountOf(r, 10). report if 1 = 1."),
              1);
    Reference ref = Ref("AAA");
    short day = static_cast<short>(start + 120);
    RTTRunRule(nullptr, &day);  // the report date ScanAny( starts from
    float latest = 0;
    for (int d : ref.Days(day, 10, 0))
        if (std::fmod(ref.Close(d), 10.0f) == 1) latest = ref.Close(d);
    ASSERT_NE(latest, 0.0f);
    EXPECT_EQ(Udf("found", day), latest);
    EXPECT_EQ(Udf("missing", day), day);  // back at the report date
    EXPECT_EQ(Rule("scan", day), 0);
    EXPECT_EQ(Udf("count", day), day);
    EXPECT_EQ(Udf("counted", day), 2.0f);

    // RTTRunRule with no name sets the report date and leaves the date alone.
    ASSERT_EQ(Compile("rd is ReportDate()."), 1);
    short d = static_cast<short>(start + 77);
    EXPECT_EQ(RTTRunRule(nullptr, &d), 0);
    EXPECT_EQ(d, start + 77);
    EXPECT_EQ(Udf("rd", static_cast<short>(start + 90)), start + 77);
}

// Built-ins run their rules through the executor's one entry: a rule that
// calls itself through a window or another ticker ends at the depth limit.
TEST_F(RuleRunTime, RulesCallingThemselvesThroughBuiltInsEnd) {
    Bind("AAA");
    ASSERT_EQ(Compile("deep if CountOf(deep, 3) >= 0. loop if TickerRule(\"NEG\", loop). u is SimpleAvg(u, 4)."), 1);
    const short day = static_cast<short>(start + 100);
    EXPECT_EQ(Rule("deep", day), 0);
    EXPECT_EQ(Rule("loop", day), 0);
    EXPECT_EQ(Udf("u", day), 0.0f);
}

TEST_F(RuleRunTime, OtherTickers) {
    Bind("AAA");
    ASSERT_EQ(Compile("pos if [Close] > 0. self if TickerRule(\"aaa\", pos). other if TickerRule(\"NEG\", pos)."
                      "close is TickerUDF(\"NEG\", c). c is [Close]. sym if TickerRule(Symbol(), pos)."
                      "escape if TickerRule(\"../AAA\", pos). bad is TickerUDF(\"../AAA\", c)."
                      "around is [Close] * 1000 + TickerUDF(\"NEG\", c) + SimpleAvg(c, 2) * 0.001."),
              1);
    const short day = static_cast<short>(start + 31);
    const float negClose = Ref("NEG").Close(day);
    // The bound ticker's fields read before and after another ticker's in one run.
    Reference aaa = Ref("AAA");
    const float own = aaa.Close(aaa.Back(day, 0)), ownBefore = aaa.Close(aaa.Back(day, 1));
    EXPECT_FLOAT_EQ(Udf("around", day), own * 1000 + negClose + (ownBefore + own) / 2 * 0.001f);
    EXPECT_EQ(Rule("self", day), 1);
    EXPECT_EQ(Rule("other", day), 0);
    EXPECT_EQ(Udf("close", day), negClose);
    EXPECT_EQ(Rule("sym", day), 1);
    EXPECT_EQ(Rule("escape", day), 0);
    EXPECT_EQ(Udf("bad", day), 0.0f);
    RTTSetTicker(nullptr);
    EXPECT_EQ(Rule("sym", day), 0);  // Symbol( unbound is the null text: no ticker, the flag

    // Five nested calls on five other tickers: the fifth finds every slot in use.
    for (const char* s : {"T1", "T2", "T3", "T4", "T5"}) db.Closes(s, start, std::vector<float>(10, 5));
    Bind("AAA");
    ASSERT_EQ(
        Compile("c is [Close]. u5 is TickerUDF(\"T5\", c). u4 is TickerUDF(\"T4\", u5) + 1."
                "u3 is TickerUDF(\"T3\", u4) + 1. u2 is TickerUDF(\"T2\", u3) + 1. u1 is TickerUDF(\"T1\", u2) + 1."
                "ok if u1 = u1. four is TickerUDF(\"T4\", c)."),
        1);
    EXPECT_EQ(Udf("u1", static_cast<short>(start + 5)), 4.0f);  // the fifth's 0, then + 1 four times
    EXPECT_EQ(Rule("ok", static_cast<short>(start + 5)), 0);
    EXPECT_EQ(Udf("four", static_cast<short>(start + 5)), 5.0f);  // one level: found
}

// Counts the indicator reads the rules make through the library's own source.
class CountingSource : public ll::RuleFieldSource {
public:
    explicit CountingSource(ll::RuleFieldSource& inner) : inner_(inner) {}
    std::vector<ll::RuleField> IndicatorFields() override { return inner_.IndicatorFields(); }
    std::vector<ll::RuleField> FundamentalFields() override { return inner_.FundamentalFields(); }
    IndicatorLibrary* NewLibrary() override { return inner_.NewLibrary(); }
    void DeleteLibrary(IndicatorLibrary* l) override { inner_.DeleteLibrary(l); }
    void SetTicker(IndicatorLibrary* l, Ticker* t) override { inner_.SetTicker(l, t); }
    Ticker* GetTicker(IndicatorLibrary* l) override { return inner_.GetTicker(l); }
    int IsSelectable(IndicatorLibrary* l, int id) override { return inner_.IsSelectable(l, id); }
    float IndicatorValue(IndicatorLibrary* l, int id, short day, int index) override {
        ++reads;
        return inner_.IndicatorValue(l, id, day, index);
    }
    bool FundamentalValue(const char* t, int f, double& v) override { return inner_.FundamentalValue(t, f, v); }
    int FundamentalRank(const char* t) override { return inner_.FundamentalRank(t); }
    void DropFundamentals() override { inner_.DropFundamentals(); }
    int reads = 0;

private:
    ll::RuleFieldSource& inner_;
};

TEST_F(RuleRunTime, TheResultCaches) {
    CountingSource counting(ll::rules::LibraryFields());
    ll::SetRuleFieldSource(&counting);
    Bind("AAA");
    ASSERT_EQ(Compile("a is HiVal([Close], 20). b is HiVal([Close], 20)."), 1);
    const short day = static_cast<short>(start + 100);
    // Two equal calls for the same ticker and rule date read the indicator once.
    EXPECT_EQ(Udf("a", day), Ref("AAA").High(day, 20));
    EXPECT_EQ(counting.reads, 20);
    EXPECT_EQ(Udf("b", day), Ref("AAA").High(day, 20));
    EXPECT_EQ(counting.reads, 20);

    // A nested call of the same function keeps its own key and result.
    ASSERT_EQ(Compile("v is [Close]. u is SimpleAvg(v, 10). w is SimpleAvg(u, 5). r if u > w."), 1);
    EXPECT_EQ(Rule("r", day), 1);  // rising closes: the 10-day average is above its 5-day average
    EXPECT_GT(Udf("u", day), Udf("w", day));

    // A hit sets the flag the evaluation set: the clamped window is false twice.
    ASSERT_EQ(Compile("p if HiVal([Close], 10) > 0. q if HiVal([Close], 10) > 0."), 1);
    EXPECT_EQ(Rule("p", static_cast<short>(start + 3)), 0);
    EXPECT_EQ(Rule("q", static_cast<short>(start + 3)), 0);

    // The key holds the library: the same call daily and weekly differs.
    ASSERT_EQ(Compile("h is HiVal([Close], 3)."), 1);
    const float daily = Udf("h", day);
    Bind("AAA", true);
    EXPECT_EQ(Udf("h", day), Ref("AAA", true).High(day, 3));
    EXPECT_NE(Udf("h", day), daily);
    RTTSetTicker(nullptr);
    ll::SetRuleFieldSource(nullptr);
}

}  // namespace
}  // namespace lltest

namespace lltest {
namespace {

// Fundamentals written by the fundamentals writer, read as fields and as the
// rating of a stock with a recent close.
TEST_F(RuleRunTime, FundamentalFieldsAndTheRating) {
    const short today = GetDosDate();
    db.Closes("FUND", static_cast<short>(today - 1), {20, 20});
    FundamentalsSettings settings;
    settings.strategyName = "GROWTH";
    settings.fields = {{7, "Field 7"}, {8, "Field 8"}};
    ASSERT_TRUE(WriteFundamentalsSettings(settings));
    auto value = [&](int field, double v, int rank) {
        FundDesc d{};
        std::strncpy(d.tick, "FUND", 8);
        d.service = 'M';
        d.fieldnum = static_cast<int16_t>(field);
        d.bdte = today;
        d.value = v;
        d.rank = static_cast<int16_t>(rank);
        return d;
    };
    ASSERT_TRUE(WriteFundValues({value(7, 2.5, 10), value(998, 734.9, 0)}));
    ASSERT_EQ(Compile("e is [Field 7]. p is [Field 8]. k is FundRank()."), 1);
    Bind("FUND");
    EXPECT_EQ(Udf("e", today), 2.5f);
    EXPECT_EQ(Udf("p", today), -99999.0f);  // no value
    EXPECT_EQ(Udf("k", today), 734.0f);
    Bind("AAA");  // no recent close: no rating, which reads 0
    EXPECT_EQ(Udf("k", today), 0.0f);
}

}  // namespace
}  // namespace lltest
