// The demo's sectors, groups and futures roots. Names are generic industry
// and commodity words; codes are the demo's own.
#include "tools/mkdemo/tables.h"

namespace {

// Holds the fixed sectors, groups and futures roots as two constant arrays and hands them out as
// spans, so callers read the rows in place. Position carries meaning: kTechSector and
// kUtilitySector stand for rows 1 and 6, and the planner stores sector and root numbers that
// follow the row order. A row inserted before the end shifts the numbers behind it, and the two
// constants must move with their sectors. A group's place within its sector becomes the last digit
// of its stocks' user codes, so the second technology group gives TE02.
const SectorSpec kSectors[] = {
    {"SENER",
     "Energy",
     "EN",
     0.00010,
     {{"GDRIL", "Oil Drilling", "Drilling"},
      {"GREFN", "Refining", "Refining"},
      {"GPIPE", "Pipelines", "Pipeline"},
      {"GCOAL", "Coal Mining", "Coal"}}},
    {"STECH",
     "Technology",
     "TE",
     0.00035,
     {{"GSEMI", "Semiconductors", "Micro"},
      {"GSOFT", "Software", "Software"},
      {"GCOMP", "Computers", "Computer"},
      {"GNETW", "Networking", "Networks"}}},
    {"SHLTH",
     "Health Care",
     "HC",
     0.00025,
     {{"GDRUG", "Drugs", "Pharma"},
      {"GMEDD", "Medical Devices", "Medical"},
      {"GHOSP", "Hospitals", "Health"},
      {"GBIOT", "Biotechnology", "Biotech"}}},
    {"SFINL",
     "Financial",
     "FI",
     0.00015,
     {{"GBANK", "Banks", "Bancorp"},
      {"GINSR", "Insurance", "Insurance"},
      {"GBROK", "Brokerage", "Securities"},
      {"GSAVL", "Savings and Loans", "Savings"}}},
    {"SINDU",
     "Industrial",
     "IN",
     0.00012,
     {{"GMACH", "Machinery", "Machine"},
      {"GAERO", "Aerospace", "Aerospace"},
      {"GCHEM", "Chemicals", "Chemical"},
      {"GSTEL", "Steel", "Steel"}}},
    {"SCONS",
     "Consumer",
     "CO",
     0.00018,
     {{"GRETL", "Retail", "Stores"},
      {"GFOOD", "Food Processing", "Foods"},
      {"GAPPR", "Apparel", "Apparel"},
      {"GREST", "Restaurants", "Restaurants"}}},
    {"SUTIL",
     "Utilities",
     "UT",
     0.00008,
     {{"GELEC", "Electric Utilities", "Power"},
      {"GGASD", "Gas Distribution", "Gas"},
      {"GWATR", "Water Utilities", "Water"},
      {nullptr, nullptr, nullptr}}},
    {"STRAN",
     "Transport",
     "TR",
     0.00010,
     {{"GAIRL", "Airlines", "Air"},
      {"GRAIL", "Railroads", "Rail"},
      {"GTRUK", "Trucking", "Freight"},
      {nullptr, nullptr, nullptr}}},
};

// The planner takes roots from the front, at least two and at most the whole table, so row order
// decides which ones a small demo gets. With 150 stocks it takes three: QW, QC and QL.
const RootSpec kFuturesRoots[] = {
    {"QW", "Hard Wheat", "CX", 600, 0.018},    {"QC", "Yellow Corn", "CX", 450, 0.016},
    {"QL", "Light Crude", "MX", 75, 0.022},    {"QA", "Gold", "MX", 1800, 0.010},
    {"QS", "Soybeans", "CX", 1100, 0.015},     {"QN", "Natural Gas", "MX", 3.5, 0.030},
    {"QT", "Treasury Bond", "FX", 120, 0.005}, {"QE", "Stock Index", "FX", 3000, 0.011},
};

}  // namespace

// The array is static, so the span and the strings its rows point to stay valid for the whole run.
std::span<const SectorSpec> DemoSectors() { return kSectors; }
std::span<const RootSpec> DemoFuturesRoots() { return kFuturesRoots; }
