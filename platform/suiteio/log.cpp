// The system-messages log. Each line goes out in one write(2) on a descriptor
// opened with O_APPEND, so lines of concurrent processes never interleave;
// the file is opened per line, holds no sharing lock, and can be cleared by
// the viewer at any time. A log that exists as written is opened without
// resolving its name (which would look at the home and the name first);
// only when that open fails is the name resolved and the file made.
#include "platform/suiteio/log.h"

#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"
#include "platform/suiteio/internal/hometext.h"
#include "platform/suiteio/internal/report.h"
#include "platform/suiteio/names.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

std::string TOV_LogPath() { return TOV_ResolvePath(TOV_HomePath("sysmsg.log").c_str()); }

void TOV_Log(const char* line) {
    std::string record = line ? line : "";
    record += "\r\n";
    std::string path = ll::suiteio::withSlashes(ll::suiteio::homeText() + "sysmsg.log");
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        path = TOV_LogPath();
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    }
    if (fd < 0) {
        ll::suiteio::reportFileError("write to", path, errno);
        return;
    }
    ssize_t written;
    do {
        written = ::write(fd, record.data(), record.size());
    } while (written < 0 && errno == EINTR);
    // A short write is not completed: a second write could land between
    // another process's lines.
    if (written != static_cast<ssize_t>(record.size()))
        ll::suiteio::reportFileError("write to", path, written < 0 ? errno : ENOSPC);
    ::close(fd);
}
