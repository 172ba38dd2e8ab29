// The host messages, answered and logged. records.log has one line a record
// (tools/commhost/recordline.h); messages.log one line a message;
// terminal.log the terminal's bytes as they came.
#include "tools/commhost/host.h"
#include "tools/commhost/recordline.h"

#include <cstdarg>
#include <cstdint>

namespace {

FILE* OpenLog(const std::string& path, std::string& error) {
    // Opening with "wb" empties the log of an earlier session. The path is built by plain joining,
    // which is why logFolder must end in '/'.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) error = "cannot write " + path;
    return f;
}

}  // namespace

// Stops at the first failure with its reason in error. Logs opened up to then stay open and are
// closed by the destructor.
bool Host::open(const HostOptions& options, std::string& error) {
    options_ = options;
    if (!options.requests.empty() && !requests_.load(options.requests, error)) return false;
    return (records_ = OpenLog(options.logFolder + "records.log", error)) &&
           (messages_ = OpenLog(options.logFolder + "messages.log", error)) &&
           (terminal_ = OpenLog(options.logFolder + "terminal.log", error));
}

Host::~Host() {
    for (FILE* f : {records_, messages_, terminal_})
        if (f) std::fclose(f);
}

// Adds the line end itself, so formats carry none. Does nothing until messages.log is open.
void Host::log(const char* format, ...) {
    if (!messages_) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(messages_, format, args);
    va_end(args);
    std::fputc('\n', messages_);
}

void Host::terminal(const char* bytes, int count) {
    // The test for a positive count comes before the cast, which would turn a negative one into a
    // huge size.
    if (terminal_ && count > 0) std::fwrite(bytes, 1, static_cast<std::size_t>(count), terminal_);
}

// Gives true once in a session, so the pump asks for a single cancel.
bool Host::cancelDue() {
    if (cancelled_) return false;
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    // Whichever limit is reached first counts, and a limit of 0 is off. With cancelAfterRecords 3
    // the cancel falls due at the first pump after the third record. The time runs from the
    // construction of the Host, before the library is loaded.
    cancelled_ = (options_.cancelAfterRecords > 0 && recordsSeen_ >= options_.cancelAfterRecords) ||
                 (options_.cancelAfterMs > 0 && elapsed >= std::chrono::milliseconds(options_.cancelAfterMs));
    if (cancelled_) log("cancel after %ld records", recordsSeen_);
    return cancelled_;
}

// Needs a successful open(), since records_ is not checked here.
void Host::record(int number, const void* data) { std::fputs(RecordLine(number, data).c_str(), records_); }

// The return value is the answer the library gets. Messages that must fill in or read a record
// answer 0 on null data, without touching the request list or the record count.
int Host::message(int number, void* data) {
    // Some messages pass a plain number in the pointer argument; for those value is read and data
    // is never dereferenced.
    const auto value = reinterpret_cast<intptr_t>(data);
    if (IsRequestListMessage(number)) {
        if (!data) return 0;
        auto& request = *static_cast<RequestRecord*>(data);
        const bool given = requests_.next(number, request);
        log("%d %s", number, given ? LogText(std::string(request.symbol()).c_str()).c_str() : "-");
        return given;
    }
    switch (number) {
    case HM_DATA: {
        if (!data) return 0;
        record(number, data);
        ++recordsSeen_;
        // The count is raised first, so refuseRecord 1 refuses the first record and 0 matches
        // none. A refused record has already been logged and counted.
        return recordsSeen_ == options_.refuseRecord ? 0 : 1;
    }
    case HM_HEADLINE:
    case HM_ARTICLE_STORED:
        if (data) record(number, data);
        return 1;
    case HM_REWIND_REQUESTS:
        requests_.rewind();
        log("4099");
        return 1;
    case HM_FIELD_SELECTION: {
        if (!data) return 0;
        const bool wanted = requests_.fieldSelection(*static_cast<FieldSelection*>(data));
        log("4114 %d", wanted);
        return wanted;
    }
    case HM_SYMBOL_LOOKUP: {
        if (!data) return 0;
        auto& lookup = *static_cast<SymbolLookup*>(data);
        // Copied before lookUp gets the record, so the log shows the symbol as it was asked for,
        // whatever lookUp does to it.
        const std::string asked(lookup.symbol());
        const bool known = requests_.lookUp(lookup);
        log("4106 %s %d", LogText(asked.c_str()).c_str(), known);
        return known;
    }
    case HM_AMOUNT_TOTAL:
        // Nine significant digits are enough to tell any two float values apart.
        log("4104 %.9g", data ? *static_cast<const float*>(data) : 0.0f);
        return 1;
    case HM_TIMER:
    case HM_LINE_MODE:
    case HM_TERMINAL_SHOWN:
    case HM_ECHO:
        log("%d %d", number, value != 0);
        return 1;
    case HM_DIALOG_TEXT:
        if (data)
            log("4127 %s", LogText(static_cast<const char*>(data)).c_str());
        else
            log("4127 (opening)");
        // The configured answer holds for the opening call and for every text alike.
        return options_.dialogAnswer;
    case HM_TEXT:
    case HM_PROBLEM_TEXT:  // a text, or a record whose symbol comes first
    case HM_MESSAGE:
    case HM_MARKED_TEXT:
    case HM_TERMINAL_TEXT:
        log("%d %s", number, LogText(static_cast<const char*>(data)).c_str());
        return 1;
    default:  // 4105, 4110 and messages the host does not know: their number
        log("%d", number);
        return 1;
    }
}
