// The shared settings files. "sendar.ini" is opened and tightened before each
// write, so the scratch file that replaces it (which takes over the file's
// mode) never leaves a password readable by others, not even for a moment.
#include "platform/profile/suitesettings.h"

#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kCommSettingsName[] = "sendar.ini";
constexpr std::size_t kKeyLength = 9;

bool IsKey(const std::string& key) {
    if (key.size() != kKeyLength) return false;
    for (char c : key)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// Makes the file exist with mode 0600.
bool OwnerOnly(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ((st.st_mode & 07777) == 0600 || fchmod(fd, 0600) == 0);
    close(fd);
    return ok;
}

// The setting as written, cut one character past a key's length.
std::string KeySetting() {
    char key[kKeyLength + 2] = {};
    GetPrivateProfileString(kScrambleKeySection, kScrambleKeyName, "", key, sizeof key, kScrambleKeyFile);
    return key;
}

}  // namespace

std::string CommSettingsFile() { return TOV_ResolvePath(TOV_HomePath(kCommSettingsName).c_str()); }

int WriteCommSetting(const char* section, const char* key, const char* value) {
    const std::string path = CommSettingsFile();
    if (!OwnerOnly(path)) return 0;
    return WritePrivateProfileString(section, key, value, path.c_str());
}

std::string GetScrambleKey() {
    std::string key = KeySetting();
    return IsKey(key) ? key : std::string();
}

// A key set to something else is the deployer's to mend, so it is left alone.
int SetUpScrambleKey() {
    if (KeySetting().empty())
        WritePrivateProfileString(kScrambleKeySection, kScrambleKeyName, kNewHomeScrambleKey, kScrambleKeyFile);
    return !GetScrambleKey().empty();
}
