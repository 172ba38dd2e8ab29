// Stand-in bookkeeping for the application manager's tests. Tests run in
// parallel, each with a suite home of its own, so a test counts as its own
// only the stand-ins whose environment names its home.
#include "tests/supportlib/carvol32/standins.h"

#include "support/carvol32/internal/procfs.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace lltest {

namespace {

const char* const kStandins[] = {"carvolone", "carvoltwo"};

// Polls the condition every 10 ms for up to five seconds.
template <typename Condition>
bool soon(Condition condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

}  // namespace

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

AppManagerTest::AppManagerTest()
    : programDir_("TOV_PROGRAM_DIR", LL_STANDIN_DIR), argsFile_("STANDIN_ARGS_FILE", homeFile("args").c_str()) {}

AppManagerTest::~AppManagerTest() {
    for (const char* name : kStandins) killAll(name);
}

std::string AppManagerTest::standinPath(const std::string& name) { return std::string(LL_STANDIN_DIR) + "/" + name; }

std::vector<pid_t> AppManagerTest::started(const std::string& name) const {
    const std::string mark = "TOV_HOME=" + home();
    std::vector<pid_t> ours;
    for (const ll::ProcessEntry& process : ll::ProcessesRunning(name)) {
        std::istringstream environment(readFile("/proc/" + std::to_string(process.pid) + "/environ"));
        for (std::string entry; std::getline(environment, entry, '\0');)
            if (entry == mark) ours.push_back(process.pid);
    }
    return ours;
}

std::string AppManagerTest::arguments() const {
    const std::string file = homeFile("args");
    std::string text;
    soon([&] {
        text = readFile(file);
        return !text.empty();
    });
    return text;
}

void AppManagerTest::killAll(const std::string& name) {
    for (pid_t pid : started(name)) {
        kill(pid, SIGKILL);
        EndsSoon(pid);
    }
}

bool EndsSoon(pid_t pid) {
    return soon([pid] { return ll::ProcessStartTime(pid) == 0; });
}

}  // namespace lltest
