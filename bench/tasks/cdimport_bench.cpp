// The CD import's passes over a data CD of 20,000 stocks (2 years): the
// screen by market "NY", an average close >= 5 and volume >= 1000 over 21
// days and a rule, beside read(2) of every file the screen opens, whole; and
// the copy of what passed (files, master records, list statuses) into the
// first equity directory, beside cp of the same files into an empty folder.
#include "bench/support/demohome.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"
#include "tasks/cdimport.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Cd {
    std::string home, cd, rules;
    std::vector<std::string> opened;  // the CD files of market NY, which the screen opens
};

const Cd& TheCd() {
    static const Cd cd = [] {
        Cd c;
        c.home = llbench::MakeDemoHome(
            "llcdbench", {"--stocks", "400", "--years", "2", "--seed", "7", "--end", "2026-11-30", "--quiet"}, 2026, 11,
            30);
        c.cd = c.home + "cd/";
        llbench::MakeDemoCd(c.home, c.cd,
                            {"--stocks", "20000", "--years", "2", "--seed", "7", "--end", "2026-11-30", "--quiet"});
        MasterList table(1, "MASTER", c.cd.c_str());
        for (int at = table.DbFirst(0); at; at = table.DbNext(0)) {
            SymDesc r{};
            table.GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
            if (std::string(r.market, strnlen(r.market, 3)) == "NY") c.opened.push_back(c.cd + r.ticker + ".DTA");
        }
        const std::string text =
            "up if [Close] > Val([Close], 1).\r\nr if [Close] > HiVal([Close], 20, 1) and CountOf(up, 10) > 6.\r\n";
        std::string bytes = "QUAM";
        for (uint32_t v : {0u, static_cast<uint32_t>(text.size())})
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
        c.rules = c.home + "screen.rwk";
        std::ofstream(c.rules, std::ios::binary) << bytes << text;
        return c;
    }();
    return cd;
}

CDImportStruct Options(bool rule) {
    const Cd& c = TheCd();
    CDImportStruct o{};
    ll::CopyText(o.cdPath, c.cd.c_str());
    o.screenOn = o.skipExisting = 1;
    ll::CopyText(o.marketCode, "NY");
    o.priceLimitOn = o.volumeOn = 1;
    o.priceDays = o.volumeDays = 21;
    o.priceLimit = 5;
    o.volumeLimit = 1000;
    ll::CopyText(o.priceOp, ">=");
    ll::CopyText(o.volumeOp, ">=");
    o.daily = o.ruleDaily = 1;
    o.ruleOn = rule;
    ll::CopyText(o.ruleFile, c.rules.c_str());
    ll::CopyText(o.ruleName, "r");
    return o;
}

TicTaskStruct Walk() {
    TicTaskStruct task;
    InitialzeTaskStructure(&task);
    task.mode = 2;
    task.classFilter = TASK_ALL_BUT_MARKET;
    task.activeOnly = 0;
    return task;
}

// A fresh result table in its own folder.
std::unique_ptr<MasterList> ResultTable(const std::string& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    return std::make_unique<MasterList>(4, "result", folder.c_str());
}

int Screen(MasterList* result, bool rule) {
    CDImportStruct o = Options(rule);
    TicTaskStruct task = Walk();
    DoCDScreening screening(&task, &o, 0, 0, result);
    screening.StartScreening(nullptr);
    return screening.tickerCount;
}

void BM_ReadOpenedFiles(benchmark::State& state) {
    const Cd& c = TheCd();
    std::vector<char> buffer(1 << 20);
    long bytes = 0;
    for (auto _ : state)
        for (const std::string& file : c.opened) {
            const int fd = open(file.c_str(), O_RDONLY);
            for (ssize_t n; fd >= 0 && (n = read(fd, buffer.data(), buffer.size())) > 0;) bytes += n;
            close(fd);
        }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(c.opened.size()));
}

void BM_CDScreening(benchmark::State& state) {
    const Cd& c = TheCd();
    long passed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto result = ResultTable(c.home + "result/");
        state.ResumeTiming();
        Screen(result.get(), state.range(0) != 0);
        state.PauseTiming();
        for (int at = result->DbFirst(0); at; at = result->DbNext(0)) ++passed;
        state.ResumeTiming();
    }
    state.counters["passed"] = static_cast<double>(passed) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(c.opened.size()));
}

// What the screen passed, once.
const std::vector<std::string>& Passed() {
    static const std::vector<std::string> symbols = [] {
        auto result = ResultTable(TheCd().home + "passed/");
        Screen(result.get(), true);
        std::vector<std::string> s;
        for (int at = result->DbFirst(0); at; at = result->DbNext(0)) {
            SymDesc r{};
            result->GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
            s.emplace_back(r.ticker);
        }
        return s;
    }();
    return symbols;
}

// A new folder for each run, none removed before the process ends: in a
// folder that just lost the same files, each new file's inode would cost a
// scan past the ones deleted moments before, for cp and the copy alike.
std::string NewFolder(const char* stem) {
    static int made = 0;
    const std::string folder = TheCd().home + stem + "." + std::to_string(++made) + "/";
    fs::create_directories(folder);
    return folder;
}

void BM_CpPassedFiles(benchmark::State& state) {
    const Cd& c = TheCd();
    const std::vector<std::string>& passed = Passed();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> args = {"cp"};
        for (const std::string& s : passed) args.push_back(c.cd + s + ".DTA");
        args.push_back(NewFolder("cptarget"));
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        state.ResumeTiming();
        pid_t child = 0;
        int status = 0;
        if (posix_spawnp(&child, "cp", nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || status != 0)
            state.SkipWithError("cp failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(passed.size()));
}

// Each copy goes into a new first equity directory holding what the demo's
// held, flushed before the copy starts, so that the copy's own flush covers
// its files alone.
void BM_DoCopy(benchmark::State& state) {
    const Cd& c = TheCd();
    const std::vector<std::string>& passed = Passed();
    auto result = std::make_unique<MasterList>(1, "result", (c.home + "passed/").c_str());
    const std::string demoEquity = GetEquityPaths();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string equity = NewFolder("equity");
        fs::copy(FirstLocalPath(demoEquity.c_str()), equity);
        SetEquityPaths(equity.c_str());
        sync();
        CDImportStruct o = Options(false);
        TicTaskStruct task = Walk();
        char first[9] = "";
        state.ResumeTiming();
        // On the heap, so that the library which made it also destroys it
        // (its virtual destructor): older libraries run through this binary.
        auto copy = std::make_unique<DoCopy>(&task, &o, 0, 0, result.get());
        copy->StartCopy(nullptr, first);
    }
    SetEquityPaths(demoEquity.c_str());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(passed.size()));
}

BENCHMARK(BM_ReadOpenedFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDScreening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpPassedFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoCopy)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
