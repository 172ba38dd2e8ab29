// The master-list report of 20,000 tickers written and paginated as the
// viewer would (its line index and the page count at 50 lines a page),
// beside a plain loop that reads the same records in the same order through
// the record-file layer, writes the same bytes and counts the lines. The
// table is made once per run in a scratch suite home, removed at exit; no
// viewer is started (the program folder holds none).
#include "bench/dbmanager/panebench.h"
#include "dbmanager/listreports.h"
#include "dbmanager/printmasterdlg.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "platform/suiteio/files.h"
#include "viewers/tambur32/indexedfile.h"
#include "viewers/tambur32/layout.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kTickers = 20000, kLinesPerPage = 50;

bool MakeTable(const std::string& home) {
    if (chdir(home.c_str()) != 0) return false;  // the reports are written here
    setenv("TOV_PROGRAM_DIR", home.c_str(), 1);
    MasterList table(4, "master", "./");
    if (table.status) return false;
    for (int i = 0; i < kTickers; ++i) {
        SymDesc r{};
        std::snprintf(r.ticker, sizeof r.ticker, "S%05d", (i * 7919) % kTickers);
        std::snprintf(r.description, sizeof r.description, "Company %05d of the demo", i);
        std::snprintf(r.market, sizeof r.market, "%c%c", 'A' + i % 7, 'A' + i % 3);
        std::snprintf(r.urc, sizeof r.urc, "U%d", i % 100);
        r.classType = 1;
        r.active = 1;
        r.FirstDate = 9000;
        if (!table.AddTicker(&r)) return false;
    }
    return true;
}

void BM_MasterReport(benchmark::State& state) {
    CPrintMasterDlg dialog(nullptr);
    for (auto _ : state) {
        WriteMasterReport(dialog, 1, nullptr, "ticker");
        IndexedTextFile file;
        if (!file.Open("master.txt") || file.lineCount() != kTickers + 2) state.SkipWithError("short report");
        benchmark::DoNotOptimize(PageCountFor(file.lineCount(), kLinesPerPage));
    }
    state.SetItemsProcessed(state.iterations() * kTickers);
}

void BM_MasterReportBaseline(benchmark::State& state) {
    for (auto _ : state) {
        MasterList table;
        const int index = table.OpenIndex("ticker");
        if (TOV_Access("plain.txt") > 0) TOV_Delete("plain.txt");
        const int out = TOV_Open("plain.txt", 4);
        std::string bytes = "symbol    \r\n\r\n";
        int lines = 2;
        char line[160];
        for (int at = table.DbFirst(index); at; at = table.DbNext(index)) {
            SymDesc r{};
            table.GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
            const int n = std::snprintf(line, sizeof line, "%-10s%-37s%-4s%-8s%-3s%-3s%-10s\r\n", r.ticker,
                                        r.description, r.market, r.urc, r.options ? "Y" : "N", r.active ? "A" : "I",
                                        bdate2str(r.FirstDate));
            bytes.append(line, static_cast<size_t>(n));
            ++lines;
        }
        TOV_Write(out, bytes.data(), static_cast<int>(bytes.size()));
        TOV_Close(out);
        if (lines != kTickers + 2) state.SkipWithError("short walk");
        benchmark::DoNotOptimize(PageCountFor(lines, kLinesPerPage));
    }
    state.SetItemsProcessed(state.iterations() * kTickers);
}

BENCHMARK(BM_MasterReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterReportBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return panebench::Run(argc, argv, "report_bench", MakeTable); }
