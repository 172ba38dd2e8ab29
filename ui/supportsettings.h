// Where the Technical Support dialog finds the maker's contact details: keys
// of one section of the suite's settings file, each with a neutral default
// used while the key is missing.
#pragma once

#include "ui/api.h"

#include <string>

inline constexpr char kSupportSettingsFile[] = "tov32.ini";
inline constexpr char kSupportSection[] = "TechSupport";

// Key and default of each contact detail.
struct SupportSetting {
    const char* key;
    const char* defaultValue;
};
inline constexpr SupportSetting kSupportPhone{"Phone", "(not set)"};
inline constexpr SupportSetting kSupportFax{"Fax", "(not set)"};
inline constexpr SupportSetting kSupportEmail{"EMail", "support@example.com"};
inline constexpr SupportSetting kSupportHomePage{"HomePage", "https://example.com/"};
inline constexpr SupportSetting kSupportPage{"SupportPage", "https://example.com/support"};
inline constexpr SupportSetting kSupportUpdatesPage{"UpdatesPage", "https://example.com/updates"};

// The setting's value from [TechSupport] of tov32.ini in the suite home.
TOVUI_API std::string ReadSupportSetting(const SupportSetting& setting);
