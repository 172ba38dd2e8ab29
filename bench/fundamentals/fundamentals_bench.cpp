// The fundamentals library over 10,000 stocks with 20 ranked fields, ten
// ranked across the master list and ten within each of 20 sectors: a quiet
// ProceedWithRank beside the keyed look-ups and updates of "funddata" that
// it makes, done through DBASE alone (and again with the Qt host's progress
// window, whose pump runs at every cancel test), and DisplayedFields::SetTicker
// beside GetTicker and its 21 exact-key look-ups. The home is a scratch
// folder, removed at exit.
#include "fundamentals/computerank.h"
#include "fundamentals/displayedfields.h"
#include "fundamentals/internal/records.h"
#include "market/attach.h"
#include "market/calendar.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/suiteio/clock.h"
#include "tools/mkdemo/fundwrite.h"
#include "ui/qtdialoghost.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kStocks = 10000, kFields = 20, kSectors = 20;
std::string home;
std::vector<std::string> symbols;

struct Closer {
    void operator()(Ticker* t) const { delete t; }
};

void RemoveHome() {
    std::error_code ignored;
    if (!home.empty()) fs::remove_all(home, ignored);
}

// The table as built: every case that writes starts from it, since a record
// rewritten with the bytes it holds costs the table next to nothing, and a
// case that followed one writing the same ranks would be measured cheaply.
void KeepTable() {
    for (const char* ext : {".adf", ".ndx"})
        fs::copy_file(home + "eq/funddata" + ext, home + "built" + ext, fs::copy_options::overwrite_existing);
}
void RestoreTable(benchmark::State& state) {
    state.PauseTiming();
    for (const char* ext : {".adf", ".ndx"}) {
        fs::copy_file(home + "built" + ext, home + "eq/funddata.tmp", fs::copy_options::overwrite_existing);
        fs::rename(home + "eq/funddata.tmp", home + "eq/funddata" + ext);
    }
    state.ResumeTiming();
}

bool Build() {
    char pattern[] = "/tmp/ll-fundbench.XXXXXX";
    if (!mkdtemp(pattern)) return false;
    home = std::string(pattern) + "/";
    std::atexit(RemoveHome);
    setenv("TOV_HOME", home.c_str(), 1);
    fs::create_directories(home + "eq");
    fs::create_directories(home + "grp");
    if (chdir(home.c_str()) != 0) return false;
    TOV_SetNow(1710504000);  // Friday 15 March 2024
    AttachMarketLibrary();
    SetEquityPaths((home + "eq/").c_str());
    SetGroupPaths((home + "grp/").c_str());
    { MasterList create(NDX_CREATE, "master", (home + "eq/").c_str()); }
    const short today = GetDosDate();
    UserList list("BENCH", NDX_CREATE, GetProjectPath());
    std::vector<FundDesc> values;
    for (int s = 0; s < kSectors; ++s) {
        char sector[9];
        std::snprintf(sector, sizeof sector, "SEC%02d", s);
        std::unique_ptr<Ticker, Closer> t(new Ticker(sector, TICKER_CREATE, ctSector, nullptr, 0));
        t->SetFirstData(static_cast<short>(today - 1));
        t->SetLastData(today);
        t->SetActiveStatus(1);
        list.SetParentChild("BENCH", sector, 1, static_cast<int16_t>(s));
    }
    for (int i = 0; i < kStocks; ++i) {
        char symbol[9];
        std::snprintf(symbol, sizeof symbol, "S%05d", i);
        symbols.push_back(symbol);
        std::unique_ptr<Ticker, Closer> t(new Ticker(symbol, TICKER_CREATE, ctStock, nullptr, 0));
        t->SetStoreType('4');
        t->SetActiveStatus(1);
        t->SetFirstData(static_cast<short>(today - 1));
        for (short d = static_cast<short>(today - 1); d <= today; ++d) t->GetPriceArray()[d].close = 10.0f + i % 90;
        t->SetLastData(today);
        t->GetPriceArray().Flush();
        char sector[9];
        std::snprintf(sector, sizeof sector, "SEC%02d", i % kSectors);
        list.SetParentChild(sector, symbol, 1, static_cast<int16_t>(i / kSectors));
        // The fields, and the rating of an earlier run, so that every run rewrites records.
        for (int f = 1; f <= kFields + 1; ++f) {
            FundDesc d{};
            std::snprintf(d.tick, sizeof d.tick, "%s", symbol);
            d.service = 'M';
            d.fieldnum = static_cast<int16_t>(f <= kFields ? f : 998);
            d.bdte = today;
            d.value = (i * 7919 + f * 104729) % 100003 / 10.0;
            d.rank = -1;
            values.push_back(d);
        }
    }
    std::vector<CritDesc> criteria;
    FundamentalsSettings settings;
    settings.strategyName = "RANKED";
    settings.list = "BENCH";
    for (int f = 1; f <= kFields; ++f) {
        criteria.push_back(RankedCriterion(f, 'M', f <= kFields / 2 ? 'M' : 'S', f % 2 ? 'D' : ' ', f));
        settings.fields.emplace_back(f, "Field " + std::to_string(f));
    }
    settings.preferences = {{"LogNA", "0"}, {"LogInactive", "0"}, {"LogNoData", "0"}};
    if (!WriteFundValues(values) || !WriteCriteria(criteria) || !WriteFundamentalsSettings(settings)) return false;
    KeepTable();
    return true;
}

// What ProceedWithRank asks of "funddata" for one field of one ticker: the
// look-up while collecting, the look-up and the rewrite with its rank.
struct Direct {
    FundData table{NDX_READWRITE, funddata, FirstLocalPath(GetEquityPaths())};
    int index = table.OpenIndex("fdata");
    char key[NDX_MAXKEY];
    char bytes[kFundRecordSize];

    bool Find(const FundDesc& d) {
        return ll::fund::FundKey(table, index, d, key) > 0 && table.DbSearch(index, key, NDX_EXACT) &&
               table.GetRawBuffer(bytes, sizeof bytes);
    }
    bool Rewrite(FundDesc d, int16_t rank) {
        if (!Find(d)) return false;
        d = ll::fund::DecodeFund(bytes);
        d.rank = rank;
        ll::fund::EncodeFund(d, bytes);
        return table.PutRawBuffer(bytes, sizeof bytes) && table.DbUpdate();
    }
};

void RankQuiet(benchmark::State& state) {
    for (auto _ : state) {
        RestoreTable(state);
        ComputeRank rank(1);
        if (!rank.ProceedWithRank(nullptr)) state.SkipWithError("the rating failed");
    }
    state.SetItemsProcessed(state.iterations() * kStocks * kFields);
}

void RankQuietQtHost(benchmark::State& state) {
    InstallQtDialogHost();
    RankQuiet(state);
    SetDialogHost(nullptr);
}

// The same look-ups and updates: per universe every field collected, then
// found and found again as it is rewritten with its rank; then each ticker's
// rating rewritten once per universe that rated it.
void DirectLookupsAndUpdates(benchmark::State& state) {
    for (auto _ : state) {
        RestoreTable(state);
        Direct direct;
        for (int universe = 0; universe < 2; ++universe) {
            const int first = universe ? kFields / 2 + 1 : 1, last = universe ? kFields : kFields / 2;
            for (const std::string& s : symbols)
                for (int f = first; f <= last; ++f) {
                    FundDesc d{};
                    std::snprintf(d.tick, sizeof d.tick, "%s", s.c_str());
                    d.service = 'M';
                    d.fieldnum = static_cast<int16_t>(f);
                    if (!direct.Find(d)) state.SkipWithError("a record is missing");
                }
            for (const std::string& s : symbols) {
                FundDesc d{};
                std::snprintf(d.tick, sizeof d.tick, "%s", s.c_str());
                d.service = 'M';
                for (int f = first; f <= last; ++f) {
                    d.fieldnum = static_cast<int16_t>(f);
                    direct.Find(d);
                    direct.Rewrite(d, static_cast<int16_t>(f));
                }
            }
        }
        for (int universe = 0; universe < 2; ++universe)
            for (const std::string& s : symbols) {
                FundDesc d{};
                std::snprintf(d.tick, sizeof d.tick, "%s", s.c_str());
                d.service = 'M';
                d.fieldnum = 998;
                direct.Rewrite(d, 0);
            }
    }
    state.SetItemsProcessed(state.iterations() * kStocks * kFields);
}

void SetTickerAll(benchmark::State& state) {
    DisplayedFields fields;
    for (auto _ : state)
        for (const std::string& s : symbols)
            if (!fields.SetTicker(s.c_str(), 0)) state.SkipWithError("no values");
    state.SetItemsProcessed(state.iterations() * kStocks);
}

void OpenAndLookUp(benchmark::State& state) {
    Direct direct;
    for (auto _ : state)
        for (const std::string& s : symbols) {
            std::unique_ptr<Ticker, Closer> t(GetTicker(s.c_str(), TICKER_READ, ctUndefined));
            benchmark::DoNotOptimize(t->GetPriceArray()[t->GetLastData()].close);
            t.reset();
            FundDesc d{};
            std::snprintf(d.tick, sizeof d.tick, "%s", s.c_str());
            d.service = 'M';
            for (int f = 1; f <= kFields + 1; ++f) {
                d.fieldnum = static_cast<int16_t>(f <= kFields ? f : 998);
                benchmark::DoNotOptimize(direct.Find(d));
            }
        }
    state.SetItemsProcessed(state.iterations() * kStocks);
}

// Each case beside its baseline, round after round, so that a machine busy
// for a while weighs on both alike; ratios are read round by round.
void RegisterRounds() {
    using Case = void (*)(benchmark::State&);
    const std::pair<const char*, Case> cases[] = {{"DirectLookupsAndUpdates", DirectLookupsAndUpdates},
                                                  {"RankQuiet", RankQuiet},
                                                  {"RankQuietQtHost", RankQuietQtHost},
                                                  {"OpenAndLookUp", OpenAndLookUp},
                                                  {"SetTickerAll", SetTickerAll}};
    for (int round = 1; round <= 3; ++round)
        for (const auto& [name, run] : cases)
            benchmark::RegisterBenchmark((std::string(name) + "/round:" + std::to_string(round)).c_str(), run)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterRounds();
    if (!Build()) {
        std::fprintf(stderr, "fundamentals_bench: cannot build the home\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
