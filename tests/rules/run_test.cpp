// Compiled rules run on the fixture ticker: operators, conversions, the mended
// calls of names of the other kind, recursion, and the interface's runs.
#include "rules/rtt.h"
#include "tests/rules/rulehome.h"

#include <cmath>
#include <memory>

namespace {

class RuleRun : public lltest::RuleHome {
protected:
    // Bind holds a fatal assertion; when it fails here in SetUp, the test body is skipped.
    void SetUp() override { Bind(); }
    static constexpr short kDay = kFirst + 5;  // open 15, high 17, low 14, close 16
};

TEST_F(RuleRun, ExpressionsGiveTheirValues) {
    // Subtraction groups from the left: 16 - 15 - 1 is 0, where grouping from the right would give
    // 2. NOT first rounds its number to an integer, half to even, so 0.5 becomes 0 and gives 1,
    // while 0.6 becomes 1 and gives 0. Division by zero gives 0.
    const struct {
        const char* text;
        float value;
    } udfs[] = {
        {"u is [Close] / 0.", 0},
        {"u is 7 % 3.", 1},
        {"u is -[Close] * 2.", -32},
        {"u is [Close] - [Open] - 1.", 0},
        {"u is [PE].", -99999},
        {"u is [EPS].", 2.5f},
        {"w is 0.5. u is NOT w.", 1},
        {"w is 0.6. u is NOT w.", 0},
        {"w is 1.5. u is NOT w.", 0},
        {"u is [Close] > 1.", 1},
        {"u is [Close] < 1.", 0},
        {"r if [Close] > 100. u is r.", 0},
        {"r if [Close] > 1. u is r.", 1},
        {"u is [Close] THEN [High].", 17},
        {"DEFINE c -3. u is c.", -3},
        // Names used before their kind was known read the callee's result converted.
        {"u is y. y if [Close] > 1.", 1},
        {"u is y. y if [Close] > 100.", 0},
        {"u is not y. y is 0.4.", 1},
    };
    for (const auto& c : udfs) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Compile(c.text), 1);
        EXPECT_EQ(Udf("u", kDay), c.value);
    }
    // AND and OR group from left to right with equal rank. In the second case (true or true) and
    // false is 0, where the usual precedence of AND would give 1. NOT binds tighter than a
    // comparison: not 16 is 0, and 0 > -1 holds.
    const struct {
        const char* text;
        int holds;
    } rules[] = {
        {"r if [Open] > 100 and [High] > 1 or [Low] > 1.", 1},  // (a and b) or c
        {"r if [Open] > 1 or [High] > 1 and [Low] > 100.", 0},  // (a or b) and c
        {"r if not [Close] > -1.", 1},                          // (not [Close]) > -1
        {"r if not ([Close] > -1).", 0},
        {"r if [Close] = 16 and [Open] <> 16 and [Low] <= 14 and [High] >= 17.", 1},
        {"r if x > 5. x is [Close].", 1},
        {"r if y. y is [Close].", 1},
        {"r if y. y is [Close] - 16.", 0},
        {"r if [Close] > 1 then [Close] > 100.", 0},
    };
    for (const auto& c : rules) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Compile(c.text), 1);
        EXPECT_EQ(Rule("r", kDay), c.holds);
    }
}

TEST_F(RuleRun, ThenAfterANumberKeepsRunning) {
    ASSERT_EQ(Compile("u is [Close]. w is u THEN [High]."), 1);
    // THEN drops the number u returned. Many runs in a row show that nothing dropped piles up from
    // one run to the next; the ASSERT stops at the first failure.
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(Udf("w", kDay), 17) << i;
}

TEST_F(RuleRun, WhatCannotRunGivesZero) {
    // Unbounded recursion stops at 256 nested calls.
    ASSERT_EQ(Compile("r if r."), 1);
    EXPECT_EQ(Rule("r", kDay), 0);
    ASSERT_EQ(Compile("u is 1 + u."), 1);
    // The outermost run and 256 nested calls each add 1.
    EXPECT_EQ(Udf("u", kDay), 257);  // the 257th call gives 0
    // Were later calls run anew once the limit is hit, each level would double the work. Instead
    // the deepest level gives 1 + 0 + 0, the one above it 1 + 1 + 0, and so on up to 257.
    ASSERT_EQ(Compile("u is 1 + u + u."), 1);
    EXPECT_EQ(Udf("u", kDay), 257);  // and so does every call after it

    // A failed statement leaves r without an epilogue and q calling it; rules
    // compiled before still run.
    ASSERT_EQ(Compile("ok if [Close] > 1. q if r. r if HiVal() > 1."), 0);
    EXPECT_EQ(Rule("ok", kDay), 1);
    EXPECT_EQ(Rule("q", kDay), 0);
    EXPECT_EQ(Rule("r", kDay), 0);
    // A name that is never defined fails the compile, yet the statements around it can still be
    // run.
    ASSERT_EQ(Compile("ok if [Close] > 1. q if missing."), 0);
    EXPECT_EQ(Rule("ok", kDay), 1);
    EXPECT_EQ(Rule("q", kDay), 0);

    // Without a bound ticker a field reads 0 and the rule is false.
    ASSERT_EQ(Compile("r if [Close] > -1. u is [Close] + 1. c if 1 > 0."), 1);
    RTTSetTicker(nullptr);
    // As a number, 0 > -1 would hold, so it is the unbound field read that makes the rule false. A
    // definition still returns its number, 0 + 1, and c reads no field and stays true.
    EXPECT_EQ(Rule("r", kDay), 0);
    EXPECT_EQ(Udf("u", kDay), 1);
    EXPECT_EQ(Rule("c", kDay), 1);
}

TEST_F(RuleRun, TheInterfaceRunsByKindAndWritesTheDateBack) {
    ASSERT_EQ(Compile("u is [Close]. r if [Close] > 1."), 1);
    short day = kDay;
    // Each entry point runs its own kind: a definition run as a rule gives 0, and so does a rule
    // run as a definition further down.
    EXPECT_EQ(RTTRunRule(const_cast<char*>("u"), &day), 0);
    EXPECT_EQ(day, kDay);
    EXPECT_EQ(RTTRunRule(nullptr, &day), 0);
    // Names match without regard to case.
    EXPECT_EQ(RTTRunRule(const_cast<char*>("R"), &day), 1);
    EXPECT_EQ(RTTRunUsrDef(const_cast<char*>("r"), kDay), 0);
    EXPECT_EQ(RTTGetFieldValueByName(const_cast<char*>("Close"), kDay), 16);
    EXPECT_EQ(RTTGetFieldValueByName(const_cast<char*>("[High]"), kDay), 17);
    // A long unknown name gives 0. The temporary string lives until the end of this statement, so
    // the pointer holds for the call.
    EXPECT_EQ(RTTGetFieldValueByName(const_cast<char*>(std::string(62, 'x').c_str()), kDay), 0);
}

TEST_F(RuleRun, ATickerBoundByNameIsTheLibrarysOwn) {
    ASSERT_EQ(Compile("r if [Close] = 16."), 1);
    RTTSetTickerByName(const_cast<char*>("FIX"), 0);
    ASSERT_NE(RTTGetActiveTicker(), nullptr);
    EXPECT_NE(RTTGetActiveTicker(), ticker.get());
    EXPECT_STREQ(RTTGetActiveTicker()->GetName(), "FIX");
    EXPECT_EQ(Rule("r", kDay), 1);
    // A name that cannot be opened unbinds the ticker bound before instead of leaving it active.
    RTTSetTickerByName(const_cast<char*>("NOSUCH"), 0);
    EXPECT_EQ(RTTGetActiveTicker(), nullptr);
    EXPECT_EQ(Rule("r", kDay), 0);
    RTTSetTicker(ticker.get());
    // A ticker passed by pointer is used as it is, not reopened.
    EXPECT_EQ(RTTGetActiveTicker(), ticker.get());
    RTTSetTicker(nullptr);
    EXPECT_EQ(RTTGetActiveTicker(), nullptr);
}

// The ticker opened by name, bound again as the active one, stays open and
// bound: another ticker opened afterwards takes none of its place.
TEST_F(RuleRun, TheTickerOpenedByNameBoundAgainStaysOpen) {
    {
        // The inner scope closes TWO before FIX is opened. Its closes of 500 make [Close] = 16
        // false if its prices are ever read in place of FIX's.
        std::unique_ptr<Ticker> two(GetTicker("TWO", TICKER_CREATE, static_cast<ClassType>(1)));
        ASSERT_TRUE(two);
        two->SetFirstData(kFirst);
        two->SetActiveStatus(1);
        for (int i = 0; i < kDays; ++i) two->GetPriceArray()[static_cast<short>(kFirst + i)].close = 500;
        two->SetLastData(kFirst + kDays - 1);
    }
    ASSERT_EQ(Compile("r if [Close] = 16."), 1);
    RTTSetTickerByName(const_cast<char*>("FIX"), 0);
    Ticker* own = RTTGetActiveTicker();
    ASSERT_NE(own, nullptr);
    // Binding the library's own pointer again must not release the ticker it points to.
    RTTSetTicker(own);
    std::unique_ptr<Ticker> other(GetTicker("TWO", TICKER_READ, static_cast<ClassType>(0)));
    ASSERT_TRUE(other);
    EXPECT_EQ(RTTGetActiveTicker(), own);
    EXPECT_STREQ(RTTGetActiveTicker()->GetName(), "FIX");
    EXPECT_EQ(Rule("r", kDay), 1);
    RTTSetTicker(nullptr);
}

TEST_F(RuleRun, CapturedCodeRunsAfterAnotherCompile) {
    ASSERT_EQ(Compile(""), 1);
    RTTForeignCode none{};
    // After an empty compile there is no code, so the capture fails and none needs no release.
    EXPECT_EQ(RTTCaptureCompile(&none), 0);

    ASSERT_EQ(Compile("u is [Close] * 2. r if [Close] > 15."), 1);
    // The caller zeroes the struct and fills in the names; the capture looks each one up and sets
    // its kind and offset.
    RTTForeignCode f{};
    f.entry[0].name = const_cast<char*>("u");
    f.entry[1].name = const_cast<char*>("r");
    ASSERT_EQ(RTTCaptureCompile(&f), 1);
    EXPECT_EQ(f.entry[0].isRule, 0);
    EXPECT_EQ(f.entry[1].isRule, 1);
    // The new u and r give the opposite results, so the 32 (16 * 2) and the 1 below can come only
    // from the captured code.
    ASSERT_EQ(Compile("u is 0. r if 0 > 1."), 1);

    IndicatorLibrary* library = fields.NewLibrary();
    // Captured code reads its fields through the library handed to each run, so that library needs
    // a ticker of its own.
    fields.SetTicker(library, ticker.get());
    EXPECT_EQ(RTTRunForeignUDF(&f, 0, library, kDay), 32);
    short day = kDay;
    EXPECT_EQ(RTTRunForeignRule(&f, 1, library, &day), 1);
    // Entry 2 was given no name, and running it gives 0.
    EXPECT_EQ(RTTRunForeignUDF(&f, 2, library, kDay), 0);
    EXPECT_EQ(Udf("u", kDay), 0);  // the library's own code is back

    RTTForeignCode unknown{};
    unknown.entry[0].name = const_cast<char*>("");
    unknown.entry[1].name = const_cast<char*>("nosuch");
    // Unknown names do not fail the capture. They get offset -1, and running them gives 0.
    ASSERT_EQ(RTTCaptureCompile(&unknown), 1);
    EXPECT_EQ(unknown.entry[0].offset, -1);
    EXPECT_EQ(unknown.entry[1].offset, -1);
    EXPECT_EQ(RTTRunForeignUDF(&unknown, 0, library, kDay), 0);
    EXPECT_EQ(RTTRunForeignRule(&unknown, 1, library, &day), 0);
    // Each successful capture is released once, and the library goes back to the field source that
    // made it.
    RTTReleaseForeign(&unknown);
    RTTReleaseForeign(&f);
    fields.DeleteLibrary(library);
}

}  // namespace
