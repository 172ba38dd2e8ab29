// Tasks over the whole master list of a 20,000-stock demo database, each
// beside the same file work done directly: a task that only opens and closes
// each ticker, and the header-field maintenance tasks (user codes, RS index,
// status), beside open(2), a pread(2) (and pwrite(2)) of each data file's
// header block and close(2); the data check with the dialog's default tests
// beside read(2) of every price file whole; the master list rebuilt from the
// data files beside the same open, header read and close. The database is
// made once per run by the demo maker in a scratch suite home, removed at exit.
#include "market/attach.h"
#include "market/classtype.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "tasks/buildmaster.h"
#include "tasks/datachk.h"
#include "tasks/maintenance.h"
#include "tasks/tictask.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kStocks = 20000;

class OpenCloseTask : public CTictask {
public:
    explicit OpenCloseTask(TicTaskStruct* task) : CTictask(task, 0) {}
    void DoTask() override { benchmark::DoNotOptimize(ticker); }
};

std::string home;
std::vector<std::string> dataFiles;

// The demo maker beside this benchmark's folder: <build>/bench -> <build>/bin.
std::string MkdemoPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "mkdemo").string();
}

bool MakeDatabase() {
    char pattern[] = "/tmp/ll-taskbench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    home = std::string(pattern) + "/";
    std::vector<std::string> args = {MkdemoPath(), "--home", home,     "--stocks", std::to_string(kStocks),
                                     "--years",    "1",      "--seed", "1"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) < 0 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    setenv("TOV_HOME", home.c_str(), 1);
    if (chdir(home.c_str()) != 0) return false;
    AttachMarketLibrary();
    // The data file of every master record, for the baseline.
    MasterList list;
    if (list.status) return false;
    const int index = list.OpenIndex("ticker");
    for (int at = list.DbFirst(index); at; at = list.DbNext(index)) {
        SymDesc record{};
        list.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        dataFiles.emplace_back(FullPath(static_cast<ClassType>(record.classType), record.ticker, record.path));
    }
    // The demo's writes go out before any row is timed, so no row pays for
    // writing back what the demo maker left dirty.
    sync();
    return true;
}

void BM_TaskOverMasterList(benchmark::State& state) {
    TicTaskStruct task;
    InitialzeTaskStructure(&task);
    task.mode = 2;
    task.classFilter = 0xFFFFFFFF;
    task.activeOnly = 0;
    std::strcpy(task.name, "Open and close");
    long tickers = 0;
    for (auto _ : state) {
        OpenCloseTask run(&task);
        run.StartTask(nullptr, 0);
        if (run.tickerError) state.SkipWithError("a ticker did not open");
        tickers += run.tickerCount;
    }
    state.SetItemsProcessed(tickers);
}

void BM_OpenReadCloseRaw(benchmark::State& state) {
    char header[512];
    for (auto _ : state)
        for (const std::string& path : dataFiles) {
            const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            benchmark::DoNotOptimize(pread(fd, header, sizeof header, 0));
            close(fd);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

TicTaskStruct EveryTicker() {
    TicTaskStruct task;
    InitialzeTaskStructure(&task);
    task.mode = 2;
    task.classFilter = 0xFFFFFFFF;
    task.activeOnly = 0;
    return task;
}

// The header-field tasks, each over every ticker.
void BM_ClearUserCodes(benchmark::State& state) {
    for (auto _ : state) {
        TicTaskStruct task = EveryTicker();
        ClearUserCodes run(&task, 0, 1);
        run.StartClearCodes(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

// A user code on every ticker, so a clearing pass changes each of them.
class SetUserCodes : public CTictask {
public:
    explicit SetUserCodes(TicTaskStruct* task) : CTictask(task, 0, 1) { task->tickerOpenMode = TICKER_READWRITE; }
    void DoTask() override { ticker->SetUserCode("BC"); }
};

// Every ticker given a code (untimed) before each clearing pass.
void BM_ClearUserCodesEveryTicker(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TicTaskStruct codes = EveryTicker();
        SetUserCodes(&codes).StartTask(nullptr, 0);
        state.ResumeTiming();
        TicTaskStruct task = EveryTicker();
        ClearUserCodes run(&task, 0, 1);
        run.StartClearCodes(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

void BM_SetRSIndexes(benchmark::State& state) {
    for (auto _ : state) {
        TicTaskStruct task = EveryTicker();
        SetRSIndexes run(&task, 0, 1);
        run.StartRSIChanges(nullptr, 0, "SPX");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

void BM_ChangeStatus(benchmark::State& state) {
    for (auto _ : state) {
        TicTaskStruct task = EveryTicker();
        ChangeStatus run(&task, 0, 1);
        run.StartStatusChanges(nullptr, 1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

// The status set the other way at each pass, so every ticker changes and
// writes its master record each time.
void BM_ChangeStatusBothWays(benchmark::State& state) {
    int status = 0;
    for (auto _ : state) {
        TicTaskStruct task = EveryTicker();
        ChangeStatus run(&task, 0, 1);
        run.StartStatusChanges(nullptr, status);
        status = !status;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

void BM_OpenRewriteHeaderCloseRaw(benchmark::State& state) {
    char header[512];
    for (auto _ : state)
        for (const std::string& path : dataFiles) {
            const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
            benchmark::DoNotOptimize(pread(fd, header, sizeof header, 0));
            benchmark::DoNotOptimize(pwrite(fd, header, sizeof header, 0));
            close(fd);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

// The data check with the tests the dialog opens with.
void BM_DataCheckDefaultTests(benchmark::State& state) {
    CheckStruct check{};
    check.checkRanges = check.reportMissing = check.checkVariance = check.checkVolume = check.checkFirstDate = 1;
    check.variancePercent = 25;
    check.varianceOp = 'R';
    for (auto _ : state) {
        TicTaskStruct task = EveryTicker();
        DataChk run(&task, 0, 1);
        run.StartCheck(nullptr, &check);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

void BM_ReadEveryPriceFileRaw(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state)
        for (const std::string& path : dataFiles) {
            const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            while (read(fd, buffer.data(), buffer.size()) > 0) {}
            close(fd);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

// The master list rebuilt from the data files and put in the old one's place.
void BM_BuildMaster(benchmark::State& state) {
    for (auto _ : state) {
        CBuildMaster build(nullptr, 1);
        build.StartBuild();
        if (build.failed) state.SkipWithError("the build failed");
        build.RenameScratchFilesToMasterFiles();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(dataFiles.size()));
}

BENCHMARK(BM_TaskOverMasterList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenReadCloseRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ClearUserCodes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ClearUserCodesEveryTicker)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SetRSIndexes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ChangeStatus)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ChangeStatusBothWays)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenRewriteHeaderCloseRaw)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DataCheckDefaultTests)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadEveryPriceFileRaw)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BuildMaster)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// The database's home becomes the current directory, as it is every
// program's, so a relative --benchmark_out is made absolute first.
void AbsoluteOutput(std::vector<std::string>& args) {
    const std::string flag = "--benchmark_out=";
    for (std::string& arg : args)
        if (arg.rfind(flag, 0) == 0 && arg.size() > flag.size() && arg[flag.size()] != '/')
            arg = flag + (std::filesystem::current_path() / arg.substr(flag.size())).string();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    AbsoluteOutput(args);
    std::vector<char*> pointers;
    for (std::string& arg : args) pointers.push_back(arg.data());
    argc = static_cast<int>(pointers.size());
    pointers.push_back(nullptr);
    argv = pointers.data();
    benchmark::Initialize(&argc, argv);
    if (!MakeDatabase()) {
        std::fputs("task_bench: the demo database could not be made\n", stderr);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(home);
    return 0;
}
