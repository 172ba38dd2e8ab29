// A whole session of 5,000 tickers for one day with each data service:
// commhost with the library, the service driver and SERIALIO against
// commpeer on a pseudo-terminal, beside a plain client that trades the same
// bytes with the same peer (the driver's recorded request line at each
// prompt). Wall time, and the bytes each way as counters. The session should
// stay within 1.5x of the plain client.
#include "bench/comms/benchhome.h"
#include "comms/tamrix32/tamrix32.h"
#include "tests/comms/spawn.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Times complete log-in and price sessions against a peer process on a pseudo-terminal, once
// through the library's host program and once through a hand-written client. SessionHome prepares
// the scenario, requests and scripts, and starts a new peer for each session. A driver session has
// to come first, because the peer's transcript of it supplies the lines that the plain client
// sends back. A session counts as good only if the peer also exits with 0.
constexpr int kTickers = 5000;
const char kPassword[] = "SECRET7";

// A file that cannot be opened gives an empty string, which lets startPeer poll for output that is
// not there yet.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds the home and the current peer for one service. home_ is built before the constructor's
// body runs, so the folder already exists when the files are written.
class SessionHome {
public:
    explicit SessionHome(bool dialData) : dialData_(dialData) {
        std::string scenario = "today 01/15/99\n", requests;
        // The symbols run from T1000 to T5999, and each gets one price in the scenario and one
        // request for the same day.
        for (int t = 0; t < kTickers; ++t) {
            const std::string symbol = "T" + std::to_string(1000 + t);
            scenario += "price " + symbol + " 01/15/99 1000 1025 975 1005 12300\n";
            requests +=
                std::string(dialData ? "4096" : "4098") + " symbol=" + symbol + " kind=S start=01/15/99 end=01/15/99\n";
        }
        home_.write("scenario.txt", scenario);
        home_.write("requests.txt", requests);
        // Crypto works in place, so the password is copied into a buffer of the same size, its 7
        // letters and the terminator. The script's decrypt turns the stored form back before
        // sending it.
        char scrambled[sizeof kPassword];
        std::memcpy(scrambled, kPassword, sizeof kPassword);
        Crypto(scrambled, 0);
        scrambled_ = scrambled;
        // Each wait jumps to the next label when its prompt arrives and otherwise falls through to
        // exit "NO", so "CONNECTED" is reached only after all three prompts.
        home_.write("tovconn.scr",
                    std::string("init %line; sendm \"ATDT5551212\"; wait \"LOGIN:\" goto l until 50; exit \"NO\";\n"
                                "l: send %userid & \"^M\"; wait \"PASSWORD:\" goto p until 50; exit \"NO\";\n"
                                "p: send decrypt(%password) & \"^M\"; wait \"WELCOME\" goto w until 50; exit \"NO\";\n"
                                "w: ") +
                        (dialData ? "" : "mode binary; ") + "exit \"CONNECTED\";\n");
        home_.write("disconct.scr", "exit \"CONNECTED\";");
        // The clock is set to the same day as the scenario and the requests.
        setenv("TOV_CLOCK", "1999-01-15 12:00:00", 1);
    }

    // The peer started; the slave of its terminal.
    std::string startPeer() {
        peer_ =
            lltest::SpawnProgram(std::string(LL_BIN_DIR) + "/commpeer",
                                 {"--user", "ABC", "--password", kPassword, "--service", dialData_ ? "dialdata" : "idc",
                                  "--scenario", path("scenario.txt"), "--capture", path("capture.bin"), "--transcript",
                                  path("transcript.txt"), "--time-limit-ms", "60000"},
                                 path("peer.out"));
        // The peer's first output line is the slave's path. Waiting for the newline avoids taking
        // a half-written path; after 2000 tries with 500 microsecond pauses, about a second or
        // more, the result is empty.
        for (int i = 0; i < 2000; ++i) {
            const std::string out = ReadAll(path("peer.out"));
            if (out.find('\n') != std::string::npos) return out.substr(0, out.find('\n'));
            usleep(500);
        }
        return {};
    }
    bool endPeer() { return lltest::Reap(peer_, std::chrono::seconds(60)) == 0; }

    bool driverSession() {
        // The peer starts first because sendar.ini needs the slave's path, which differs from one
        // terminal to the next.
        const std::string slave = startPeer();
        const std::string name = dialData_ ? "VARD32" : "LUMB32";
        home_.write("sendar.ini", "[config]\r\nservice=" + name + "\r\ndriver=SERIALIO\r\nline=" + slave +
                                      "\r\ntimeout=10\r\n[services]\r\n" + name + "=Data\r\n[" + name +
                                      "]\r\nuserid=ABC\r\npassword=\"" + scrambled_ + "\"\r\n");
        const pid_t host = lltest::SpawnProgram(std::string(LL_BIN_DIR) + "/commhost",
                                                {"--requests", path("requests.txt")}, path("host.out"));
        return lltest::Reap(host, std::chrono::seconds(60)) == 0 && endPeer();
    }

    // The plain client: the log-in, then the recorded lines, one at each prompt.
    bool plainSession(const std::vector<std::string>& lines) {
        const std::string slave = startPeer();
        const int fd = open(slave.c_str(), O_RDWR | O_NOCTTY);
        termios t;
        tcgetattr(fd, &t);
        // Without raw mode the terminal would by default turn incoming carriage returns into
        // newlines, and the parsers below look for the carriage return.
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
        auto send = [fd](const std::string& s) {
            return write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size());
        };
        std::string seen;
        auto waitFor = [&](const char* text) {  // a byte at a time, so nothing after the text is taken
            char c;
            while (seen.find(text) == std::string::npos) {
                if (read(fd, &c, 1) != 1) return false;
                seen += c;
            }
            // Cleared so that the next wait cannot match text from an earlier prompt.
            seen.clear();
            return true;
        };
        // The waits include the space or line end after each prompt, so the service parser starts
        // exactly at the first byte after the log-in.
        bool ok = send("ATDT5551212\r") && waitFor("LOGIN: ") && send("ABC\r") && waitFor("PASSWORD: ") &&
                  send(std::string(kPassword) + "\r") && waitFor("WELCOME\r\n") &&
                  (dialData_ ? plainDialData(fd, lines) : plainIdc(fd, lines));
        close(fd);
        // endPeer comes first in the condition so that the peer is reaped even when the client
        // failed.
        return endPeer() && ok;
    }

    std::vector<std::string> transcript() const {
        std::vector<std::string> lines;
        const std::string all = ReadAll(path("transcript.txt"));
        // Each piece keeps its carriage return and can be sent as it is: "A\rBC\r" gives "A\r" and
        // "BC\r". Bytes after the last carriage return are left out.
        for (std::size_t from = 0, cr; (cr = all.find('\r', from)) != std::string::npos; from = cr + 1)
            lines.push_back(all.substr(from, cr - from + 1));
        return lines;
    }
    std::string path(const std::string& name) const { return home_.path() + name; }

private:
    // Lines of the service; a prompt, "PRI" or a checksum line gets the next line.
    bool plainDialData(int fd, const std::vector<std::string>& lines) {
        // next and line live outside the read loop, since a read can end in the middle of a line.
        std::size_t next = 0;
        std::string line;
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            for (ssize_t i = 0; i < n; ++i) {
                const char c = buffer[i];
                if (c == '\n') continue;
                if (c != '\r') {
                    line += c;
                    continue;
                }
                // Success needs exactly as many prompts as recorded lines. next also counts
                // prompts that find no line left, so with 3 lines a fourth prompt makes it 4 and
                // the session fails.
                if (line == "END") return next == lines.size();
                // On a blank line line[0] is the terminating null, which matches no prompt.
                if ((line == "INP" || line == "ENTER" || line == "PRI" || line[0] == '&') && next < lines.size() &&
                    write(fd, lines[next].data(), lines[next].size()) < 0)
                    return false;
                if (line == "INP" || line == "ENTER" || line == "PRI" || line[0] == '&') ++next;
                line.clear();
            }
        }
    }

    // Packets skipped by their framing; ">" XON gets the next line; the
    // "X" packet ends.
    bool plainIdc(int fd, const std::vector<std::string>& lines) {
        // A packet runs from byte 2 through one or two number bytes and the data to byte 3, then
        // one sum byte. The state outlasts a read, so a packet may be split anywhere.
        enum { kIdle, kNumbers, kData, kEscaped, kSum } state = kIdle;
        std::size_t next = 0;
        int numbers = 0;
        bool first = false, endPacket = false, prompt = false;
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            for (ssize_t i = 0; i < n; ++i) {
                const uint8_t c = static_cast<uint8_t>(buffer[i]);
                switch (state) {
                case kIdle:
                    if (prompt && c == 17 && next < lines.size()) {
                        if (write(fd, lines[next].data(), lines[next].size()) < 0) return false;
                        ++next;
                    }
                    // Holds for one byte only: the 17 must directly follow the ">".
                    prompt = c == '>';
                    // Packets carry one number byte until two lines have been sent, and two from
                    // then on.
                    if (c == 2) state = kNumbers, numbers = next >= 2 ? 2 : 1;
                    break;
                case kNumbers:
                    if (--numbers == 0) state = kData, first = true;
                    break;
                case kData:
                    // Only the first data byte tells the packet's kind; a later X is plain data.
                    if (first) endPacket = c == 'X';
                    first = false;
                    // The byte after a 16 is skipped whatever its value, so an escaped 3 does not
                    // end the packet.
                    state = c == 16 ? kEscaped : c == 3 ? kSum : kData;
                    break;
                case kEscaped:
                    state = kData;
                    break;
                case kSum:
                    // Checked here rather than at byte 3, so that the last packet's sum byte is
                    // consumed too. For 2, n, X, 3, s the result comes at s.
                    if (endPacket) return next == lines.size();
                    state = kIdle;
                    break;
                }
            }
        }
    }

    bool dialData_;
    CommBenchHome home_;
    std::string scrambled_;
    pid_t peer_ = -1;
};

void DriverSession(benchmark::State& state) {
    SessionHome home(state.range(0) == 0);
    // The first session in a fresh home writes the suite's default paths into
    // its settings, a key at a time; the plain client's home has had that
    // session too, so both are measured in a settled home.
    if (!home.driverSession()) return state.SkipWithError("the first session failed");
    for (auto _ : state)
        if (!home.driverSession()) return state.SkipWithError("the session failed");
    // Read after the loop, so the file reading is not timed.
    state.counters["to_client"] = static_cast<double>(ReadAll(home.path("capture.bin")).size());
    state.counters["to_service"] = static_cast<double>(ReadAll(home.path("transcript.txt")).size());
}

void PlainClient(benchmark::State& state) {
    SessionHome home(state.range(0) == 0);
    if (!home.driverSession()) return state.SkipWithError("no session to record");
    // Copied before the loop because each plain session's peer is given the same transcript path.
    const std::vector<std::string> lines = home.transcript();
    for (auto _ : state)
        if (!home.plainSession(lines)) return state.SkipWithError("the plain session failed");
    state.counters["to_client"] = static_cast<double>(ReadAll(home.path("capture.bin")).size());
    state.counters["to_service"] = static_cast<double>(ReadAll(home.path("transcript.txt")).size());
}

// 0 Dial/Data, 1 Interactive Data.
BENCHMARK(DriverSession)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Real time is used because much of the work is done in other processes, which this process's CPU
// time would not show.
BENCHMARK(PlainClient)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
