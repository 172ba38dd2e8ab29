// Displayed fields over a strategy written as the outside program writes it:
// one table of fields shows each price step, factor and limit on a close of
// 50 and a stored value of 4; the age and class of the ticker decide whether
// values load at all; the rating record gives the overall rank.
#include "tests/fundamentals/fundhome.h"

#include "fundamentals/displayedfields.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Compares what DisplayedFields computes with values worked out by hand. The object reads the
// strategy when it is constructed and the values in SetTicker, so a test writes its files first,
// then builds the object and selects a ticker. Results are read by walking the field list and
// through the getters for rank, date and name. One object is also moved from ticker to ticker, to
// show that values of the previous one do not remain.
class Displayed : public lltest::FundHome {
protected:
    // Keyed by field number, so the checks do not depend on the order of the list. The pointers
    // lead into d and must not be used after it is gone.
    std::map<int, const tagFieldStruct*> ByField(DisplayedFields& d) {
        std::map<int, const tagFieldStruct*> out;
        for (tagFieldStruct* f = d.GetFirstField(); f; f = d.GetNextField(f)) out[f->criteria.fieldnum] = f;
        return out;
    }
};

// A row is one field of a single strategy, so one SetTicker covers the whole table.
struct Case {
    int field;
    double stored;
    double shown;  // FLT_MAX: not available
    const char* what;
};

TEST_F(Displayed, PriceStepsFactorsAndLimitsOnAClose) {
    const Case cases[] = {
        {1, 4, 12.5, "denominator: close / value"},
        {2, 4, 0.08, "numerator: value / close"},
        {3, 4, 200, "multiply: close x value"},
        {4, 4, 12.5, "denominator and numerator: denominator"},
        {5, 1250, 4, "F5 100* after the denominator step"},
        {6, 4, 4, "F6 5: an operand without operator changes nothing"},
        {7, 4, 4, "F7 0/: no division by zero"},
        {8, 0, FLT_MAX, "a denominator of 0 is not available"},
        {9, 10, FLT_MAX, "lower 10 with 'G' rejects 10"},
        {10, 10, 10, "lower 10 with ' ' keeps 10"},
        {11, 20, FLT_MAX, "upper 20 with 'L' rejects 20"},
        {12, 20, 20, "upper 20 with ' ' keeps 20"},
        {13, 0, FLT_MAX, "no record"},
    };
    Stock("IBM", 50);
    FundamentalsSettings s = Strategy({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    // Field 4 is in both lists and the denominator wins: 50 / 4 = 12.5, not 4 / 50 = 0.08. Field 5
    // shows the order of steps: 50 / 1250 = 0.04, and then 100 * 0.04 = 4.
    s.denominators = "1;4;5;8";
    s.numerators = "2;4";
    s.multipliers = "3";
    s.factors = {{5, "100*"}, {6, "5"}, {7, "0/"}};
    ASSERT_TRUE(WriteFundamentalsSettings(s));
    // The pairs differ only in the sign. With 'G' or 'L' a value equal to the limit is rejected,
    // and with a blank it is kept.
    CritDesc lowG = Criterion(9, 'M'), low = Criterion(10, 'M'), highL = Criterion(11, 'M'), high = Criterion(12, 'M');
    lowG.LowerLimit = low.LowerLimit = 1;
    lowG.LowerValue = low.LowerValue = 10;
    lowG.lsign = 'G';
    highL.UpperLimit = high.UpperLimit = 1;
    highL.UpperValue = high.UpperValue = 20;
    highL.usign = 'L';
    ASSERT_TRUE(WriteCriteria({lowG, low, highL, high, Criterion(1, 'M', 'D')}));
    std::vector<FundDesc> values;
    // Rank and date are derived from the field number, so a mix-up between fields would show:
    // field 12 has rank 112 and a date 12 days back.
    for (const Case& c : cases)
        if (c.field != 13)
            values.push_back(Value("IBM", c.field, c.stored, 100 + c.field, static_cast<short>(db.Today() - c.field)));
    values.push_back(Value("IBM", 998, 734.9, 0));
    ASSERT_TRUE(WriteFundValues(values));

    DisplayedFields d;
    EXPECT_EQ(d.GetNumFields(), 13);
    EXPECT_STREQ(d.GetStratName(), "GROWTH");
    EXPECT_STREQ(d.GetStratDesc(), "Growth at a price");
    ASSERT_EQ(d.SetTicker("IBM", 0), 1);
    EXPECT_STREQ(d.GetTickerName(), "IBM");
    EXPECT_TRUE(d.IsAStock());
    EXPECT_EQ(d.GetRank(), 734);
    // Field 13 has no record, so the oldest date is that of field 12.
    EXPECT_EQ(d.GetDate(), db.Today() - 12) << "the earliest date of the loaded values";
    auto fields = ByField(d);
    for (const Case& c : cases) {
        ASSERT_TRUE(fields.count(c.field)) << c.what;
        const tagFieldStruct& f = *fields[c.field];
        if (c.shown == FLT_MAX) {
            EXPECT_EQ(f.value, FLT_MAX) << c.what;
            EXPECT_EQ(f.rank, -1) << c.what;
        } else {
            EXPECT_DOUBLE_EQ(f.value, c.shown) << c.what;
            EXPECT_EQ(f.rank, 100 + c.field) << c.what;
        }
    }
    // The two 'D's are different things: here the order taken from the criterion, in priceOp the
    // denominator step.
    EXPECT_EQ(fields[1]->criteria.order, 'D');
    EXPECT_EQ(fields[1]->priceOp, 'D');
    EXPECT_EQ(fields[4]->priceOp, 'D');
    EXPECT_EQ(fields[2]->priceOp, 'N');
    EXPECT_EQ(fields[6]->op, ' ');
    EXPECT_EQ(fields[6]->operand, 5);
    EXPECT_STREQ(fields[3]->name, "Field 3");
}

TEST_F(Displayed, OnlyStocksWithRecentDataGetValues) {
    ASSERT_TRUE(WriteFundamentalsSettings(Strategy({1})));
    // WEEK and OLD differ only in the last argument, and the limit lies between 7 and 8. ONE has a
    // bar of today but only that one, and is refused as well.
    Stock("WEEK", 50, true, 7);
    Stock("OLD", 50, true, 8);
    db.Bars("ONE", ctStock, db.Today(), {lltest::Flat(50)});
    db.Bars("SPX", ctIndex, static_cast<short>(db.Today() - 1), {lltest::Flat(50), lltest::Flat(50)});
    ASSERT_TRUE(WriteFundValues({Value("WEEK", 1, 4), Value("OLD", 1, 4), Value("ONE", 1, 4), Value("SPX", 1, 4)}));
    DisplayedFields d;
    // WEEK is loaded first on purpose, so the loop also proves that a refused ticker clears the
    // value, rank and date left by the one before.
    EXPECT_EQ(d.SetTicker("WEEK", 0), 1);
    EXPECT_EQ(d.GetFirstField()->value, 4);
    for (const char* symbol : {"OLD", "ONE", "SPX", "NOSUCH"}) {
        EXPECT_EQ(d.SetTicker(symbol, 0), 0) << symbol;
        EXPECT_EQ(d.GetFirstField()->value, FLT_MAX) << symbol;
        EXPECT_EQ(d.GetRank(), -1) << symbol;
        EXPECT_EQ(d.GetDate(), kNoDate) << symbol;
    }
    EXPECT_FALSE(d.IsAStock()) << "the index is no stock";
    EXPECT_STREQ(d.GetTickerName(), "") << "a ticker that does not open leaves no name";
}

TEST_F(Displayed, TheRatingRecordGivesTheOverallRankTruncated) {
    ASSERT_TRUE(WriteFundamentalsSettings(Strategy({1})));
    Stock("AAA", 10);
    Stock("BBB", 10);
    // The overall rank comes from the value and not from the rank beside it: BBB has rank 0 there
    // and still gives 734. The fraction is cut off, not rounded, and -1 stays -1.
    ASSERT_TRUE(WriteFundValues({Value("AAA", 998, -1.0, -1), Value("BBB", 998, 734.9, 0)}));
    DisplayedFields d;
    ASSERT_EQ(d.SetTicker("AAA", 0), 1);
    EXPECT_EQ(d.GetRank(), -1);
    ASSERT_EQ(d.SetTicker("BBB", 0), 1);
    EXPECT_EQ(d.GetRank(), 734);
}

TEST_F(Displayed, WithoutSelectedFieldsNothingIsRead) {
    Stock("IBM", 10);
    DisplayedFields d;  // no settings file at all
    EXPECT_EQ(d.GetNumFields(), 0);
    EXPECT_EQ(d.GetFirstField(), nullptr);
    // With no fields to fill, the call gives 0 and keeps only the name. IBM is a stock, yet
    // IsAStock stays false.
    EXPECT_EQ(d.SetTicker("IBM", 0), 0);
    EXPECT_STREQ(d.GetTickerName(), "IBM");
    EXPECT_FALSE(d.IsAStock());
}

}  // namespace
