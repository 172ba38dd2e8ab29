// The application manager's operations. A program is looked for among our
// processes with its executable name and taken to be the first of them (in
// pid order) that keeps a control socket beside ours; it runs when that one
// answers with a main window. Records handed to callers are copies kept in a
// library-owned list until the library is unloaded.
#include "support/carvol32/appmanager.h"

#include "platform/profile/profile.h"
#include "platform/suiteio/control.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/launch.h"
#include "support/carvol32/internal/procfs.h"

#include <signal.h>
#include <strings.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kCommandLineMax = 511;
constexpr std::size_t kNotepadFileMax = 119;
constexpr auto kStartWait = std::chrono::milliseconds(5000);
constexpr auto kStartPoll = std::chrono::milliseconds(20);
constexpr int kStartAskMs = 250;

// A deque keeps the records' addresses while it grows.
std::deque<WinApp> handedOut;

WinApp* handOut(const WinApp& record) {
    handedOut.push_back(record);
    handedOut.back().next = nullptr;
    return &handedOut.back();
}

// The record of a process's main window; its threadId is 0 when the process
// has ended meanwhile.
WinApp recordOf(pid_t pid, const std::string& exeName) {
    WinApp record;
    record.processId = static_cast<std::uint32_t>(pid);
    record.instance = record.windowInstance = 1;
    record.threadId = ll::ProcessStartTime(pid);
    record.hwnd = static_cast<std::uintptr_t>(pid);
    exeName.copy(record.exeName, sizeof record.exeName - 1);
    return record;
}

bool hasControlSocket(pid_t pid) {
    std::string path = ControlSocketPath(pid);
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

struct Windows {
    bool main = false;
    bool dialog = false;
};

// What the program reports of its windows; nothing when it does not answer.
Windows askWindows(pid_t pid, int timeoutMs = 1000) {
    std::string reply = SendControlRequest(pid, "windows", timeoutMs);
    if (reply.size() != 11 || reply.compare(0, 8, "windows ") != 0) return {};
    return {reply[8] == '1', reply[10] == '1'};
}

struct Running {
    WinApp record;
    Windows windows;
};

std::optional<Running> findRunning(const char* name) {
    for (const ll::ProcessEntry& process : ll::ProcessesRunning(ll::ProgramStem(name))) {
        if (!hasControlSocket(process.pid)) continue;
        Windows windows = askWindows(process.pid);
        WinApp record = recordOf(process.pid, process.exeName);
        if (!windows.main || record.threadId == 0) return std::nullopt;
        return Running{record, windows};
    }
    return std::nullopt;
}

// Waits until the new program answers with a main window or has ended, at
// most kStartWait.
void waitUntilAnswering(pid_t pid) {
    const std::uint64_t started = ll::ProcessStartTime(pid);
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ll::ProcessStartTime(pid) != started || askWindows(pid, kStartAskMs).main) return;
        std::this_thread::sleep_for(kStartPoll);
    }
}

// The editor program: tov32.ini [AppManager] Editor, else $VISUAL, else
// $EDITOR, else xdg-open.
std::string editorProgram() {
    char configured[260] = {};
    if (GetPrivateProfileString("AppManager", "Editor", "", configured, sizeof configured, "tov32.ini") > 0)
        return configured;
    for (const char* variable : {"VISUAL", "EDITOR"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "xdg-open";
}

}  // namespace

int WinApp::IsValid() const {
    const auto pid = static_cast<pid_t>(processId);
    if (threadId == 0 || ll::ProcessStartTime(pid) != threadId) return 0;
    return !hasControlSocket(pid) || askWindows(pid).main;
}

int ExecApplication(const char* name, const char* args) {
    if (!name) return 0;
    if (findRunning(name)) return 1;
    // The command line the suite built, "name.exe args", bounds the request.
    const std::size_t argsLength = args ? std::strlen(args) : 0;
    const std::size_t extension = strcasestr(name, ".exe") ? 0 : 4;
    if (std::strlen(name) + extension + 1 + argsLength > kCommandLineMax) return 0;

    const std::string stem = ll::ProgramStem(name), folder = ProgramFolder();
    if (stem.empty() || folder.empty()) return 0;
    const std::string program = TOV_ResolvePath((folder + "/" + stem).c_str());
    std::vector<std::string> argv;
    if (argsLength > 0) argv.emplace_back(args);
    pid_t pid = StartDetached(program, argv);
    if (pid < 0) return 0;
    waitUntilAnswering(pid);
    return 1;
}

int ActivateApplication(const char* name) {
    std::optional<Running> running = findRunning(name);
    return running && SendControlRequest(static_cast<pid_t>(running->record.processId), "activate") == "ok";
}

int KillApplication(const char* name) {
    std::optional<Running> running = findRunning(name);
    if (!running) return 0;
    const auto pid = static_cast<pid_t>(running->record.processId);
    if (running->windows.dialog) {
        SendControlRequest(pid, "activate");  // brings the dialog forward
        return 0;
    }
    return SendControlRequest(pid, "close") == "ok";
}

WinApp* GetAppObject(const char* name) {
    std::optional<Running> running = findRunning(name);
    return running ? handOut(running->record) : nullptr;
}

WinApp* StartNotepad(const char* file) {
    if (!file || std::strlen(file) > kNotepadFileMax) return nullptr;
    const std::string program = FindOnPath(editorProgram());
    if (program.empty()) return nullptr;
    pid_t pid = StartDetached(program, {file});
    if (pid < 0) return nullptr;
    WinApp record = recordOf(pid, program.substr(program.find_last_of('/') + 1));
    return record.threadId ? handOut(record) : nullptr;
}

int KillNotepad(WinApp* record) {
    if (!record || !record->IsValid()) return 0;
    return kill(static_cast<pid_t>(record->processId), SIGTERM) == 0;
}

int InitAppManager() { return 1; }
int ExitAppManager() { return 1; }
