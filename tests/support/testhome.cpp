// Temporary suite homes and small file and process helpers for the tests.
#include "tests/support/testhome.h"

#include "platform/suiteio/clock.h"
#include "platform/suiteio/log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

// Gives each test a temporary directory with the environment pointing into it, plus helpers for
// files, the log, the clock and child processes. The fixture's constructor saves the old variables
// while it sets the new ones; its destructor puts them back before the directory member is
// destroyed and the tree removed. The environment and the current directory belong to the whole
// process, so these guards must be nested and not used from parallel threads.
extern char** environ;

namespace lltest {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lltest.XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the string then holds the real name.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

static void swapEnv(const char* name, const std::string& value, std::string& old, bool& had) {
    if (const char* v = std::getenv(name)) {
        // Copied before setenv, which may invalidate the pointer from getenv. The flag tells a
        // variable that was unset from one that was empty.
        old = v;
        had = true;
    }
    setenv(name, value.c_str(), 1);
}

static void restoreEnv(const char* name, const std::string& old, bool had) {
    if (had)
        setenv(name, old.c_str(), 1);
    else
        unsetenv(name);
}

SuiteHomeTest::SuiteHomeTest() {
    swapEnv("TOV_HOME", home_.path(), oldHome_, hadHome_);
    std::filesystem::create_directory(home_ / "run");
    // The XDG rules want a runtime directory that its owner alone can access.
    std::filesystem::permissions(home_ / "run", std::filesystem::perms::owner_all);
    swapEnv("XDG_RUNTIME_DIR", home_ / "run", oldRuntime_, hadRuntime_);
}

SuiteHomeTest::~SuiteHomeTest() {
    restoreEnv("TOV_HOME", oldHome_, hadHome_);
    restoreEnv("XDG_RUNTIME_DIR", oldRuntime_, hadRuntime_);
}

InDirectory::InDirectory(const std::string& dir) {
    const std::filesystem::path old = std::filesystem::current_path();
    old_ = old.string();
    if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
}

InDirectory::~InDirectory() {
    if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_;
}

// A file that cannot be opened reads as an empty string, so a check for emptiness does not prove
// that the file exists.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    const std::string text = readFile(TOV_LogPath());
    // Only text ended by CR LF counts as a line: "a\r\nb" yields just "a", while an empty line
    // between two endings is kept.
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void SetLocalNow(int year, int month, int day, int hour, int minute, int second) {
    TOV_SetNow(LocalTime(year, month, day, hour, minute, second));
}

std::string binPath(const std::string& program) {
    const char* dir = std::getenv("LL_BIN_DIR");
    return std::string(dir ? dir : ".") + "/" + program;
}

int runProgram(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string path = binPath(program);
    argv.push_back(path.data());
    // posix_spawn takes non-const pointers, hence the copy. It must be complete before its
    // pointers are taken and must outlive the spawn call.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A program ended by a signal has no exit status and gives -1, the same as one that could not
    // be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lltest
