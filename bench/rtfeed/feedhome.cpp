// Making the benchmarks' home and starting and stopping the feed in it.
#include "bench/rtfeed/feedhome.h"

#include "market/attach.h"
#include "market/classtype.h"
#include "market/masterlist.h"
#include "platform/rtfeed/feedcontrol.h"
#include "platform/rtfeed/rtservice.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace feedbench {
namespace {

// Keeps one demo home per process and runs at most one feed in it. Symbols builds the home on
// first use and arranges its removal at exit; StartFeed writes the simulation settings there and
// connects, and StopFeed undoes the connection and clears the running speed and kind that
// RunningFeed compares. Pump delivers pending feed events to the caller's tickers.
std::string home;
long long runningSpeed = -1;
const std::type_info* runningKind = nullptr;

// The feed is stopped before its folder is deleted, and the error code overload keeps a failed
// removal from throwing during exit.
void RemoveHome() {
    StopFeed();
    std::error_code ignored;
    if (!home.empty()) std::filesystem::remove_all(home, ignored);
}

bool RunDemoMaker(const std::string& where) {
    const pid_t child = fork();
    if (child == 0) {
        execl(LL_MKDEMO, LL_MKDEMO, "--home", where.c_str(), "--stocks", "1000", "--years", "1", "--end", "2024-03-15",
              "--seed", "7", "--quiet", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit keeps the child from running the parent's exit
        // handlers; 127 makes RunDemoMaker return false.
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Build() {
    char pattern[] = "/tmp/llfeedbench.XXXXXX";
    if (!mkdtemp(pattern) || !RunDemoMaker(std::string(pattern) + "/")) {
        std::fprintf(stderr, "feed bench: the demo home cannot be made\n");
        std::exit(1);
    }
    home = std::string(pattern) + "/";
    // home was constructed before this registration, so it is destroyed only after RemoveHome has
    // run.
    std::atexit(RemoveHome);
    mkdir((home + "run").c_str(), 0700);
    // The environment is set before the market library is attached and before any feed starts.
    setenv("TOV_HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "run").c_str(), 1);
    setenv("TOV_CLOCK", "2024-03-15 12:00:00", 1);
    setenv("TOV_PROGRAM_DIR", LL_BIN_DIR, 0);  // set beforehand, another build's server is measured
    if (chdir(home.c_str()) != 0) std::exit(1);
    AttachMarketLibrary();
    std::vector<std::string> symbols;
    MasterList list;
    for (int more = list.status == 0 && list.DbFirst(0); more && symbols.size() < kSymbols; more = list.DbNext(0)) {
        SymDesc record{};
        list.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        if (record.classType == ctStock) symbols.push_back(record.ticker);
    }
    if (symbols.size() < kSymbols) {
        std::fprintf(stderr, "feed bench: too few stocks in the demo home\n");
        std::exit(1);
    }
    return symbols;
}

}  // namespace

const std::vector<std::string>& Symbols() {
    static const std::vector<std::string> symbols = Build();
    return symbols;
}

std::vector<std::unique_ptr<RTTicker>>& OpenTickers() {
    // Never deleted, so the vector is still valid when RemoveHome calls StopFeed at exit, after
    // function statics may have been destroyed.
    static auto* tickers = new std::vector<std::unique_ptr<RTTicker>>;  // closed by StopFeed, also at exit
    return *tickers;
}

bool RunningFeed(long long speed, const std::type_info* kind) { return speed == runningSpeed && kind == runningKind; }

void StartFeed(long long speed, const std::type_info* kind) {
    if (runningKind) StopFeed();
    Symbols();
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the connect below. Symbols must come first, as it sets home.
    std::ofstream(home + "flinto.ini") << "[Feed]\nSource=simulate\nSpeed=" << speed << "\nSeed=1\nUser=bench\n";
    if (!RTServiceConnect(RTKIND_QUOTES)) {
        std::fprintf(stderr, "feed bench: the feed server does not answer\n");
        std::exit(1);
    }
    runningSpeed = speed;
    runningKind = kind;
}

void StopFeed() {
    // Tickers are closed while the connection still exists; only then is it dropped and the server
    // stopped.
    OpenTickers().clear();
    RTServiceDisconnect(1);
    ll::StopFeedServer();
    runningSpeed = -1;
    runningKind = nullptr;
}

void Pump(int ms) {
    pollfd p{RTServiceEventFd(), POLLIN, 0};
    // Waits at most ms milliseconds; the dispatch follows whether data arrived or the time ran
    // out.
    poll(&p, 1, ms);
    RTServiceDispatch();
}

}  // namespace feedbench
