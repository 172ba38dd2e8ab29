// "PtFig" and "ZigZag" over small ticker files: the box ranges and their
// labels, aligning and counting boxes, columns and their reversals, the
// triple-top and triple-bottom breakouts; the zigzag's turning points and
// the line between them.
#include "indicators/patterns.h"
#include "tests/indicators/indicatorhome.h"
#include "tests/indicators/valuecases.h"

#include <string>

namespace lltest {
namespace {

class PatternTest : public IndicatorHome {
protected:
    const short first = Bday(12, 7, 2010);  // a Monday with no holiday near

    void Bind(const std::vector<Bar>& bars) {
        db.Bars("P", ctStock, first, bars);
        ticker = Open("P");
        library.SetTicker(ticker.get());
    }
    PointAndFigureIndicator* PtFig() { return dynamic_cast<PointAndFigureIndicator*>(library.GetIndicator(38)); }
    short Day(int i) const { return static_cast<short>(first + i); }

    TickerPtr ticker;
    IndicatorLibrary library;
};

std::vector<Bar> Closes(const std::vector<float>& closes) {
    std::vector<Bar> bars;
    for (float c : closes) bars.push_back(Flat(c));
    return bars;
}

TEST_F(PatternTest, TheBoxRangesAndTheirLabelsFollowTheBoxSizes) {
    Bind(Closes({50}));
    PointAndFigureIndicator* pf = PtFig();
    ASSERT_NE(pf, nullptr);
    Constant k[kMaxConstants];
    pf->GetConstant(k);
    const char* labels[] = {"Box Sz $0/$5 (1/8 pt)",     "Box Sz $5/$20 (1/8 pt)",     "Box Sz $20/$100 (1/8 pt)",
                            "Box Sz $100/$500 (1/8 pt)", "Box Sz $500/$2004 (1/8 pt)", "Box Sz $2004/$5012 (1/8 pt)",
                            "Box Sz $5012/up (1/8 pt)"};
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(k[i].label, labels[i]) << i;
    EXPECT_STREQ(k[7].label, "Reversal");
    EXPECT_EQ(k[8].value, 24);
    const struct {
        double price;
        int up;
        double box;
    } sizes[] = {{4, 1, 0.25}, {5, 0, 0.25},  {5, 1, 0.5},   {20, 1, 1.0},  {20, 0, 0.5},
                 {300, 1, 4},  {2004, 1, 32}, {2004, 0, 16}, {5012, 0, 32}, {6000, 1, 64}};
    for (const auto& s : sizes) EXPECT_EQ(pf->BoxSize(s.price, s.up), s.box) << s.price << " " << s.up;
    EXPECT_EQ(pf->BoxAlign(20.30, 1), 20.0);
    EXPECT_EQ(pf->BoxAlign(19.80, 0), 19.5);
    EXPECT_EQ(pf->CountBoxes(21, 20), 2u);
    EXPECT_EQ(pf->CountBoxes(37.5, 37.5), 1u);

    // The three-reference form stores box sizes alone; the array form moves the limits.
    Constant a = k[0], b = k[1], c = k[2];
    a.value = 4;
    pf->SetConstant(a, b, c);
    EXPECT_EQ(pf->BoxSize(4, 1), 0.5);
    EXPECT_EQ(pf->BoxSize(5, 1), 0.5);  // 5 is still the first limit
    pf->GetConstant(k);
    EXPECT_STREQ(k[0].label, "Box Sz $0/$5 (1/8 pt)");
    k[0].value = 3;
    pf->SetConstant(k);
    pf->GetConstant(k);
    EXPECT_STREQ(k[0].label, "Box Sz $0/$5.25 (1/8 pt)");      // 40 eighths is no whole number of 3
    EXPECT_STREQ(k[1].label, "Box Sz $5.25/$20.25 (1/8 pt)");  // and 118 of 4
}

TEST_F(PatternTest, ColumnsTurnAfterTheReversalAndAlignLowsUpAndHighsDown) {
    // High 20.30 aligns to 20; low 19.80 to 19.50 and up one box to 20.
    Bind({{20, 20.3f, 19.8f, 20, 100},
          {21, 21.2f, 20.6f, 21, 100},
          {20, 20.5f, 19.2f, 20, 100},
          {19, 20, 18.9f, 19, 100}});
    PointAndFigureIndicator* pf = PtFig();
    pf->SetDate(Day(0), Day(0));
    ASSERT_EQ(pf->GetColumnCount(), 1);
    EXPECT_EQ(pf->GetFirstColumn()->top, 20.0);
    EXPECT_EQ(pf->GetFirstColumn()->bottom, 20.0);
    EXPECT_EQ(pf->GetFirstColumn()->kind, 0);
    pf->SetDate(Day(0), Day(2));  // an aligned low of 19.50 is not three boxes below 21
    ASSERT_EQ(pf->GetColumnCount(), 1);
    EXPECT_EQ(pf->GetLastColumn()->kind, 1);
    pf->SetDate(Day(0), Day(3));  // 19.00 is: one $1 box to 20, then two of $0.50
    ASSERT_EQ(pf->GetColumnCount(), 2);
    const PFColumn x = *pf->GetFirstColumn();
    EXPECT_EQ(x.kind, 1);
    EXPECT_EQ(x.top, 21.0);
    EXPECT_EQ(x.topDay, Day(1));
    const PFColumn* o = pf->GetNextColumn();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, 2);
    EXPECT_EQ(o->top, 20.0);
    EXPECT_EQ(o->bottom, 19.0);
    EXPECT_EQ(pf->GetNextColumn(), nullptr);
    EXPECT_EQ(pf->GetPrevColumn(), o);
    pf->Reset();
    EXPECT_EQ(pf->GetFirstColumn(), nullptr);
    EXPECT_EQ(pf->GetColumnCount(), 0);
}

TEST_F(PatternTest, ABreakoutPassesTwoLevelTopsByAtMostTheBoxesGiven) {
    const struct {
        std::vector<float> closes;
        unsigned boxes;
        int expected;
    } cases[] = {
        {{50, 55, 51, 55, 51, 56}, 1, 1},                                     // one box above two level tops
        {{50, 55, 51, 55, 51, 57}, 1, 0},                                     // two boxes above
        {{50, 55, 51, 55, 51, 57}, 2, 1},  {{50, 54, 51, 55, 51, 56}, 1, 0},  // tops that differ
        {{50, 55, 51, 56}, 1, 0},                                             // fewer than five columns
        {{60, 55, 59, 55, 59, 54}, 1, -1},                                    // one box below two level bottoms
        {{60, 55, 59, 56, 59, 54}, 1, 0},
    };
    for (const auto& c : cases) {
        IndicatorLibrary fresh;
        db.Bars("B", ctStock, first, Closes(c.closes));
        TickerPtr t = Open("B");
        fresh.SetTicker(t.get());
        const short last = static_cast<short>(first + c.closes.size() - 1);
        EXPECT_EQ(PointAndFigureBreakout(fresh.GetIndicator(38), last, c.boxes), c.expected)
            << testing::PrintToString(c.closes) << " boxes " << c.boxes;
    }
    Bind(Closes({50, 55, 51, 55, 51, 56}));
    EXPECT_EQ(PointAndFigureBreakout(nullptr, Day(5), 1), 0);
    EXPECT_EQ(PointAndFigureBreakout(library.GetIndicator(49), Day(5), 1), 0);  // a ZigZag is no point and figure
    EXPECT_EQ(PointAndFigureBreakout(library.GetIndicator(38), Day(5), 1), 1);
}

TEST_F(PatternTest, ZigZagTurnsAtItsPercentageAndJoinsThePivotsByLines) {
    const struct {
        std::vector<float> closes;
        int day;
        float expected;
    } cases[] = {
        // After a low of 10, 11.40 keeps tracking it (the low moves on to 9)...
        {{12, 11, 10, 11.4f, 9}, 3, 9.75f},
        // ...and 11.60 starts a leg.
        {{12, 11, 10, 11.6f, 9}, 3, 11.6f},
        {{12, 11, 10, 11.6f, 9}, 2, 10},
        // After a high of 20, 19.10 keeps tracking it, 18.90 starts a leg.
        {{10, 20, 19.1f, 21}, 1, 10 + 11.0f / 3},
        {{10, 20, 18.9f, 21}, 1, 20},
        {{10, 20, 18.9f, 21}, 2, 18.9f},
        {{10, 20, 18.9f, 21}, -1, 0},  // before the first pivot
    };
    for (const auto& c : cases) {
        IndicatorLibrary fresh;
        db.Bars("Z", ctStock, first, Closes(c.closes));
        TickerPtr t = Open("Z");
        fresh.SetTicker(t.get());
        Indicator* zigzag = fresh.GetIndicator(49);
        const short last = static_cast<short>(first + c.closes.size() - 1);
        zigzag->SetDate(first, last);
        EXPECT_FLOAT_EQ(zigzag->GetUserValue1(Day(c.day)), c.expected)
            << testing::PrintToString(c.closes) << " day " << c.day;
    }
}

// A chart whose range runs past the data ends the line at the last close.
TEST_F(PatternTest, ZigZagsLastEntryKeepsTheLastDataClose) {
    Bind(Closes({10, 20, 18.9f, 21}));
    Indicator* zigzag = library.GetIndicator(49);
    zigzag->SetDate(Day(0), Day(8));
    EXPECT_FLOAT_EQ(zigzag->GetUserValue1(Day(8)), 21);
    EXPECT_FLOAT_EQ(zigzag->GetUserValue1(Day(6)), 21);
    // A date after the list's end builds the list for the 240 days up to it.
    zigzag->SetDate(Day(0), Day(2));
    EXPECT_FLOAT_EQ(zigzag->GetUserValue1(Day(3)), 21);
}

}  // namespace
}  // namespace lltest
