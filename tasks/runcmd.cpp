// RunCmd: a program started from the words of a command line with
// posix_spawnp, never through a shell, so no character of the line is
// interpreted beyond the word split. A program not waited for is reaped by a
// thread of its own, so no ended child lingers.
#include "tasks/utilities.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Words at blanks and tabs; a double quote starts or ends a group in which
// blanks are kept; the quotes themselves are dropped.
std::vector<std::string> SplitWords(const char* line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (const char* c = line; *c; ++c) {
        if (*c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((*c == ' ' || *c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += *c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// The exit code as the system reports it; a program ended by a signal
// reports 128 plus the signal, as shells show it.
int ExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 0;
}

}  // namespace

int RunCmd(const char* commandLine, int /*showWindow*/, int wait) {
    if (!commandLine) return 0;
    std::vector<std::string> words = SplitWords(commandLine);
    if (words.empty()) return 0;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // Only the standard streams pass to the program.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return 0;

    int status = 0;
    if (wait) {
        while (waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) return 0;
        return ExitCode(status);
    }
    if (waitpid(pid, &status, WNOHANG) == pid) return ExitCode(status);
    std::thread([pid] {
        int ended;
        while (waitpid(pid, &ended, 0) < 0 && errno == EINTR) {}
    }).detach();
    return STILL_ACTIVE;
}
