// The demo's fundamental fields, criteria and strategy. Values are drawn per
// stock around what its plan says of it (a large company, a penny stock,
// its volatility), then a few are left out or set to 0.
#include "tools/mkdemo/fundplan.h"

#include "fundamentals/computerank.h"
#include "tools/mkdemo/random.h"

#include <cstring>
#include <string>

namespace {

constexpr uint64_t kFundamentalsStream = 20;

struct FieldSpec {
    int number;
    const char* name;
};

// The selected fields in their order on screen.
const FieldSpec kFields[] = {
    {1, "P/E Ratio"},
    {2, "Price to Book"},
    {3, "Dividend Yield %"},
    {4, "Market Cap ($M)"},
    {5, "EPS Growth 5 Yr %"},
    {6, "Revenue Growth 1 Yr %"},
    {7, "Return on Equity %"},
    {8, "Return on Assets %"},
    {9, "Debt to Equity"},
    {10, "Current Ratio"},
    {11, "Gross Margin %"},
    {12, "Net Margin %"},
    {13, "Beta"},
    {14, "Insider Ownership %"},
    {15, "Institutions %"},
    {16, "Revenue ($)"},
    {17, "Cash Flow per Share"},
    {18, "Shares Out (M)"},
    {19, "Employees"},
    {20, "Analyst Rating"},
};

CritDesc Criterion(int field, char source, char order, double weight) {
    return RankedCriterion(field, 'M', source, order, weight);
}

// Every universe ranks two fields; the yield counts for nothing in the rating.
std::vector<CritDesc> DemoCriteria() {
    CritDesc pe = Criterion(1, 'M', ' ', 2);  // a low P/E ranks high, losses are out
    pe.LowerLimit = 1, pe.LowerValue = 0, pe.lsign = 'G';
    pe.UpperLimit = 1, pe.UpperValue = 80, pe.usign = 'L';
    CritDesc debt = Criterion(9, 'S', ' ', 1);
    debt.UpperLimit = 1, debt.UpperValue = 5, debt.usign = ' ';
    CritDesc book = Criterion(2, 'G', ' ', 1);
    book.LowerLimit = 1, book.LowerValue = 0, book.lsign = 'G';
    return {pe,
            Criterion(7, 'M', 'D', 2),
            Criterion(16, 'M', 'D', 1),
            Criterion(5, 'L', 'D', 1),
            Criterion(3, 'L', 'D', 0),
            Criterion(12, 'S', 'D', 1),
            debt,
            Criterion(11, 'G', 'D', 1),
            book};
}

FundamentalsSettings DemoSettings() {
    FundamentalsSettings s;
    s.strategyName = kStrategyName;
    s.strategyDescription = "Value and quality";
    for (const FieldSpec& f : kFields) s.fields.emplace_back(f.number, f.name);
    s.denominators = "1;2";     // earnings and book value per share: price over them
    s.numerators = "3";         // dividend per share over the price
    s.multipliers = "4";        // shares (millions) times the price
    s.factors = {{3, "100*"}};  // the yield in percent
    s.list = kSectorListName;
    s.urc = {{"SetUrc", "0"}, {"UrcCode", "FR"}, {"GenerateFrom", "0"}, {"Overwrite", "0"}, {"FieldNum", "0"}};
    s.preferences = {{"LogNA", "0"},           {"IgnoreNA", "1"},         {"LogInactive", "0"},
                     {"LogNoData", "0"},       {"CreateReportList", "1"}, {"CreateReport", "1"},
                     {"ListTickerLimit", "25"}};
    return s;
}

// The stored value of each field for one stock.
std::vector<double> StockValues(DemoRandom& r, const StockPlan& s) {
    const double price = s.basePrice, size = s.largeCap ? 20 : s.board == kBoardNY ? 4 : 1;
    const double shares = size * r.Range(20, 400);  // millions
    const double eps = price / r.Range(6, 45) * (r.Chance(0.1) ? -1 : 1);
    const double revenue = shares * 1e6 * price * r.Range(0.3, 3) * (s.largeCap && r.Chance(0.5) ? 40 : 1);
    return {eps,
            price / r.Range(0.6, 8),
            r.Chance(0.35) ? 0 : price * r.Range(0.005, 0.05),
            shares,
            r.Chance(0.1) ? 0 : r.Range(-10, 35),
            r.Range(-15, 40),
            r.Range(-5, 40),
            r.Range(-3, 18),
            r.Range(0, 4) * r.Uniform() * 2,
            r.Range(0.5, 4),
            r.Range(10, 80),
            r.Range(-8, 25),
            s.beta,
            r.Chance(0.2) ? 0 : r.Range(0.5, 30),
            r.Range(5, 90),
            revenue,
            eps * r.Range(0.8, 2.5),
            shares,
            static_cast<double>(static_cast<int>(shares * r.Range(5, 60))),
            static_cast<double>(1 + r.Below(5))};
}

}  // namespace

FundamentalsPlan PlanFundamentals(uint64_t seed, const Universe& universe, const DemoDays& days) {
    FundamentalsPlan plan;
    plan.criteria = DemoCriteria();
    plan.settings = DemoSettings();
    DemoRandom r(StreamSeed(seed, kFundamentalsStream, 0));
    for (const StockPlan& stock : universe.stocks) {
        const std::vector<double> values = StockValues(r, stock);
        const short reported = static_cast<short>(days.Day(stock.info.lastIndex) - r.Below(60));
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (r.Chance(0.04)) continue;  // not supplied by the service
            FundDesc d{};
            std::strncpy(d.tick, stock.info.symbol.c_str(), sizeof d.tick - 1);
            d.service = plan.settings.fieldsType[0];
            d.fieldnum = static_cast<int16_t>(kFields[i].number);
            d.bdte = reported;
            d.value = values[i];
            d.rank = -1;
            plan.values.push_back(d);
        }
    }
    return plan;
}

bool WriteDemoFundamentals(const FundamentalsPlan& plan) {
    if (!WriteFundValues(plan.values) || !WriteCriteria(plan.criteria) || !WriteFundamentalsSettings(plan.settings))
        return false;
    ComputeRank rating(1);
    return rating.ProceedWithRank(nullptr) != 0;
}
