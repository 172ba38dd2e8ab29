// Reading "sendar.ini" into the global variables. Each section's key list is
// read whole, however long; values keep at most 127 characters, and the key
// "password" (so spelled) is taken as written, since its scrambled text may
// hold a caret.
#include "comms/tamrix32/internal/settings.h"
#include "comms/tamrix32/internal/messages.h"
#include "comms/tamrix32/internal/state.h"

#include "platform/base/asciicase.h"
#include "platform/profile/profile.h"
#include "platform/profile/suitesettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace ll {

namespace {

constexpr unsigned kValueSize = 128;

// The section's keys, each NUL-terminated; the buffer grows until the list fits.
std::vector<std::string> SectionKeys(const std::string& path, const std::string& section) {
    std::vector<char> buffer(512);
    unsigned got;
    while ((got = GetPrivateProfileString(section.c_str(), nullptr, "", buffer.data(),
                                          static_cast<unsigned>(buffer.size()), path.c_str())) +
               2 >=
           buffer.size())
        buffer.resize(buffer.size() * 2);
    std::vector<std::string> keys;
    for (const char* key = buffer.data(); *key; key += std::strlen(key) + 1) keys.emplace_back(key);
    return keys;
}

void ReadSection(const std::string& path, const std::string& section) {
    SymbolTable& globals = *State().globals;
    for (const std::string& key : SectionKeys(path, section)) {
        const std::string name = "%" + AsciiLowerText(key);
        if (globals.find(name)) continue;
        char value[kValueSize];
        GetPrivateProfileString(section.c_str(), key.c_str(), "", value, sizeof value, path.c_str());
        globals.enter(name).assignText(key == "password" ? std::string(value) : Unescape(value));
    }
}

}  // namespace

std::string Unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '^' && i + 1 < value.size()) {
            c = value[++i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 64);
        }
        out += c;
    }
    return out;
}

bool ReadCommSettings() {
    const std::string path = CommSettingsFile();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        ReportOutsideScript(ScriptErrorText(ScriptError::UnableToOpenFile, path));
        return false;
    }
    close(fd);
    for (const char* section : {"config", "services", "drivers", "networks"}) ReadSection(path, section);
    for (const char* named : {"%service", "%network", "%driver"})
        if (const Symbol* s = FindGlobal(named); s && s->kind == Symbol::Kind::Text) ReadSection(path, s->text);
    return true;
}

}  // namespace ll
