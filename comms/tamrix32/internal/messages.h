// What the library tells the host: host messages, the message lines of
// HM_MESSAGE, the line errors "Error %d: %s" and the texts of its error
// table, with or without the script file and line they happened at.
#pragma once

#include <string>
#include <string_view>

namespace ll {

// The host's answer to a message; 0 without a host.
int SendHostMessage(int message, const void* data);

// A message line of at most 127 characters, line end included.
void SendMessageLine(std::string_view text, std::string_view lineEnd);

// The library's own messages end with a carriage return and a line feed.
inline void SendLibraryMessage(std::string_view text) { SendMessageLine(text, "\r\n"); }

// "Error %d: %s": the I/O driver's error number and its standard text
// ("Device not available" for 0, a failure the driver gave no number for).
void ReportLineError(int error);

// The error texts of the script runtime, by their numbers in the table.
enum class ScriptError {
    OutOfMemory,
    StackOverflow,
    StackUnderflow,
    UnableToOpenFile,
    UnknownNodeType,
    UsedBeforeAssignment,
    UndeclaredSymbol,
    InvalidAssignment,
    NotAJumpLabel,
    NoExitStatement,
};
// The text with its "%s" filled.
std::string ScriptErrorText(ScriptError error, std::string_view detail = {});

// "(file) line n: text", with a new line.
void ReportAtLine(std::string_view file, int line, std::string_view text);
// The text alone, with a new line: an error outside any script.
void ReportOutsideScript(std::string_view text);

}  // namespace ll
