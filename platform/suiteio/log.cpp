// The system-messages log. Each line goes out in one write(2) on a descriptor
// opened with O_APPEND, so lines of concurrent processes never interleave;
// outside a run the file is opened per line, it holds no sharing lock, and
// can be cleared by the viewer at any time. A log that exists as written is
// opened without resolving its name (which would look at the home and the
// name first); only when that open fails is the name resolved and the file
// made.
#include "platform/suiteio/log.h"

#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"
#include "platform/suiteio/internal/hometext.h"
#include "platform/suiteio/internal/report.h"
#include "platform/suiteio/names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The open log of this thread's runs.
struct HeldLog {
    int runs = 0;
    int fd = -1;
    std::string home;  // the home it was opened under
    std::string path;
};

thread_local HeldLog held;

// The log opened for appending under home, its path in path; -1 (errno set)
// when it cannot be.
int OpenLog(const std::string& home, std::string& path) {
    path = ll::suiteio::withSlashes(home + "sysmsg.log");
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        path = TOV_LogPath();
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    }
    return fd;
}

void CloseHeld() {
    if (held.fd >= 0) ::close(held.fd);
    held.fd = -1;
}

// The run's descriptor when it still writes to the log of home: a file
// deleted since has no name left.
bool HeldServes(const std::string& home) {
    struct stat st;
    return held.fd >= 0 && held.home == home && ::fstat(held.fd, &st) == 0 && st.st_nlink > 0;
}

}  // namespace

std::string TOV_LogPath() { return TOV_ResolvePath(TOV_HomePath("sysmsg.log").c_str()); }

void TOV_Log(const char* line) {
    std::string record = line ? line : "";
    record += "\r\n";
    const std::string home = ll::suiteio::homeText();
    std::string path;
    int fd;
    if (held.runs > 0 && HeldServes(home)) {
        fd = held.fd;
        path = held.path;
    } else {
        fd = OpenLog(home, path);
        if (fd < 0) {
            ll::suiteio::reportFileError("write to", path, errno);
            return;
        }
        if (held.runs > 0) {
            CloseHeld();
            held = {held.runs, fd, home, path};
        }
    }
    ssize_t written;
    do {
        written = ::write(fd, record.data(), record.size());
    } while (written < 0 && errno == EINTR);
    // A short write is not completed: a second write could land between
    // another process's lines.
    if (written != static_cast<ssize_t>(record.size()))
        ll::suiteio::reportFileError("write to", path, written < 0 ? errno : ENOSPC);
    if (fd != held.fd) ::close(fd);
}

ll::LogRun::LogRun() { ++held.runs; }

ll::LogRun::~LogRun() {
    if (--held.runs == 0) CloseHeld();
}
