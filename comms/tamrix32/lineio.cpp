// The line: the pass-through operations on the bound I/O driver, the pattern
// wait of the scripts, and the read, write and filter the service driver
// works through. Waits keep their time on the monotonic clock and pump the
// host's events at every empty poll and every few milliseconds while bytes
// flow, so the host stays alive and its Cancel is seen.
#include "comms/records.h"
#include "comms/tamrix32/internal/line.h"
#include "comms/tamrix32/internal/messages.h"
#include "comms/tamrix32/internal/state.h"
#include "comms/tamrix32/tamrix32.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

using ll::State;
using Clock = std::chrono::steady_clock;

namespace ll {

namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(3);
constexpr unsigned kBytesPerClockLook = 256;
constexpr std::size_t kShortestWindow = 32;

Clock::time_point lastPump;
unsigned bytesSinceClockLook = 0;

void Pump() {
    Comm_Idle();
    lastPump = Clock::now();
    bytesSinceClockLook = 0;
}

// One byte of the driver, when it has one ready.
bool ReadByte(char& c) { return Comm_Read(&c, 1) == 1; }

void ShowOnTerminal(const char* bytes, int count) {
    if (State().dataCallback && count > 0) State().dataCallback(bytes, count);
}

}  // namespace

void PumpWhenDue() {
    if (++bytesSinceClockLook < kBytesPerClockLook) return;
    bytesSinceClockLook = 0;
    if (Clock::now() - lastPump >= kPumpInterval) Pump();
}

int ServiceRead(char* buffer, int count, int timeoutSeconds) {
    CommState& s = State();
    const auto timeout = std::chrono::seconds(timeoutSeconds == -1 ? s.readTimeout : timeoutSeconds);
    int got = 0;
    bool waiting = false;  // since the last byte, with the time it came
    Clock::time_point since;
    for (;;) {
        if (s.cancel) return -1;
        char c;
        while (got < count && ReadByte(c)) {
            buffer[got++] = c;
            waiting = false;
            if (s.echo) ShowOnTerminal(&c, 1);
            PumpWhenDue();
            if (s.cancel) return -1;
        }
        if (got >= count) return count;
        if (Comm_GetErrorNo() != 0) {
            s.ioError = true;
            return -1;
        }
        Pump();
        const Clock::time_point now = Clock::now();
        if (!waiting) {
            waiting = true;
            since = now;
        } else if (now - since >= timeout) {
            return 0;
        }
    }
}

int ServiceWrite(int echo, const char* bytes, int count) {
    CommState& s = State();
    const int written = Comm_Write(bytes, count);
    const int error = Comm_GetErrorNo();
    if (echo) ShowOnTerminal(bytes, std::min(written, count));
    s.ioError = written < count || error != 0;
    return s.ioError ? -1 : count;
}

int ServiceFilter(int message, void* data) {
    CommState& s = State();
    switch (message) {
    case HM_ECHO:
        s.echo = data != nullptr;
        return 1;
    case HM_TERMINAL_TEXT:
        if (data) ShowOnTerminal(static_cast<const char*>(data), static_cast<int>(std::strlen(static_cast<const char*>(data))));
        return 1;
    case HM_LINE_MODE:
        Comm_Ioctl(data ? 4 : 3, nullptr);
        break;
    default:
        break;
    }
    return SendHostMessage(message, data);
}

}  // namespace ll

int Comm_Open(const char* text) { return State().io.open ? State().io.open(text) : -1; }
int Comm_Close() { return State().io.close ? State().io.close() : -1; }
int Comm_Read(char* buffer, int count) { return State().io.read ? State().io.read(buffer, count) : -1; }
int Comm_Write(const char* bytes, int count) { return State().io.write ? State().io.write(bytes, count) : -1; }
int Comm_Ioctl(int code, const char* text) { return State().io.ioctl ? State().io.ioctl(code, text) : -1; }
int Comm_GetErrorNo() { return State().io.getErrorNo ? State().io.getErrorNo() : 19; }

int Comm_Idle() {
    GetDialogHost().pumpMessages(0);
    return State().dialog != nullptr;
}

int Comm_WaitFor(int tenths, int count, const char* const* patterns) {
    using ll::Pump;
    ll::CommState& s = State();
    const bool watching = count > 0 && patterns;
    std::vector<std::string_view> wanted;
    std::size_t longest = ll::kShortestWindow;
    for (int i = 0; watching && i < count; ++i) {
        wanted.emplace_back(patterns[i] ? patterns[i] : "");
        longest = std::max(longest, wanted.back().size());
    }
    std::string window(longest, ' ');
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(100) * tenths;
    for (;;) {
        Pump();
        if (Clock::now() >= deadline) return -2;
        if (s.cancel) {
            s.cancel = false;
            return -1;
        }
        char c;
        bool flooded = false;  // a flood of bytes still sees the clock, the host and a cancel
        for (unsigned taken = 1; watching && !flooded && ll::ReadByte(c); ++taken) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c == '\0') continue;
            window.erase(0, 1);
            window += c;
            ll::ShowOnTerminal(&c, 1);
            for (std::size_t i = 0; i < wanted.size(); ++i)
                if (window.find(wanted[i]) != std::string::npos) return static_cast<int>(i);
            flooded = taken % ll::kBytesPerClockLook == 0 && Clock::now() - ll::lastPump >= ll::kPumpInterval;
        }
        if (flooded) continue;
        if (const int error = Comm_GetErrorNo(); error != 0) {
            ll::ReportLineError(error);
            return -3;
        }
    }
}
