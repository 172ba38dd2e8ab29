// Date texts of any bytes, read in a date order and with a separator taken
// from the input: the day must come back in 16 bits, and a date shown in the
// same settings must read back as itself.
#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/profile/profile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

int settingsNow = -1;  // order * 256 + separator of win.ini, -1 before the first write

void useSettings(int order, unsigned char separator) {
    int key = order * 256 + separator;
    if (key == settingsNow) return;
    settingsNow = key;
    char orderText[4] = {static_cast<char>('0' + order), 0};
    char separatorText[2] = {static_cast<char>(separator), 0};
    WriteProfileString("intl", "iDate", orderText);
    WriteProfileString("intl", "sDate", separatorText);
    ReadIntlDateSettings();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static char home[] = "/tmp/fuzz-datetext.XXXXXX";
    if (!mkdtemp(home)) std::abort();
    setenv("TOV_HOME", home, 1);
    std::atexit([] { std::filesystem::remove_all(home); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // A separator that a profile value holds as written: printable, not a
    // digit, a quote or a comment mark.
    unsigned char separator = data[1];
    if (separator < '!' || separator > '~' || std::strchr("0123456789;\"'", separator)) separator = '/';
    useSettings(data[0] % 4, separator);

    std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    int day = str2jdate(text.c_str());
    if (day < INT16_MIN || day > INT16_MAX) std::abort();
    str2bdate(text.c_str());

    // Every date shown reads back as itself, in the 2-digit window 1950-2049.
    int d, m, y;
    j_to_dmy(day, &d, &m, &y);
    if (y >= 1950 && y <= 2049 && str2jdate(jdate2str(day)) != static_cast<int16_t>(day)) std::abort();
    return 0;
}
