// The suite home, taken from the environment at every call: $TOV_HOME, else
// $XDG_DATA_HOME/ledgerline, else ~/.local/share/ledgerline. The result
// always ends with '/' and the folder exists once it is returned (if it can
// be made at all); a home made here gets its first settings at once.
#include "platform/suiteio/home.h"

#include "platform/suiteio/internal/hometext.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

const char* nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::string userHome() {
    if (const char* home = nonEmptyEnv("HOME")) return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_dir;
    return "/tmp";
}

// The settings a new home starts with. Written only into a file that does not
// exist yet, so a home made by two processes at once gets it once.
void WriteFirstSettings(const std::string& home) {
    int fd = open((home + kScrambleKeyFile).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string text =
        std::string("[") + kScrambleKeySection + "]\r\n" + kScrambleKeyName + "=" + kNewHomeScrambleKey + "\r\n";
    std::string_view rest = text;
    while (!rest.empty()) {
        ssize_t n = write(fd, rest.data(), rest.size());
        if (n <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    close(fd);
}

}  // namespace

std::string ll::suiteio::homeText() {
    std::string home;
    if (const char* v = nonEmptyEnv("TOV_HOME"))
        home = v;
    else if (const char* data = nonEmptyEnv("XDG_DATA_HOME"))
        home = std::string(data) + "/ledgerline";
    else
        home = userHome() + "/.local/share/ledgerline";
    if (home.back() != '/') home += '/';
    return home;
}

std::string TOV_SuiteHome() {
    const std::string home = ll::suiteio::homeText();
    std::error_code ignored;  // a home that cannot be made shows in the first file operation
    if (std::filesystem::create_directories(home, ignored)) WriteFirstSettings(home);
    return home;
}

std::string TOV_HomePath(const std::string& name) { return TOV_SuiteHome() + name; }
