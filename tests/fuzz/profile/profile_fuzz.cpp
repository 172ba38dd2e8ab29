// Fuzzes the profile reader and writer with arbitrary file contents. Reads
// must never change the file and must honour the buffer size; a write must
// read back, and must leave every value read before it as it was.
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"

#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string directory, file;

void RemoveDirectory() {
    std::remove(file.c_str());
    rmdir(directory.c_str());
}

std::string ReadBytes() {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The names of a NUL-separated list ending with a second NUL.
std::vector<std::string> Names(const char* section) {
    std::vector<char> buffer(1 << 16);
    unsigned n = GetPrivateProfileString(section, nullptr, "", buffer.data(), static_cast<unsigned>(buffer.size()),
                                         file.c_str());
    if (n > buffer.size() - 2 || buffer[n] != '\0') abort();
    std::vector<std::string> names;
    for (const char* p = buffer.data(); p < buffer.data() + n; p += std::strlen(p) + 1) names.push_back(p);
    return names;
}

std::string Value(const std::string& section, const std::string& key) {
    std::vector<char> buffer(1 << 17);
    unsigned n = GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", buffer.data(),
                                         static_cast<unsigned>(buffer.size()), file.c_str());
    if (buffer[n] != '\0') abort();
    // A small buffer gets the same text, cut.
    char small[5];
    std::memset(small, '#', sizeof small);
    unsigned m = GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", small, 4, file.c_str());
    if (m != (n < 3 ? n : 3) || small[m] != '\0' || small[4] != '#' || std::memcmp(small, buffer.data(), m) != 0)
        abort();
    return std::string(buffer.data(), n);
}

using Values = std::map<std::pair<std::string, std::string>, std::string>;

Values ReadAll() {
    Values values;
    std::vector<std::string> sections = Names(nullptr);
    if (sections.size() > 8) sections.resize(8);
    for (const std::string& section : sections) {
        std::vector<std::string> keys = Names(section.c_str());
        if (keys.size() > 16) keys.resize(16);
        for (const std::string& key : keys) values[{section, key}] = Value(section, key);
    }
    return values;
}

// Names as a lookup compares them: blanks around them aside, case aside.
std::string Trimmed(const std::string& s) {
    const char* blanks = " \t\r\v\f\x1a";
    std::string::size_type first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(Trimmed(a).c_str(), Trimmed(b).c_str()) == 0;
}

// Values read before a write, other than those the write is about, must stay.
void ExpectKept(const Values& before, const std::string& section, const char* key) {
    for (const auto& [name, value] : before) {
        if (SameName(name.first, section) && (!key || SameName(name.second, key))) continue;
        if (Value(name.first, name.second) != value) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Writes flush to disk; on a memory file system that costs nothing.
    char dir[] = "/dev/shm/profile_fuzz.XXXXXX";
    char fallback[] = "/tmp/profile_fuzz.XXXXXX";
    const char* made = mkdtemp(dir);
    if (!made) made = mkdtemp(fallback);
    if (!made) abort();
    directory = made;
    file = directory + "/fuzz.ini";
    std::atexit(RemoveDirectory);
    TOV_SetAutoLibErrors(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteBytes(data, size);
    const std::string original = ReadBytes();
    Values before = ReadAll();
    GetPrivateProfileInt("a", "b", 0, file.c_str());
    if (ReadBytes() != original) abort();

    std::vector<std::string> sections = Names(nullptr);
    std::string section = sections.empty() || sections[0].empty() ? "Fuzz" : sections[0];
    if (section.find('\r') != std::string::npos) {
        // A name with a line break in it cannot be written back as one line.
        if (WritePrivateProfileString(section.c_str(), "fz", "written", file.c_str())) abort();
        if (ReadBytes() != original) abort();
        return 0;
    }
    if (!WritePrivateProfileString(section.c_str(), "fz", "written", file.c_str())) abort();
    if (Value(section, "fz") != "written") abort();
    ExpectKept(before, section, "fz");

    if (!WritePrivateProfileString(section.c_str(), "fz", nullptr, file.c_str())) abort();
    if (Value(section, "fz") != "\x01") abort();
    ExpectKept(before, section, "fz");

    if (!WritePrivateProfileString(section.c_str(), nullptr, nullptr, file.c_str())) abort();
    if (!Names(section.c_str()).empty()) abort();
    ExpectKept(before, section, nullptr);
    return 0;
}
