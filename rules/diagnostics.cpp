/*
 * Sends compile messages to a live window, or prints them to standard output when there is none.
 * SendMessage returns only once the message is handled, so the stack buffer holding a formatted
 * diagnostic lives long enough.
 */
#include "rules/internal/diagnostics.h"

#include "rules/rtt.h"

#include <cstdio>

namespace ll::rules {
namespace {

constexpr int kMessageBytes = 128;

void Send(HWND window, unsigned message, int line, const char* text) {
    if (IsWindow(window)) {
        SendMessage(window, message, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
    } else {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
}

}  // namespace

void ReportDiagnostic(HWND window, int line, const std::string& text) {
    char buffer[kMessageBytes];
    std::snprintf(buffer, sizeof buffer, "line %d: %s\n", line, text.c_str());
    Send(window, kRTTDiagnostic, line, buffer);
}

void ReportFatal(HWND window, int line, const char* text) { Send(window, kRTTFatal, line, text); }

}  // namespace ll::rules
