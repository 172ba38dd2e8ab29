// The line: the pass-through operations on the bound I/O driver, the pattern
// wait of the scripts, and the read, write and filter the service driver
// works through. Waits keep their time on the monotonic clock and pump the
// host's events at every empty poll and every few milliseconds while bytes
// flow, so the host stays alive and its Cancel is seen.
//
// The service drivers read a byte a call, so the service read takes what the
// driver has in one call and hands it out from a buffer of its own. Every
// read of the line (Comm_Read, and the pattern wait through it) takes those
// bytes first, so none is lost or taken twice; closing or opening the line
// drops them, and a switch to seven-bit clears their bit 7 as the driver
// would have. Bytes already taken keep their bit 7 cleared when the line
// switches to eight-bit: they came before the switch.
#include "comms/records.h"
#include "comms/tamrix32/internal/line.h"
#include "comms/tamrix32/internal/messages.h"
#include "comms/tamrix32/internal/state.h"
#include "comms/tamrix32/tamrix32.h"

#include "platform/base/asciicase.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using ll::State;
using Clock = std::chrono::steady_clock;

namespace ll {

namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(3);
constexpr auto kIdleRound = std::chrono::milliseconds(1);
constexpr unsigned kBytesPerClockLook = 256;
constexpr std::size_t kShortestWindow = 32;

Clock::time_point lastPump;

void Pump() {
    Comm_Idle();
    lastPump = Clock::now();
}

// A flow of bytes asks at every buffer of them, not at every byte.
void PumpWhenDue() {
    if (Clock::now() - lastPump >= kPumpInterval) Pump();
}

// Bytes taken from the driver and not yet handed out. A service read hands
// them out at once up to `quick`: that is `end`, or 0 while a cancel is
// asked for or the echo is on, which the long way sees to at every byte.
// The service driver is given the same view (SrvcSetReadAhead) and takes
// bytes below `quick` itself.
struct ReadAhead : ServiceReadAhead {
    char buffer[4096];
    int end = 0;

    ReadAhead() { bytes = buffer; }
    void clear() { at = end = quick = 0; }
    void refresh() { quick = State().cancel() || State().echo() ? 0 : end; }

    int take(char* out, int count) {
        const int n = std::min(count, end - at);
        std::memcpy(out, bytes + at, static_cast<std::size_t>(n > 0 ? n : 0));
        at += n;
        return n;
    }
    // One read of the driver into the empty buffer; false when it gave
    // nothing. Each buffer of bytes that flows sees whether a pump is due.
    bool fill(ReadProc read) {
        PumpWhenDue();
        at = end = 0;
        const int n = read ? read(buffer, static_cast<int>(sizeof buffer)) : 0;
        end = std::clamp(n, 0, static_cast<int>(sizeof buffer));
        refresh();
        return end > 0;
    }
} ahead;

// A round of a wait that found nothing lasts at least a millisecond, so a
// wait on a driver that answers at once does not spin.
void IdleRound(Clock::time_point began) {
    if (Clock::now() - began < kIdleRound) std::this_thread::sleep_until(began + kIdleRound);
}

void ShowOnTerminal(const char* bytes, int count) {
    if (State().dataCallback && count > 0) State().dataCallback(bytes, count);
}

// The rest of a service read: bytes as they come, a pump and a pause at
// every empty poll, until the count, a time-out, a cancel or a line error.
[[gnu::noinline]] int WaitForBytes(char* buffer, int count, int timeoutSeconds) {
    CommState& s = State();
    const auto timeout = std::chrono::seconds(timeoutSeconds == -1 ? s.readTimeout : timeoutSeconds);
    int got = 0;
    Clock::time_point quiet{};  // since when no byte came
    for (;;) {
        if (s.cancel()) return -1;
        // The round begins before the poll: a driver that waited for bytes
        // has spent the round already, and one that answers at once rests.
        const Clock::time_point round = Clock::now();
        while (got < count && (ahead.at < ahead.end || ahead.fill(s.io.read))) {
            buffer[got] = ahead.bytes[ahead.at++];
            if (s.echo()) ShowOnTerminal(buffer + got, 1);
            ++got;
            quiet = {};
            if (s.cancel()) return -1;
        }
        if (got >= count) return count;
        if (Comm_GetErrorNo() != 0) {
            s.ioError = true;
            return -1;
        }
        Pump();
        const Clock::time_point now = Clock::now();
        if (quiet == Clock::time_point{})
            quiet = now;
        else if (now - quiet >= timeout)
            return 0;
        IdleRound(round);
    }
}

}  // namespace

void CommState::setCancel(bool on) {
    cancel_ = on;
    ahead.refresh();
}

void CommState::setEcho(bool on) {
    echo_ = on;
    ahead.refresh();
}

ServiceReadAhead* ServiceReadView() { return &ahead; }

int ServiceRead(char* buffer, int count, int timeoutSeconds) {
    if (count == 1 && ahead.at < ahead.quick) {
        *buffer = ahead.bytes[ahead.at++];
        return 1;
    }
    return WaitForBytes(buffer, count, timeoutSeconds);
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
        s.setEcho(data != nullptr);
        return 1;
    case HM_TERMINAL_TEXT:
        if (data && s.dataCallback)
            ShowOnTerminal(static_cast<const char*>(data),
                           static_cast<int>(std::strlen(static_cast<const char*>(data))));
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

int Comm_Open(const char* text) {
    ll::ahead.clear();
    return State().io.open ? State().io.open(text) : -1;
}

int Comm_Close() {
    ll::ahead.clear();
    return State().io.close ? State().io.close() : -1;
}

int Comm_Read(char* buffer, int count) {
    if (ll::ahead.at < ll::ahead.end) return ll::ahead.take(buffer, count);
    return State().io.read ? State().io.read(buffer, count) : -1;
}

int Comm_Write(const char* bytes, int count) { return State().io.write ? State().io.write(bytes, count) : -1; }

int Comm_Ioctl(int code, const char* text) {
    if (code == 3)
        for (int i = ll::ahead.at; i < ll::ahead.end; ++i)
            ll::ahead.bytes[i] = static_cast<char>(ll::ahead.bytes[i] & 0x7F);
    return State().io.ioctl ? State().io.ioctl(code, text) : -1;
}

int Comm_GetErrorNo() { return State().io.getErrorNo ? State().io.getErrorNo() : 19; }

int Comm_Idle() {
    GetDialogHost().pumpMessages(0);
    return State().dialog != nullptr;
}

int Comm_WaitFor(int tenths, int count, const char* const* patterns) {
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
    for (Clock::time_point round = Clock::now();; ll::IdleRound(round), round = Clock::now()) {
        ll::Pump();
        if (Clock::now() >= deadline) return -2;
        if (s.cancel()) {
            s.setCancel(false);
            return -1;
        }
        char c;
        bool flooded = false;  // a flood of bytes still sees the clock, the host and a cancel
        for (unsigned taken = 1; watching && !flooded && Comm_Read(&c, 1) == 1; ++taken) {
            c = ll::AsciiUpper(c);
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
