// Reading the fundamentals settings: texts cut at the width the suite read
// them with, and ';' lists of field numbers into bit sets (empty items are
// skipped, numbers outside the set ignored).
#include "fundamentals/internal/settings.h"

#include "market/paths.h"
#include "platform/profile/profile.h"

#include <cstdlib>
#include <vector>

namespace ll::fund {

std::string SettingsPath() { return std::string(GetProjectPath()) + kSettingsName; }

std::string ExtSection(const char* fieldsType) { return std::string(fieldsType) + "-EXT"; }

std::string ReadText(const char* section, const char* key, const char* defaultValue, const char* file, int maxChars) {
    std::vector<char> text(static_cast<std::size_t>(maxChars) + 1);
    GetPrivateProfileString(section, key, defaultValue, text.data(), static_cast<unsigned>(text.size()), file);
    return text.data();
}

void ReadFieldSet(unsigned char* set, const char* key, const char* section, const char* file, int maxChars) {
    const std::string list = ReadText(section, key, "", file, maxChars);
    std::size_t at = 0;
    while (at < list.size()) {
        std::size_t end = list.find(';', at);
        if (end == std::string::npos) end = list.size();
        if (end > at) AddToSet(set, std::atoi(list.substr(at, end - at).c_str()));
        at = end + 1;
    }
}

}  // namespace ll::fund
