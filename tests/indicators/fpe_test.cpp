// The floating-point error box: a trapped division by zero inside a block
// computation names the indicator and ends the process with status 3; one
// outside any computation ends it as the signal would have.
#include "indicators/internal/fpguard.h"
#include "tests/indicators/indicatorhome.h"
#include "tests/indicators/probe.h"

#include <fenv.h>

#include <cmath>
#include <csignal>

namespace lltest {
namespace {

class Divider : public OneValInd {
public:
    explicit Divider(IndicatorLibrary* library) : OneValInd(library) {}
    const char* GetClassNameA() override { return "Divider"; }

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override {
        OneValInd::ComputeBlock(out, date, count, time, datesOut, timesOut);
        volatile float zero = 0;
        out[0].value = 1 / zero;
        return 1;
    }
};

class IndicatorFpeTest : public IndicatorHome {
protected:
    const short first = Bday(4, 1, 2010);
    void SetUp() override { db.Closes("ABC", first, std::vector<float>(20, 10)); }
};

TEST_F(IndicatorFpeTest, ATrappedDivisionInABlockShowsTheBoxAndEndsWithThree) {
    TickerPtr t = Open("ABC");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    Divider divider(&library);
    EXPECT_EQ(divider.GetUserValue1(first), INFINITY);  // untrapped: an infinity, no box
    divider.Reset();
    EXPECT_EXIT(
        {
            feenableexcept(FE_DIVBYZERO);
            divider.GetUserValue1(first);
        },
        testing::ExitedWithCode(3), "FP Error: Floating Point Error in Divider: Divide by Zero");
}

TEST_F(IndicatorFpeTest, ATrapOutsideABlockEndsTheProcessByTheSignal) {
    TickerPtr t = Open("ABC");
    IndicatorLibrary library;
    library.SetTicker(t.get());
    Probe probe(&library);
    EXPECT_EXIT(
        {
            probe.GetUserValue1(first);  // a guarded computation installs the handler
            feenableexcept(FE_DIVBYZERO);
            volatile float zero = 0;
            volatile float x = 1 / zero;
            (void)x;
        },
        testing::KilledBySignal(SIGFPE), "");
}

TEST(IndicatorFpeText, TheTextNamesTheKindAndKeepsToItsBuffer) {
    EXPECT_EQ(ll::FpErrorText("21d ST MA", FPE_FLTOVF), "Floating Point Error in 21d ST MA: Overflow");
    EXPECT_EQ(ll::FpErrorText("X", FPE_FLTINV), "Floating Point Error in X: Invalid");
    EXPECT_EQ(ll::FpErrorText("X", SI_USER), "Floating Point Error in X: Explicit");
    EXPECT_EQ(ll::FpErrorText("X", 999), "Floating Point Error in X");
    EXPECT_EQ(ll::FpErrorText(std::string(200, 'n').c_str(), FPE_FLTDIV).size(), 131u);
}

}  // namespace
}  // namespace lltest
