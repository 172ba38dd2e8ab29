// Error reports of the file services: the automatic-report switch, the
// replaceable reporter and the memory-shortage handler. The reporter is never
// null; reports are whole texts handed over in one call.
#include "platform/suiteio/files.h"
#include "platform/suiteio/internal/report.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void reportToStandardError(const char* title, const char* text) { std::fprintf(stderr, "%s: %s\n", title, text); }

std::atomic<int> autoLibErrors{1};
std::atomic<TOVErrorReporter> reporter{&reportToStandardError};

void report(const char* title, const std::string& text) { reporter.load()(title, text.c_str()); }

std::string reasonFor(int err) {
    if (err == EBUSY) return "the file is in use by another program";
    char buffer[256];
    return strerror_r(err, buffer, sizeof buffer);  // the GNU form returns the text
}

}  // namespace

void ll::suiteio::reportFileError(std::string_view verb, std::string_view path, int err, std::string_view path2) {
    if (!autoLibErrors.load()) return;
    std::string text = "Cannot ";
    text.append(verb).append(" \"").append(path).append("\"");
    if (!path2.empty()) text.append(" to \"").append(path2).append("\"");
    text.append(": ").append(reasonFor(err));
    report("File Error", text);
}

void TOV_SetAutoLibErrors(int on) { autoLibErrors.store(on ? 1 : 0); }

int TOV_GetAutoLibErrors() { return autoLibErrors.load(); }

void TOV_ErrorHandler(const char* title, int /*style: the suite's message-box style*/, int code) {
    std::string text;
    switch (code) {
    case 5:
        text = "Not enough memory for the page cache.";
        break;
    case 6:
        text = "Not enough memory for indicator work.";
        break;
    default:
        text = "Not enough memory (code " + std::to_string(code) + ").";
        break;
    }
    report(title && *title ? title : "Error", text);
}

TOVErrorReporter TOV_SetErrorReporter(TOVErrorReporter next) {
    return reporter.exchange(next ? next : &reportToStandardError);
}
