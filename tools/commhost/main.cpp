// commhost, the communications host stand-in: runs one session of the
// communications library (StartSession, Connect, StartServiceConversation,
// Disconnect(1), EndSession) from the suite home, or a driver's set-up
// dialog on the Qt dialog host.
#include "tools/commhost/host.h"
#include "tools/commhost/library.h"

#include "platform/suiteio/home.h"
#include "platform/winmsg/dialoghost.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Either hands a driver's set-up to RunSetup or runs one scripted session. In a session the
// options configure a Host, the library calls back through two free functions that forward to it,
// and the dialog host installed for the session turns windows and boxes into log lines. The
// library's pump calls are also the point where a due cancel is passed back to it. Results go to
// standard output and the details to the Host's logs.
int RunSetup(const std::string& driver, int argc, char** argv);

namespace {

const char kUsage[] =
    "usage: commhost [options]    one session in the suite home; the logs go there\n"
    "       commhost setup NAME   the set-up dialog of the driver NAME\n"
    "options:\n"
    "  --requests FILE            the requests, field selection and symbol answers\n"
    "  --dialog 0|1               the answer to 4127 (1: the host shows the texts; default 1)\n"
    "  --refuse-record N          answer 0 to the N-th data record\n"
    "  --cancel-after-records N   cancel from the pump once N records came\n"
    "  --cancel-after-ms T        cancel from the pump T milliseconds after the start\n";

// The library's callbacks carry no context argument, so they find the session here. It has to be
// set before startSession and stay set until endSession has returned.
Host* host = nullptr;
// Shared with the pump, which needs cancelConnect while a call into the library is still running.
CommLibrary library;

int Message(int number, void* data) { return host->message(number, data); }
void Terminal(const char* bytes, int count) { host->terminal(bytes, count); }

// The connection dialog's window, as lines of messages.log.
class LoggedWindow : public ProgressWindow {
public:
    void setTitle(const char* text) override { host->log("window title %s", LogText(text).c_str()); }
    void setLine(int line, const char* text) override { host->log("window line %d %s", line, LogText(text).c_str()); }
    void hideCancelButton() override {}
    RECT rect() const override { return {0, 0, 370, 146}; }
    void move(int, int) override {}
    void show() override { host->log("window show"); }
    void hide() override { host->log("window hide"); }
};

// The dialog host of a session: no windows, and the pump is where the host's
// user would press Cancel.
class SessionDialogs : public DialogHost {
public:
    // The cancel callback is dropped, since no button exists to call it; cancels come from
    // pumpMessages.
    std::unique_ptr<ProgressWindow> createProgressWindow(HWND, int, std::function<void()>) override {
        return std::make_unique<LoggedWindow>();
    }
    // Answers at once, so a box never holds up an unattended session.
    int messageBox(HWND, const char* text, const char* caption, unsigned) override {
        host->log("box %s: %s", LogText(caption).c_str(), LogText(text).c_str());
        return IDOK;
    }
    void messageBeep(unsigned) override {}
    int pumpMessages(int) override {
        // cancelDue is true just once, so a longer run of pump calls does not repeat the cancel.
        if (host->cancelDue()) library.cancelConnect();
        return 0;
    }
    RECT screenRect() const override { return {0, 0, 1024, 768}; }
};

bool ParseNumber(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // Rejects an empty text, trailing characters as in "12x", and negative numbers.
    return end != text && *end == 0 && value >= 0;
}

bool ParseOptions(int argc, char** argv, HostOptions& options) {
    // Options come in pairs with their values, hence the step of two; a last option without its
    // value fails.
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) return false;
        const std::string option = argv[i];
        long n = 0;
        // Handled before the number check, because its value is a file name.
        if (option == "--requests") {
            options.requests = argv[i + 1];
            continue;
        }
        if (!ParseNumber(argv[i + 1], n)) return false;
        // A value above 1 for --dialog matches no branch below and ends in the usage text.
        if (option == "--dialog" && n <= 1)
            options.dialogAnswer = static_cast<int>(n);
        else if (option == "--refuse-record")
            options.refuseRecord = n;
        else if (option == "--cancel-after-records")
            options.cancelAfterRecords = n;
        else if (option == "--cancel-after-ms")
            options.cancelAfterMs = n;
        else
            return false;
    }
    return true;
}

// Prints the result of each library call on its own line. The exit code reflects only whether the
// session started; a failed Connect still gives 0.
int RunSession(const HostOptions& options) {
    std::string error;
    Host session;
    // The Host opens first, so its logs are ready before the library can call back.
    if (!session.open(options, error) || !LoadCommLibrary(library, error)) {
        std::fprintf(stderr, "commhost: %s\n", error.c_str());
        return 1;
    }
    host = &session;
    SessionDialogs dialogs;
    SetDialogHost(&dialogs);
    const int started = library.startSession(Terminal, Message);
    std::printf("StartSession %d\n", started);
    if (started) {
        const int connected = library.connect(nullptr);
        std::printf("Connect %d\n", connected);
        if (connected) std::printf("StartServiceConversation %d\n", library.startServiceConversation());
        // Runs even when Connect failed, so each started session is disconnected before it ends.
        std::printf("Disconnect %d\n", library.disconnect(1));
    }
    std::printf("EndSession %d\n", library.endSession());
    // dialogs and session are locals, so both global pointers are cleared before they go out of
    // scope.
    SetDialogHost(nullptr);
    host = nullptr;
    return started ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string home = TOV_SuiteHome();
    // Comes before the arguments are read, so a relative --requests file is looked up in the suite
    // home, not in the caller's folder.
    if (chdir(home.c_str()) != 0) {
        std::fprintf(stderr, "commhost: cannot use the suite home %s\n", home.c_str());
        return 1;
    }
    if (argc >= 2 && std::strcmp(argv[1], "setup") == 0) {
        if (argc != 3) {
            std::fputs(kUsage, stderr);
            // Exit code 2 stands for wrong usage, 1 for a session or home that could not be used.
            return 2;
        }
        return RunSetup(argv[2], argc, argv);
    }
    HostOptions options;
    options.logFolder = home;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return RunSession(options);
}
