// Detached starts by double fork: the middle process forks the program and
// ends at once, so the caller reaps only the middle one and the program is
// adopted by the system. Between fork and exec only async-signal-safe calls
// are made, as the caller may have other threads. The program reports its
// pid through a close-on-exec pipe, and the errno of a failed exec after it,
// so the pipe's end of file means the exec succeeded.
#include "platform/suiteio/launch.h"

#include "platform/base/asciicase.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Reads exactly size bytes; false at end of file or on an error.
bool readExactly(int fd, void* buffer, std::size_t size) {
    char* at = static_cast<char*>(buffer);
    while (size > 0) {
        ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool isExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

[[noreturn]] void execProgram(char* const argv[], int report) {
    setsid();
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);  // the report pipe is among them
    pid_t self = getpid();
    (void)!write(report, &self, sizeof self);
    execv(argv[0], argv);
    int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(127);
}

}  // namespace

std::string ProgramFolder() {
    if (const char* folder = std::getenv("TOV_PROGRAM_DIR"); folder && *folder) return folder;
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&ProgramFolder), &info) == 0 || !info.dli_fname) return {};
    std::string library = info.dli_fname;
    std::size_t slash = library.find_last_of('/');
    return slash == std::string::npos ? std::string() : library.substr(0, slash);
}

std::string DriverModulePath(std::string_view name, std::size_t longest) {
    if (name.empty() || name.size() > longest || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string_view::npos)
        return {};
    const std::string folder = ProgramFolder();
    if (folder.empty()) return {};
    std::string path = folder + "/lib";
    return path + ll::AsciiLowerText(name) + ".so";
}

std::string FindOnPath(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return isExecutableFile(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t begin = 0;
    while (begin <= folders.size()) {
        std::size_t end = folders.find(':', begin);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(begin, end - begin);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (isExecutableFile(candidate)) return candidate;
        begin = end + 1;
    }
    return {};
}

pid_t StartDetached(const std::string& path, const std::vector<std::string>& args) {
    std::vector<std::string> words{path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    pid_t middle = fork();
    if (middle == 0) {
        if (fork() == 0) execProgram(argv.data(), report[1]);
        _exit(0);
    }
    close(report[1]);
    if (middle > 0)
        while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {}
    pid_t started = -1;
    int execError = 0;
    bool reported = middle > 0 && readExactly(report[0], &started, sizeof started);
    bool failed = reported && readExactly(report[0], &execError, sizeof execError);
    close(report[0]);
    return reported && !failed ? started : -1;
}
