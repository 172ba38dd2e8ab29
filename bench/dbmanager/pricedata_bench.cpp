// The price data editor on a 30-year daily history with open interest
// (7,800 rows): opening it (scratch copy to first page painted), a scroll
// step (line and page, repainted) at the newest, middle and oldest rows, and
// a commit; each beside a baseline doing the same work directly. The
// resident growth of open, scroll to the oldest row and close is reported
// for 1 and 30 years.
#include "bench/dbmanager/panebench.h"
#include "dbmanager/pricedatadlg.h"
#include "market/calendar.h"
#include "market/masterlist.h"
#include "market/numtext.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "platform/suiteio/clock.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kLongDays = 7800, kShortDays = 260;
std::string home, longFile;

bool MakeHistory(const char* symbol, int days) {
    std::unique_ptr<Ticker> t(new Ticker(symbol, TICKER_CREATE, ctFutures, nullptr, 0));
    if (!t || t->isBad()) return false;
    const short today = GetDosDate();
    const short first = static_cast<short>(today - days + 1);
    t->SetFirstData(first);
    VPriceArray& prices = t->GetPriceArray();
    for (short d = first; d <= today; ++d) {
        tagPriceData& r = prices[d];
        const float close = 50.0f + static_cast<float>((d * 37) % 1000) / 100.0f;
        r.open = close - 0.25f;
        r.high = close + 0.5f;
        r.low = close - 0.5f;
        r.close = close;
        r.volume = 1000 + d % 500;
        r.openInterest = 20000 + d % 900;
    }
    t->SetLastData(today);
    prices.Flush();
    return !t->isBad();
}

bool Make(const std::string& scratch) {
    home = scratch;
    if (chdir(home.c_str()) != 0) return false;
    TOV_SetNow(1735819200);  // Thursday 2 January 2025
    mkdir((home + "eq").c_str(), 0755);
    SetEquityPaths((home + "eq/").c_str());
    MasterList create(4, "master", (home + "eq/").c_str());
    if (create.status) return false;
    longFile = home + "eq/LONG.dta";
    return MakeHistory("LONG", kLongDays) && MakeHistory("SHORT", kShortDays);
}

struct Editor {
    explicit Editor(const char* symbol) : dlg(symbol, 1, nullptr) {
        dlg.resize(700, 500);
        dlg.OnInitDialog();
        dlg.show();
        dlg.Grid()->viewport()->grab();
    }
    CPriceDataDlg dlg;
};

void BM_OpenEditor(benchmark::State& state) {
    for (auto _ : state) {
        Editor editor("LONG");
        benchmark::DoNotOptimize(editor.dlg.Rows());
    }
}

// The baseline: the file copied with read(2)/write(2), then its newest page decoded.
void BM_OpenBaseline(benchmark::State& state) {
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        const int in = open(longFile.c_str(), O_RDONLY);
        const int out = open((home + "copy.tmp").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        for (ssize_t n; (n = read(in, buffer.data(), buffer.size())) > 0;)
            if (write(out, buffer.data(), static_cast<size_t>(n)) != n) state.SkipWithError("write");
        close(in);
        close(out);
        Ticker t("LONG", TICKER_READ, ctFutures, (home + "eq/").c_str(), 0);
        benchmark::DoNotOptimize(t.GetPriceArray().MarkDate(t.GetLastData()).close);
    }
}

// Rows of the three places: newest, middle, oldest.
int PlaceRow(int place, int rows, int visible) {
    return place == 0 ? visible : place == 1 ? rows / 2 : rows - 1 - visible;
}

void BM_ScrollStep(benchmark::State& state) {
    Editor editor("LONG");
    CColRowEdit* grid = editor.dlg.Grid();
    const int visible = grid->VisibleRows();
    const int row = PlaceRow(static_cast<int>(state.range(0)), editor.dlg.Rows(), visible);
    const int step = state.range(1) ? visible - 1 : 1;
    grid->Navigate(CColRowEdit::kGoTo, 1, row);
    bool down = true;
    for (auto _ : state) {
        grid->Navigate(CColRowEdit::kGoTo, 1, down ? row + step : row);
        down = !down;
        grid->viewport()->grab();
    }
}

// The baseline: the texts of the same cells formed straight from the cache.
void BM_ScrollBaseline(benchmark::State& state) {
    Editor editor("LONG");
    const int visible = editor.dlg.Grid()->VisibleRows();
    const int row = PlaceRow(static_cast<int>(state.range(0)), editor.dlg.Rows(), visible);
    Ticker t("LONG", TICKER_READ, ctFutures, (home + "eq/").c_str(), 0);
    const short today = GetDosDate();
    char text[65];
    bool down = true;
    for (auto _ : state) {
        const int top = down ? row : row + 1;
        down = !down;
        for (int r = top; r < top + visible + 1; ++r) {
            const tagPriceData& p = t.GetPriceArray().MarkDate(static_cast<short>(today - r));
            for (float v : {p.open, p.high, p.low, p.close}) benchmark::DoNotOptimize(dbl2str(v, 'D', text, 64));
            std::snprintf(text, sizeof text, "%d", p.volume);
            benchmark::DoNotOptimize(dbl2str(static_cast<float>(p.openInterest), 'I', text, 64));
        }
    }
}

void BM_Commit(benchmark::State& state) {
    Editor editor("LONG");
    CColRowEdit* grid = editor.dlg.Grid();
    grid->Navigate(CColRowEdit::kGoTo, 4, 100);
    int n = 0;
    for (auto _ : state) {
        grid->EditBox()->setText(QString::number(50 + (++n % 7)));
        grid->EditBox()->setModified(true);
        grid->Navigate(CColRowEdit::kStay);
    }
}

// The baseline: one pwrite(2) of a 512-byte block.
void BM_CommitBaseline(benchmark::State& state) {
    const int fd = open((home + "block.tmp").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    char block[512] = {};
    for (auto _ : state) {
        ++block[0];
        if (pwrite(fd, block, sizeof block, 4096) != sizeof block) state.SkipWithError("pwrite");
    }
    close(fd);
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident growth over open, a walk to the oldest row a page at a time, close.
void BM_ResidentGrowth(benchmark::State& state) {
    const char* symbol = state.range(0) ? "LONG" : "SHORT";
    { Editor warm(symbol); }  // the first dialog's one-time costs stay out
    long growth = 0;
    for (auto _ : state) {
        const long before = ResidentKiB();
        {
            Editor editor(symbol);
            CColRowEdit* grid = editor.dlg.Grid();
            for (int row = 0; row < editor.dlg.Rows(); row += grid->VisibleRows()) {
                grid->Navigate(CColRowEdit::kGoTo, 1, row);
                grid->viewport()->grab();
            }
        }
        growth = ResidentKiB() - before;
    }
    state.counters["growth_KiB"] = static_cast<double>(growth);
}

BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollBaseline)->Args({0})->Args({1})->Args({2})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Commit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResidentGrowth)->Arg(0)->Arg(1)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return panebench::Run(argc, argv, "pricedata_bench", Make); }
