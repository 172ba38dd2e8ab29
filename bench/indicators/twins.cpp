// The twins, one pair per indicator the reference libraries know, with the
// adjustments that make the two compute the same thing: the bands' sample
// deviation, the volatility's log returns and annualisation, the difference
// of the directional indicators, the slope of the ADX.
#include "bench/indicators/twins.h"

#include <cmath>
#include <cstring>
#include <limits>

#ifdef LL_ANCHORS
#include "indicators.h"
#include "ta_func.h"
#endif

namespace indicatorbench {

#ifdef LL_ANCHORS
namespace {

// Runs two reference libraries, TA-Lib and Tulip Indicators, over the benchmark's bars so that
// each indicator can be timed and compared. TwinOf looks a case name up in kTwins and hands back a
// pair of function pointers. A twin called through one sizes its line with Line, which fills the
// lead-in with NaN and returns the address where the library then writes its packed outputs.
// Outputs nobody compares go to the Scratch buffers, which are static and shared between twins, so
// two twins must not run at the same time. Without LL_ANCHORS only a TwinOf that finds nothing is
// built.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sizes the line and clears the part before the first output.
double* Line(std::vector<double>& line, size_t n, int start) {
    // A reused line keeps its old values here. Only the lead-in is cleared below, and the library
    // call has to overwrite the rest.
    line.resize(n);
    // The minimum keeps the fill inside a series shorter than the lead-in: with 10 bars and a
    // start of 20, all 10 entries become NaN.
    std::fill_n(line.data(), std::min<size_t>(start, n), kNaN);
    // Both libraries write their first output at index 0 of the array they are given, so the
    // offset lines outputs up with bars. For a 21-bar average start is 20, and output 0, the mean
    // of bars 0 to 20, lands on bar 20.
    return line.data() + start;
}

// Scratch lines for the outputs a twin computes but the comparison does not use.
double* Scratch(int k, size_t n) {
    // The buffers live across calls, so repeated timings at the same size do not allocate. k must
    // be 0, 1 or 2, and two uses of the same k within one twin share memory.
    static std::vector<double> lines[3];
    lines[k].resize(n);
    return lines[k].data();
}

// Both libraries count bars in int. TA-Lib takes an inclusive last index, hence the N(h) - 1 in
// its calls, while Tulip takes the count itself.
int N(const BenchHome& h) { return static_cast<int>(h.close.size()); }

template <int P>
void TalibSma(const BenchHome& h, std::vector<double>& line) {
    // TA-Lib reports the first bar it filled and the number of outputs here. The twins that ignore
    // them rely on the matching Lookback function for the same start.
    int beg, nb;
    TA_SMA(0, N(h) - 1, h.close.data(), P, &beg, &nb, Line(line, N(h), TA_SMA_Lookback(P)));
}
template <int P>
void TulindSma(const BenchHome& h, std::vector<double>& line) {
    // P is a template argument and so a constant, which is what lets an int initialise a double
    // inside braces without a narrowing error.
    const double options[] = {P};
    const double* in[] = {h.close.data()};
    double* out[] = {Line(line, N(h), ti_sma_start(options))};
    ti_sma(N(h), in, options, out);
}

// The exponential average of the closes, or of another series of the bars.
using Series = std::vector<double> BenchHome::*;

// The series is a template argument rather than a parameter, so every instantiation keeps the
// TwinFn signature and can stand in kTwins.
template <int P, Series kSeries = &BenchHome::close>
void TalibEma(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    TA_EMA(0, N(h) - 1, (h.*kSeries).data(), P, &beg, &nb, Line(line, N(h), TA_EMA_Lookback(P)));
}
template <int P, Series kSeries = &BenchHome::close>
void TulindEma(const BenchHome& h, std::vector<double>& line) {
    // Tulip starts its average from the first value, TA-Lib from the mean of the first P, so the
    // early values differ and then converge.
    const double options[] = {P};
    const double* in[] = {(h.*kSeries).data()};
    double* out[] = {Line(line, N(h), ti_ema_start(options))};
    ti_ema(N(h), in, options, out);
}

// Bollinger bands of period 20 and 2 sample deviations: the references take
// the population deviation.
const double kBandDeviations = 2 * std::sqrt(20.0 / 19.0);

template <bool kUpper>
void TalibBands(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    // The factor is about 2.052, that is 2 times sqrt(20 / 19). Multiplied by the population
    // deviation it gives 2 sample deviations. The lookback has to be asked with the same arguments
    // as the call.
    const int start = TA_BBANDS_Lookback(20, kBandDeviations, kBandDeviations, TA_MAType_SMA);
    double* mine = Line(line, N(h), start);
    TA_BBANDS(0, N(h) - 1, h.close.data(), 20, kBandDeviations, kBandDeviations, TA_MAType_SMA, &beg, &nb,
              kUpper ? mine : Scratch(0, N(h)), Scratch(1, N(h)), kUpper ? Scratch(2, N(h)) : mine);
}
template <bool kUpper>
void TulindBands(const BenchHome& h, std::vector<double>& line) {
    const double options[] = {20, kBandDeviations};
    const double* in[] = {h.close.data()};
    double* mine = Line(line, N(h), ti_bbands_start(options));
    // Tulip orders the bands lower, middle, upper and TA-Lib upper, middle, lower, so the two
    // choices here mirror those in TalibBands.
    double* out[] = {kUpper ? Scratch(0, N(h)) : mine, Scratch(1, N(h)), kUpper ? mine : Scratch(2, N(h))};
    ti_bbands(N(h), in, options, out);
}

void TalibRsi(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    // 14 price changes need 15 closes, so the first value belongs to bar 14.
    TA_RSI(0, N(h) - 1, h.close.data(), 14, &beg, &nb, Line(line, N(h), TA_RSI_Lookback(14)));
}
void TulindRsi(const BenchHome& h, std::vector<double>& line) {
    const double options[] = {14};
    const double* in[] = {h.close.data()};
    double* out[] = {Line(line, N(h), ti_rsi_start(options))};
    ti_rsi(N(h), in, options, out);
}

// %K of 21 bars unsmoothed (the Stochastic), or smoothed over 10 (SK-SD's SK).
template <int kSlow>
void TalibStoch(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    if (kSlow == 1) {
        // The fast form with a 1-bar %D smooths nothing, so the first value comes at bar 20, as
        // soon as 21 bars are there.
        double* k = Line(line, N(h), TA_STOCHF_Lookback(21, 1, TA_MAType_SMA));
        TA_STOCHF(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), 21, 1, TA_MAType_SMA, &beg, &nb, k,
                  Scratch(0, N(h)));
    } else {
        // The start also waits for %D, although that output is discarded: 20 + 9 + 9 = bar 38 when
        // kSlow is 10.
        double* k = Line(line, N(h), TA_STOCH_Lookback(21, kSlow, TA_MAType_SMA, kSlow, TA_MAType_SMA));
        TA_STOCH(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), 21, kSlow, TA_MAType_SMA, kSlow,
                 TA_MAType_SMA, &beg, &nb, k, Scratch(0, N(h)));
    }
}
template <int kSlow>
void TulindStoch(const BenchHome& h, std::vector<double>& line) {
    // A kSlow of 1 makes both averages the identity, so Tulip needs no separate fast form.
    const double options[] = {21, kSlow, kSlow};
    const double* in[] = {h.high.data(), h.low.data(), h.close.data()};
    double* out[] = {Line(line, N(h), ti_stoch_start(options)), Scratch(0, N(h))};
    ti_stoch(N(h), in, options, out);
}

template <bool kHigh>
void TalibExtreme(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    if (kHigh)
        TA_MAX(0, N(h) - 1, h.high.data(), 21, &beg, &nb, Line(line, N(h), TA_MAX_Lookback(21)));
    else
        TA_MIN(0, N(h) - 1, h.low.data(), 21, &beg, &nb, Line(line, N(h), TA_MIN_Lookback(21)));
}
template <bool kHigh>
void TulindExtreme(const BenchHome& h, std::vector<double>& line) {
    const double options[] = {21};
    // The upper extreme is taken from the highs and the lower from the lows, not from the closes.
    const double* in[] = {kHigh ? h.high.data() : h.low.data()};
    double* out[] = {Line(line, N(h), kHigh ? ti_max_start(options) : ti_min_start(options))};
    if (kHigh)
        ti_max(N(h), in, options, out);
    else
        ti_min(N(h), in, options, out);
}

// The deviation of 21 log returns, taken here, as a sample deviation, per
// year of 252 bars, in percent.
const double kVolatilityScale = std::sqrt(21.0 / 20.0) * std::sqrt(252.0) * 100;

double* LogReturns(const BenchHome& h) {
    double* r = Scratch(1, N(h));
    for (int i = 1; i < N(h); ++i) r[i - 1] = std::log(h.close[i] / h.close[i - 1]);
    return r;
}
void Annualise(std::vector<double>& line, int from) {
    // The scale is about 1626.65, so a daily deviation of 0.01 becomes roughly 16.27 percent a
    // year. Starting at from leaves out the NaN lead-in.
    for (size_t i = from; i < line.size(); ++i) line[i] *= kVolatilityScale;
}
void TalibVolatility(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    const double* r = LogReturns(h);
    // The extra 1 undoes the shift of the returns: 21 returns need 22 closes, so the first value
    // belongs to bar 21, not 20.
    const int start = TA_STDDEV_Lookback(21, 1.0) + 1;
    // N - 2 is the last index of the N - 1 returns. The 1.0 multiplies the deviation and leaves it
    // unchanged.
    TA_STDDEV(0, N(h) - 2, r, 21, 1.0, &beg, &nb, Line(line, N(h), start));
    Annualise(line, start);
}
void TulindVolatility(const BenchHome& h, std::vector<double>& line) {
    const double options[] = {21};
    const double* in[] = {LogReturns(h)};
    const int start = ti_stddev_start(options) + 1;
    double* out[] = {Line(line, N(h), start)};
    // The count is that of the returns, one less than the bars.
    ti_stddev(N(h) - 1, in, options, out);
    Annualise(line, start);
}

// MACD (12, 25, 9): its line (k = 0) or its histogram (k = 2).
template <int kOutput>
void TalibMacd(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    double* mine = Line(line, N(h), TA_MACD_Lookback(12, 25, 9));
    // Both libraries order the outputs line, signal, histogram. All three first point at scratch,
    // then the wanted one is redirected to the caller's line.
    double* out[3] = {Scratch(0, N(h)), Scratch(1, N(h)), Scratch(2, N(h))};
    out[kOutput] = mine;
    TA_MACD(0, N(h) - 1, h.close.data(), 12, 25, 9, &beg, &nb, out[0], out[1], out[2]);
}
template <int kOutput>
void TulindMacd(const BenchHome& h, std::vector<double>& line) {
    const double options[] = {12, 25, 9};
    const double* in[] = {h.close.data()};
    double* out[3] = {Scratch(0, N(h)), Scratch(1, N(h)), Scratch(2, N(h))};
    // Tulip gives outputs from bar 24, once the 25-bar average is reached, while TA-Lib waits for
    // the signal too: 24 + 8 = bar 32.
    out[kOutput] = Line(line, N(h), ti_macd_start(options));
    ti_macd(N(h), in, options, out);
}

void TalibSlope(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    TA_LINEARREG_SLOPE(0, N(h) - 1, h.close.data(), 21, &beg, &nb, Line(line, N(h), TA_LINEARREG_SLOPE_Lookback(21)));
}
void TulindSlope(const BenchHome& h, std::vector<double>& line) {
    const double options[] = {21};
    const double* in[] = {h.close.data()};
    double* out[] = {Line(line, N(h), ti_linregslope_start(options))};
    ti_linregslope(N(h), in, options, out);
}

// The volume families' twins.
void TalibObv(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    TA_OBV(0, N(h) - 1, h.close.data(), h.volume.data(), &beg, &nb, Line(line, N(h), TA_OBV_Lookback()));
}
void TulindObv(const BenchHome& h, std::vector<double>& line) {
    const double* in[] = {h.close.data(), h.volume.data()};
    // This indicator has no parameters, so both Tulip calls take a null options pointer.
    double* out[] = {Line(line, N(h), ti_obv_start(nullptr))};
    ti_obv(N(h), in, nullptr, out);
}

void TalibAd(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    TA_AD(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), h.volume.data(), &beg, &nb,
          Line(line, N(h), TA_AD_Lookback()));
}
void TulindAd(const BenchHome& h, std::vector<double>& line) {
    const double* in[] = {h.high.data(), h.low.data(), h.close.data(), h.volume.data()};
    double* out[] = {Line(line, N(h), ti_ad_start(nullptr))};
    ti_ad(N(h), in, nullptr, out);
}

void TalibAdx(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    // The ADX smooths twice over 14 bars, so its first value comes at bar 27.
    TA_ADX(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), 14, &beg, &nb,
           Line(line, N(h), TA_ADX_Lookback(14)));
}
void TalibAdxr(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    // The ADXR averages the ADX with its value 13 bars earlier, which moves the first output from
    // bar 27 to bar 40.
    TA_ADXR(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), 14, &beg, &nb,
            Line(line, N(h), TA_ADXR_Lookback(14)));
}

// +DI less -DI of 14 bars.
void TalibDiDifference(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    const int start = TA_PLUS_DI_Lookback(14);
    double* mine = Line(line, N(h), start);
    double* minus = Scratch(0, N(h));
    TA_PLUS_DI(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), 14, &beg, &nb, mine);
    TA_MINUS_DI(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), 14, &beg, &nb, minus);
    // Both calls use the same range and period, so they start at the same bar and one count and
    // one start serve for both.
    for (int i = 0; i < nb; ++i) mine[i] -= minus[i];
}
void TulindDiDifference(const BenchHome& h, std::vector<double>& line) {
    const double options[] = {14};
    const double* in[] = {h.high.data(), h.low.data(), h.close.data()};
    const int start = ti_di_start(options);
    double* mine = Line(line, N(h), start);
    double* out[] = {mine, Scratch(0, N(h))};
    ti_di(N(h), in, options, out);
    // Tulip returns no output count, so the bound derives it as N(h) - start. A series no longer
    // than start runs no step.
    for (int i = 0; i + start < N(h); ++i) mine[i] -= out[1][i];
}

// The least-squares slope of the last 14 values of the 14-bar ADX. (The
// second reference's ADX turns NaN for good at the first bar whose
// directional indicators sum to 0, so the ADX family has one twin.)
void TalibAdxSlope(const BenchHome& h, std::vector<double>& line) {
    int beg, nb, beg2, nb2;
    double* adx = Scratch(1, N(h));
    // The ADX is written packed, without a lead-in: adx[0] belongs to bar beg.
    TA_ADX(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), 14, &beg, &nb, adx);
    // The slope runs over the nb packed values, so its start adds two lead-ins, 27 + 13 = bar 40.
    // With 100 bars there are 73 ADX values and 60 slopes, for bars 40 to 99. beg is known only
    // after the ADX call, so the order matters.
    TA_LINEARREG_SLOPE(0, nb - 1, adx, 14, &beg2, &nb2, Line(line, N(h), beg + TA_LINEARREG_SLOPE_Lookback(14)));
}

void TalibCci(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    TA_CCI(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), 90, &beg, &nb,
           Line(line, N(h), TA_CCI_Lookback(90)));
}
void TulindCci(const BenchHome& h, std::vector<double>& line) {
    const double options[] = {90};
    const double* in[] = {h.high.data(), h.low.data(), h.close.data()};
    double* out[] = {Line(line, N(h), ti_cci_start(options))};
    ti_cci(N(h), in, options, out);
}

void TalibMfi(const BenchHome& h, std::vector<double>& line) {
    int beg, nb;
    // Ten changes of the typical price need 11 bars, so the first value belongs to bar 10.
    TA_MFI(0, N(h) - 1, h.high.data(), h.low.data(), h.close.data(), h.volume.data(), 10, &beg, &nb,
           Line(line, N(h), TA_MFI_Lookback(10)));
}
void TulindMfi(const BenchHome& h, std::vector<double>& line) {
    const double options[] = {10};
    const double* in[] = {h.high.data(), h.low.data(), h.close.data(), h.volume.data()};
    double* out[] = {Line(line, N(h), ti_mfi_start(options))};
    ti_mfi(N(h), in, options, out);
}

struct Entry {
    const char* name;
    Twin twin;
};

// The names are the lookup keys and must match the benchmark cases to the letter. Periods are
// fixed by the template arguments or inside the twins, so changing a number in a name changes no
// computation. A null second entry means TA-Lib alone covers the case.
const Entry kTwins[] = {
    {"ST MA", {TalibSma<21>, TulindSma<21>}},
    {"IT MA", {TalibSma<50>, TulindSma<50>}},
    {"LT MA", {TalibSma<100>, TulindSma<100>}},
    {"ST ESA at 12", {TalibEma<12>, TulindEma<12>}},
    {"IT ESA at 30", {TalibEma<30>, TulindEma<30>}},
    {"LT ESA at 60", {TalibEma<60>, TulindEma<60>}},
    {"Upper BB", {TalibBands<true>, TulindBands<true>}},
    {"Lower BB", {TalibBands<false>, TulindBands<false>}},
    {"RSI Wilder", {TalibRsi, TulindRsi}},
    {"Stochastic", {TalibStoch<1>, TulindStoch<1>}},
    {"SK-SD", {TalibStoch<10>, TulindStoch<10>}},
    {"High", {TalibExtreme<true>, TulindExtreme<true>}},
    {"Low", {TalibExtreme<false>, TulindExtreme<false>}},
    {"Volatility", {TalibVolatility, TulindVolatility}},
    {"MACD", {TalibMacd<0>, TulindMacd<0>}},
    {"MACD Osc", {TalibMacd<2>, TulindMacd<2>}},
    {"Velocity", {TalibSlope, TulindSlope}},
    {"Volume ESA at 30", {TalibEma<30, &BenchHome::volume>, TulindEma<30, &BenchHome::volume>}},
    {"OpenInt ESA at 30", {TalibEma<30, &BenchHome::openInterest>, TulindEma<30, &BenchHome::openInterest>}},
    {"OBV", {TalibObv, TulindObv}},
    {"AcmDis", {TalibAd, TulindAd}},
    {"ADX", {TalibAdx, nullptr}},
    {"ADXR", {TalibAdxr, nullptr}},
    {"DirMov", {TalibDiDifference, TulindDiDifference}},
    {"ADX Rate", {TalibAdxSlope, nullptr}},
    {"CCI", {TalibCci, TulindCci}},
    {"MF RSI", {TalibMfi, TulindMfi}},
};

}  // namespace

Twin TwinOf(const char* name) {
    for (const Entry& e : kTwins)
        if (std::strcmp(e.name, name) == 0) return e.twin;
    // An unknown name yields two null pointers, so callers have to test a pointer before calling
    // through it.
    return {};
}
#else
Twin TwinOf(const char*) { return {}; }
#endif

}  // namespace indicatorbench
