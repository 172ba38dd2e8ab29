// A compile's reports: to its window (0x464 "line %d: %s" and a line feed,
// 0x465 the bare fatal text) while the window lives, else to standard output.
#pragma once

#include "platform/winmsg/window.h"

#include <string>

namespace ll::rules {

void ReportDiagnostic(HWND window, int line, const std::string& text);
void ReportFatal(HWND window, int line, const char* text);

}  // namespace ll::rules
