// Messages to the host. Every line is cut so that it keeps its line end
// within 127 characters, as the suite's message buffers held them.
#include "comms/tamrix32/internal/messages.h"

#include "comms/records.h"
#include "comms/tamrix32/internal/state.h"

#include <cstring>

namespace ll {

namespace {

constexpr std::size_t kMessageLimit = 127;

// Indexed by the numeric value of ScriptError, so the order here must match that enum.
const char* const kScriptErrors[] = {
    "Out of Memory",
    "Stack Overflow",
    "Stack Underflow",
    "Unable to open file: '%s'",
    "Unknown node type",
    "Variable '%s' used before assignment",
    "Undeclared symbol '%s'",
    "Invalid assignment",
    "'%s' is not a valid jump label",
    "No EXIT statement found",
};

}  // namespace

int SendHostMessage(int message, const void* data) {
    CommMessageCallback host = State().messageCallback;
    return host ? host(message, const_cast<void*>(data)) : 0;
}

void SendMessageLine(std::string_view text, std::string_view lineEnd) {
    // A one-character line end leaves 126 characters for the text. The subtraction is unsigned, so
    // lineEnd must not exceed the limit.
    std::string line(text.substr(0, kMessageLimit - lineEnd.size()));
    line += lineEnd;
    // The pointer dies with this local string when the call returns, so a host that keeps the text
    // must copy it.
    SendHostMessage(HM_MESSAGE, line.c_str());
}

void ReportLineError(int error) {
    std::string text = "Error " + std::to_string(error) + ":";
    // Code 0 has no failure text in strerror, so it reads "Error 0: Device not available".
    const char* standard = error ? std::strerror(error) : "Device not available";
    if (standard && *standard) (text += ' ') += standard;
    SendLibraryMessage(text);
}

std::string ScriptErrorText(ScriptError error, std::string_view detail) {
    std::string text = kScriptErrors[static_cast<int>(error)];
    // Plain replacement, not printf formatting: percent signs in detail stay literal, and messages
    // without a placeholder ignore it.
    if (std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, detail);
    return text;
}

void ReportAtLine(std::string_view file, int line, std::string_view text) {
    // The prefix counts towards the limit, so a long file name shortens the text.
    SendMessageLine("(" + std::string(file) + ") line " + std::to_string(line) + ": " + std::string(text), "\n");
}

void ReportOutsideScript(std::string_view text) { SendMessageLine(text, "\n"); }

}  // namespace ll
