// A library's numbered messages: texts looked up in its string table, logged
// with today's date and the time, or shown in a message box. Texts are cut
// at 127 characters and formatted lines at 255, as the tables were sized.
#include "series/progress/modelessdlg.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "platform/suiteio/log.h"

#include <cstdio>
#include <cstring>

namespace ll::progress {

namespace {
constexpr int kTextSize = 128;
constexpr int kLineSize = 256;
}  // namespace

const char* LoadText(const ProgressLibrary& library, int id, char* buffer) {
    for (int i = 0; i < library.count; ++i) {
        if (library.strings[i].id != id) continue;
        std::snprintf(buffer, kTextSize, "%s", library.strings[i].text);
        return buffer;
    }
    return nullptr;
}

int LogMessageV(const ProgressLibrary& library, int id, va_list args) {
    char format[kTextSize];
    if (!LoadText(library, id, format)) return 0;
    char text[kLineSize];
    std::vsnprintf(text, sizeof text, format, args);
    char date[16], line[kLineSize + 32];
    std::snprintf(date, sizeof date, "%s", jdate2str(GetRealDosDate()));
    std::snprintf(line, sizeof line, "%s %s %s", date, time2str(GetDosTime()), text);
    TOV_Log(line);
    return 1;
}

int ShowMessage(const ProgressLibrary& library, HWND owner, const char* caption, int id, unsigned type) {
    char text[kTextSize];
    const char* shown = LoadText(library, id, text);
    return GetDialogHost().messageBox(owner, shown ? shown : "Message not found", caption, type & 0xFFFF);
}

}  // namespace ll::progress
