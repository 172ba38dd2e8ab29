// The built-in registrations, one row each in registry order (which is the
// order of the preference files' records and of the default display), and
// the class id lookup over them.
#include "indicators/internal/registry.h"

#include "indicators/averages.h"
#include "indicators/bands.h"
#include "indicators/breadth.h"
#include "indicators/channels.h"
#include "indicators/cumulative.h"
#include "indicators/directional.h"
#include "indicators/expert.h"
#include "indicators/extremes.h"
#include "indicators/library.h"
#include "indicators/momentum.h"
#include "indicators/moneyflow.h"
#include "indicators/oscillators.h"
#include "indicators/patterns.h"
#include "indicators/relstrength.h"
#include "indicators/trendscore.h"
#include "indicators/volume.h"
#include "market/classtype.h"

#include <array>

namespace ll {

namespace {
// Maps between class ids, registry indexes, names and default selections, with built-in and custom
// indicators in one index space. Indexes below kBuiltIns are rows of the constant table; later
// ones are positions in CustomIndicators() shifted by kBuiltIns. A class id becomes an index
// through a table inverted at compile time or, for custom ids, through a linear search. The other
// lookups start from that index, so moving a row changes what an index means while the class id
// stays put.
constexpr int kC = ATTR_CLOSE, kHL = ATTR_HIGHLOW, kV = ATTR_VOLUME, kOI = ATTR_OPENINT, kB = ATTR_BREADTH;
constexpr int kOHLC = ATTR_OPEN | ATTR_HIGHLOW | ATTR_CLOSE;
constexpr int kER = ATTR_STOCKER | ATTR_MARKETER;
}  // namespace

// name, class id, build, default selection, selectable mask, offered in real time
constexpr IndicatorRegistration kRegistrations[kBuiltIns] = {
    {"Volatility", 54, VolatilityIndicator::build, 1, kC, false},
    {"SplitVol", 53, SplitVolIndicator::build, 1, kV, true},
    {"AcmDis", 52, AccDisIndicator::build, 1, kV, true},
    {"Vol Osc", 51, VolOscIndicator::build, 1, kV, true},
    {"ZigZag", 49, ZigZagIndicator::build, 1, ATTR_OPEN | kHL | kC, false},
    {"TCI", 48, TCIIndicator::build, 1, ATTR_OPEN | kHL | kC, true},
    {"SumInd", 47, SumIndIndicator::build, 1, kB, true},
    {"OpenInt", 46, OpenIntIndicator::build, 1, kOI, true},
    {"VP Trend", 45, VPTrendIndicator::build, 1, kV, true},
    {"SVMA", 44, SVMAIndicator::build, 1, kV, true},
    {"Trend Score", 41, TrendScoreIndicator::build, 1, kV, false},
    {"PtFig", 38, PointAndFigureIndicator::build, 1, kHL, false},
    {"Upper BB", 34, BBandUpperIndicator::build, 1, kC, true},
    {"Lower BB", 35, BBandLowerIndicator::build, 1, kC, true},
    {"Upper MA", 36, MaPctBandUpperIndicator::build, 0, kC, true},
    {"Lower MA", 37, MaPctBandLowerIndicator::build, 0, kC, true},
    {"Upper ESA", 39, EsaPctBandUpperIndicator::build, 1, kC, true},
    {"Lower ESA", 40, EsaPctBandLowerIndicator::build, 1, kC, true},
    {"Upper TOV", 42, TOVBandUpperIndicator::build, 1, kHL, true},
    {"Lower TOV", 43, TOVBandLowerIndicator::build, 1, kHL, true},
    {"RS Tkr", 32, RSTkrIndicator::build, 1, kC, false},
    {"RS Indx", 33, RSIndxIndicator::build, 1, kC, false},
    {"RSI TOV", 25, RSITOVIndicator::build, 1, kC, true},
    {"RSI Wilder", 50, RSIWilderIndicator::build, 1, kC, true},
    {"TRIN", 28, TrinIndicator::build, 1, kB, true},
    {"Volume", 31, VolIndicator::build, 1, kV, true},
    {"VA Pct", 30, VaPctIndicator::build, 1, kV, true},
    {"Up/Down Osc.", 29, UdOscIndicator::build, 1, kB, true},
    {"Stochastic", 27, StochIndicator::build, 1, kHL, true},
    {"SK-SD", 26, SKSDIndicator::build, 1, kHL, true},
    {"P-Vol", 23, PVolIndicator::build, 1, kV, true},
    {"N-Vol", 24, NVolIndicator::build, 1, kV, true},
    {"Phase", 22, PhaseIndicator::build, 1, kOHLC | kV, true},
    {"OBV", 20, ObvIndicator::build, 1, kV, true},
    {"OBV Pct", 21, ObvPctIndicator::build, 1, kV, true},
    {"HI/LO", 19, HiLoIndicator::build, 1, kB, true},
    {"MnyFlow", 16, MnyFlowIndicator::build, 1, kV, true},
    {"MF RSI", 17, MfRsiIndicator::build, 1, kV, true},
    {"MF OSC", 18, MfOscIndicator::build, 1, kV, true},
    {"MACD", 14, MacdIndicator::build, 1, kC, true},
    {"MACD Osc", 15, MacdOscIndicator::build, 1, kC, true},
    {"ST MA", 11, SmaIndicator::build, 1, kC, true},
    {"IT MA", 12, MmaIndicator::build, 1, kC, true},
    {"LT MA", 13, LmaIndicator::build, 1, kC, true},
    {"High", 9, HiHiIndicator::build, 1, kHL, true},
    {"Low", 10, LoLoIndicator::build, 1, kHL, true},
    {"ST ESA", 1, SesaIndicator::build, 1, kC, true},
    {"IT ESA", 2, MesaIndicator::build, 1, kC, true},
    {"LT ESA", 3, LesaIndicator::build, 1, kC, true},
    {"ADX/R", 7, AdxrIndicator::build, 1, kHL, true},
    {"DirMov", 8, DirMovIndicator::build, 1, kHL, true},
    {"AD Osc", 6, AdOscIndicator::build, 1, kB, true},
    {"AD Line", 5, AdLineIndicator::build, 1, kB, true},
    {"AD Ind", 4, AdIndIndicator::build, 1, kB, true},
    {"RSMD Tkr", 55, RSMATkrIndicator::build, 1, kC, false},
    {"RSMD Indx", 56, RSMAIndxIndicator::build, 1, kC, false},
    {"Velocity", 58, VelocityIndicator::build, 1, kC, true},
    {"CCI", 57, CCIIndicator::build, 1, ATTR_OPEN | kHL | kC, true},
    {"ADX Rate", 59, AdxRateIndicator::build, 1, kHL, true},
    {"ER UP/DOWN", 60, ExpertRatingIndicator::build, 0, kER, false},
    {"Close", 61, PriceIndicator::build, 1, kC, false},
};

namespace {

// Registry index by class id 0..kBuiltIns.
constexpr std::array<short, kBuiltIns + 1> IndexByClass() {
    std::array<short, kBuiltIns + 1> index{};
    // The fill is needed because a value-initialised 0 is a real index, that of the Volatility
    // row; an id without a row would otherwise resolve to it.
    for (short& i : index) i = static_cast<short>(kNoIndicator);
    // Volatility has id 54 in row 0, so index[54] becomes 0; SplitVol, id 53 in row 1, gives
    // index[53] = 1. The rows use each id from 1 to 61 once, which leaves slot 0 at kNoIndicator.
    // If two rows shared an id, the later one would win silently, while an id above kBuiltIns
    // would fall outside the array and fail constant evaluation, stopping the build.
    for (int i = 0; i < kBuiltIns; ++i) index[kRegistrations[i].classId] = static_cast<short>(i);
    return index;
}

int BuiltInIndex(int classId) {
    // Being constexpr, the inversion is done while compiling, so a lookup costs one range check
    // and one array read.
    static constexpr std::array<short, kBuiltIns + 1> kIndex = IndexByClass();
    return classId >= 0 && classId <= kBuiltIns ? kIndex[classId] : kNoIndicator;
}

}  // namespace

int RegistryIndexOf(int classId) {
    // An id below kFirstCustomId is settled by the built-in table alone, even when no row has it;
    // the custom list is not searched as a fallback.
    if (classId < kFirstCustomId) return BuiltInIndex(classId);
    const std::vector<CustIndDesc>& custom = CustomIndicators();
    // If two custom entries share an id, the first one answers. The entry at position 2 gives
    // kBuiltIns + 2, so a result holds only while the list keeps its order.
    for (size_t k = 0; k < custom.size(); ++k)
        if (custom[k].id == classId) return kBuiltIns + static_cast<int>(k);
    return kNoIndicator;
}

int RegistryClass(int index) {
    // The range check has to come first, because index - kBuiltIns is then used on the custom
    // vector without another check. The 0 returned here is an id that no built-in row has.
    if (index < 0 || index >= RegistrySize()) return 0;
    return index < kBuiltIns ? kRegistrations[index].classId : CustomIndicators()[index - kBuiltIns].id;
}

const char* RegistryName(int index) {
    // Gives an empty string, not null, so the result can be printed or compared without a test.
    if (index < 0 || index >= RegistrySize()) return "";
    return index < kBuiltIns ? kRegistrations[index].name : CustomIndicators()[index - kBuiltIns].name;
}

int RegistryDefaultSelection(int index) {
    if (index < 0) return 0;
    // Custom indicators have no selection of their own here: an index from kBuiltIns up gives 1
    // without reading the list.
    return index < kBuiltIns ? kRegistrations[index].defaultSelection : 1;
}

}  // namespace ll
