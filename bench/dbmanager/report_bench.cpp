// The master-list report of a 20,000-stock demo database written and
// paginated as the viewer would (its line index and the page count at 50
// lines a page), beside a plain loop that reads the same records in the same
// order through the record-file layer, writes the same bytes and counts the
// lines. The demo is made once per run by the demo maker in a scratch suite
// home, removed at exit; no viewer is started (the program folder holds none).
#include "bench/dbmanager/panebench.h"
#include "dbmanager/listreports.h"
#include "dbmanager/printmasterdlg.h"
#include "market/classtype.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "platform/suiteio/files.h"
#include "viewers/tambur32/indexedfile.h"
#include "viewers/tambur32/layout.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kLinesPerPage = 50;

int reported = 0;  // the lines the report holds

bool Prepare(const std::string& home) {
    setenv("TOV_PROGRAM_DIR", home.c_str(), 1);
    CPrintMasterDlg dialog(nullptr);
    MasterList table;
    if (table.status) return false;
    reported = 2;
    for (int at = table.DbFirst(0); at; at = table.DbNext(0)) {
        SymDesc r{};
        table.GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
        reported += dialog.IncludesClass(r.classType);
    }
    return reported > 20000;
}

std::string Bytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_MasterReport(benchmark::State& state) {
    CPrintMasterDlg dialog(nullptr);
    for (auto _ : state) {
        WriteMasterReport(dialog, 1, nullptr, "ticker");
        IndexedTextFile file;
        if (!file.Open("master.txt") || file.lineCount() != reported) state.SkipWithError("short report");
        benchmark::DoNotOptimize(PageCountFor(file.lineCount(), kLinesPerPage));
    }
    state.SetItemsProcessed(state.iterations() * reported);
}

void BM_MasterReportBaseline(benchmark::State& state) {
    // The classes the dialog includes by default.
    CPrintMasterDlg dialog(nullptr);
    bool included[32] = {};
    for (int type = 0; type < 32; ++type) included[type] = dialog.IncludesClass(type) != 0;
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
            if (r.classType < 0 || r.classType >= 32 || !included[r.classType]) continue;
            const bool group = IsGroupClass(static_cast<ClassType>(r.classType));
            const int n = std::snprintf(line, sizeof line, "%-10.8s%-37.35s%-4.2s%-8.6s%-3s%-3s%-10s\r\n", r.ticker,
                                        r.description, group ? "**" : r.market, r.urc,
                                        group       ? "*"
                                        : r.options ? "Y"
                                                    : "N",
                                        r.active ? "A" : "I", bdate2str(r.FirstDate));
            bytes.append(line, static_cast<size_t>(n));
            ++lines;
        }
        TOV_Write(out, bytes.data(), static_cast<int>(bytes.size()));
        TOV_Close(out);
        if (lines != reported) state.SkipWithError("short walk");
        benchmark::DoNotOptimize(PageCountFor(lines, kLinesPerPage));
    }
    if (Bytes("plain.txt") != Bytes("master.txt")) state.SkipWithError("the plain loop wrote other bytes");
    state.SetItemsProcessed(state.iterations() * reported);
}

BENCHMARK(BM_MasterReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterReportBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return panebench::RunOnDemo(argc, argv, "report_bench",
                                {"--stocks", "20000", "--years", "1", "--end", "2026-11-30", "--quiet"}, {2026, 11, 30},
                                Prepare);
}
