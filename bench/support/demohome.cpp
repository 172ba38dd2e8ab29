// Runs the demo maker without a shell into a fresh scratch home.
#include "bench/support/demohome.h"

#include "market/attach.h"
#include "platform/suiteio/clock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace llbench {

namespace {

// Every home made by this process, in order, kept for RemoveHomes.
std::vector<std::string> homes;

void RemoveHomes() {
    // The error_code overload doesn't throw on a failed removal, so one home that can't be removed
    // doesn't keep the rest from being tried.
    std::error_code ignored;
    for (const std::string& home : homes) std::filesystem::remove_all(home, ignored);
}

// True only when the child exits by itself with status 0. A failed fork, a failed exec and death
// by a signal all give false.
bool RunDemoMaker(const std::string& where, const std::vector<std::string>& options) {
    std::vector<std::string> args = {LL_MKDEMO, "--home", where};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change from here until execv
    // has read them.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(LL_MKDEMO, argv.data());
        // _exit skips the atexit handlers. The child inherits homes and RemoveHomes, so a plain
        // exit after a failed execv would delete the parent's scratch directories.
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string MakeDemoHome(const char* prefix, const std::vector<std::string>& options, int year, int month, int day) {
    std::string pattern = std::string("/tmp/") + prefix + ".XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    const std::string home = pattern + "/";
    if (homes.empty()) std::atexit(RemoveHomes);
    // Recorded before the demo maker runs, so the exit below also removes a half-filled home. The
    // handler is registered once, while the vector is still empty.
    homes.push_back(home);
    if (!RunDemoMaker(home, options)) {
        std::fprintf(stderr, "%s: the demo maker failed\n", prefix);
        std::exit(1);
    }
    setenv("TOV_HOME", home.c_str(), 1);
    if (chdir(home.c_str()) != 0) std::exit(1);
    std::tm noon{};
    // struct tm counts years from 1900 and months from 0: 2026, 11, 30 becomes 126, 10, 30. The -1
    // for tm_isdst leaves daylight saving to mktime.
    noon.tm_year = year - 1900;
    noon.tm_mon = month - 1;
    noon.tm_mday = day;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    TOV_SetNow(static_cast<int64_t>(std::mktime(&noon)));
    AttachMarketLibrary();
    return home;
}

void MakeDemoCd(const std::string& home, const std::string& dir, std::vector<std::string> options) {
    // options is a by-value copy, so the caller's vector doesn't gain the two extra arguments.
    options.insert(options.end(), {"--cd", dir});
    if (!RunDemoMaker(home, options)) {
        std::fprintf(stderr, "the demo maker failed to write the CD %s\n", dir.c_str());
        std::exit(1);
    }
}

}  // namespace llbench
