// The profile calls: look a value up in the parsed file and copy it out by the
// Windows rules for cutting, defaults and name lists. Nothing here throws: a
// file that cannot be read or parsed gives the default.
#include "platform/profile/profile.h"

#include "platform/profile/internal/iniedit.h"
#include "platform/profile/internal/inistore.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kWinIni = "win.ini";

// The C string a caller sees of a stored text: up to its first NUL.
std::string_view AsCString(std::string_view s) { return s.substr(0, s.find('\0')); }

unsigned CopyText(std::string_view text, char* out, unsigned size) {
    std::size_t n = text.size() < size ? text.size() : size - 1;
    std::memmove(out, text.data(), n);  // the default may lie in out itself
    out[n] = '\0';
    return static_cast<unsigned>(n);
}

// Names one after another, each ending with a NUL, and a second NUL at the end.
unsigned CopyList(const std::vector<std::string_view>& names, char* out, unsigned size) {
    std::string list;
    for (std::string_view name : names) (list += AsCString(name)) += '\0';
    if (list.size() < size) {
        std::memcpy(out, list.data(), list.size());
        out[list.size()] = '\0';
        if (list.empty() && size > 1) out[1] = '\0';
        return static_cast<unsigned>(list.size());
    }
    if (size < 2) {
        out[0] = '\0';
        return 0;
    }
    std::memcpy(out, list.data(), size - 2);
    out[size - 2] = out[size - 1] = '\0';
    return size - 2;
}

std::vector<std::string_view> SectionNames(const ll::IniData& data) {
    std::vector<std::string_view> names;
    for (const ll::IniSection& s : data.sections) names.push_back(s.name);
    return names;
}

std::vector<std::string_view> KeyNames(const ll::IniSection* section) {
    std::vector<std::string_view> names;
    if (section)
        for (const auto& key : section->keys) names.push_back(key.first);
    return names;
}

std::string_view DefaultText(const char* defaultValue) {
    std::string_view text = defaultValue ? defaultValue : "";
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Blanks, an optional sign and decimal digits; the digits wrap as the 32-bit
// arithmetic of the Windows call does.
int ParseInt(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<unsigned>(*text - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

}  // namespace

unsigned GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* out,
                                 unsigned size, const char* file) {
    if (!out || size == 0) return 0;
    try {
        std::shared_ptr<const ll::IniData> data = ll::LoadProfile(ll::ProfilePath(file));
        if (!section) return CopyList(SectionNames(*data), out, size);
        const ll::IniSection* found = data->Find(section);
        if (!key) return CopyList(KeyNames(found), out, size);
        if (const std::string* value = found ? found->Find(key) : nullptr)
            return CopyText(AsCString(*value), out, size);
    } catch (...) {
        // Out of memory reading the file: the default stands.
    }
    return CopyText(DefaultText(defaultValue), out, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
    if (!section || !key) return defaultValue;
    char text[32];
    if (GetPrivateProfileString(section, key, "", text, sizeof text, file) == 0) return defaultValue;
    return ParseInt(text);
}

int WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    const ProfileEntry write{section, key, value};
    return WritePrivateProfileStrings(&write, 1, file);
}

int WritePrivateProfileStrings(const ProfileEntry* writes, unsigned count, const char* file) {
    // A line break would end the line early and make the rest of the text
    // into lines of its own: other keys, even other sections.
    auto breaksLine = [](const char* text) { return text && std::strpbrk(text, "\r\n"); };
    bool create = false;
    for (unsigned i = 0; i < count; ++i) {
        const ProfileEntry& w = writes[i];
        if (!w.section || breaksLine(w.section) || breaksLine(w.key) || breaksLine(w.value)) return 0;
        create = create || (w.key && w.value);
    }
    try {
        auto edit = [&](std::string_view old) {
            std::string text(old);
            for (unsigned i = 0; i < count; ++i)
                text = ll::EditIni(text, writes[i].section, writes[i].key, writes[i].value);
            return text;
        };
        return ll::RewriteProfile(ll::ProfilePath(file), create, edit) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

unsigned GetProfileString(const char* section, const char* key, const char* defaultValue, char* out, unsigned size) {
    return GetPrivateProfileString(section, key, defaultValue, out, size, kWinIni);
}

int GetProfileInt(const char* section, const char* key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}

int WriteProfileString(const char* section, const char* key, const char* value) {
    return WritePrivateProfileString(section, key, value, kWinIni);
}
