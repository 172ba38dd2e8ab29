// Whole sessions with each data service: commhost loads the library and the
// service driver and talks through SERIALIO to commpeer playing the service
// on a real pseudo-terminal, under each fault the peer injects. What the
// host was given (records.log) and the article files agree with what the
// peer served; the peer's capture replayed through KINDOR32 gives the same
// records.log and article files byte for byte.
#include "comms/service/tradingdays.h"
#include "comms/tamrix32/tamrix32.h"
#include "tests/comms/commtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

namespace {

namespace fs = std::filesystem;
using lltest::readFile;

// An array rather than a pointer, so that sizeof counts the terminator and can size the buffer
// that is scrambled in SetUp.
const char kPassword[] = "SECRET7";
const int kTickers = 50, kDays = 30;

struct Service {
    const char* driver;
    const char* peer;  // commpeer's name of it
    const char* mode;  // what the connect script says once logged in
};
const Service kDialData{"VARD32", "dialdata", ""};
const Service kIdc{"LUMB32", "idc", "mode binary;"};

// With kTickers at 50 the names run from T100 to T149, all of one length.
std::string Ticker(int i) { return "T" + std::to_string(100 + i); }

// The last kDays trading days up to Friday 15 January 1999, oldest first.
std::vector<std::string> Days() {
    // Trading days are numbered without gaps, so plain subtraction steps over the days without
    // trading: last - 29 to last makes 30 days.
    const int last = TradingDayOf(CalendarDay(1, 15, 1999));
    std::vector<std::string> days;
    for (int t = last - kDays + 1; t <= last; ++t) days.push_back(DayText(DayOfTradingDay(static_cast<int16_t>(t))));
    return days;
}

// The test framework wants a non-empty name without spaces for each parameter, so the faultless
// case becomes "clean" and "fail 3" becomes "fail_3".
std::string TestName(std::string fault) {
    if (fault.empty()) return "clean";
    std::replace(fault.begin(), fault.end(), ' ', '_');
    return fault;
}

// The first line where two logs differ, for a readable failure.
std::string FirstDifference(const std::string& got, const std::string& wanted) {
    std::size_t at = 0;
    while (at < got.size() && at < wanted.size() && got[at] == wanted[at]) ++at;
    // Goes back from the differing character to the start of its line. For "a\nbc\n" against
    // "a\nbd\n" the difference is at 3, the newline before it at 1, so the line starts at 2 and
    // "bc" is shown against "bd".
    const std::size_t line = got.rfind('\n', at) == std::string::npos ? 0 : got.rfind('\n', at) + 1;
    return "records.log: " + got.substr(line, got.find('\n', at) - line) +
           "\nserved:      " + wanted.substr(line, wanted.find('\n', at) - line);
}

class ServiceSession : public lltest::CommTest, public ::testing::WithParamInterface<std::pair<Service, const char*>> {
protected:
    void SetUp() override {
        // The same day as the scenario's "today" line, the last of Days() and the dates of the
        // news requests; these have to move together.
        setenv("TOV_CLOCK", "1999-01-15 12:00:00", 1);
        char scrambled[sizeof kPassword];
        // Crypto scrambles in place, so it works on a copy and the constant stays readable for the
        // peer's command line.
        std::memcpy(scrambled, kPassword, sizeof kPassword);
        Crypto(scrambled, 0);
        scrambled_ = scrambled;
        writeHomeFile("disconct.scr", "exit \"CONNECTED\";");
        // Each wait that runs out leaves with its own text, which tells how far the log-in came.
        // The password is unscrambled by the script itself, so the settings file need hold it in
        // scrambled form only. The service's mode statement goes in after the "ok" label, once the
        // log-in is through.
        writeHomeFile("tovconn.scr", std::string("on failure goto failed;\n init %line;\n sendm \"ATDT5551212\";\n"
                                                 "wait \"CONNECT\" goto dialed until 50; exit \"NO CARRIER\";\n"
                                                 "dialed: wait \"LOGIN:\" goto login until 50; exit \"NO LOGIN\";\n"
                                                 "login: send %userid & \"^M\";\n"
                                                 "wait \"PASSWORD:\" goto pass until 50; exit \"NO PROMPT\";\n"
                                                 "pass: send decrypt(%password) & \"^M\";\n"
                                                 "wait \"WELCOME\" goto ok until 50; exit \"NO WELCOME\";\n"
                                                 "ok: ") +
                                         service().mode + " exit \"CONNECTED\";\nfailed: exit \"FAILED\";\n");
        writeScenario();
        writeRequests();
    }
    void TearDown() override { unsetenv("TOV_CLOCK"); }

    const Service& service() const { return GetParam().first; }
    std::string fault() const { return GetParam().second; }
    bool dialData() const { return std::strcmp(service().driver, "VARD32") == 0; }

    // Called twice in a test, first for the live line and then for the replay. Only the driver,
    // the line and the news folder differ between the two, so a difference in the results comes
    // from one of these.
    void settings(const std::string& driver, const std::string& line, const std::string& news) {
        const std::string name = service().driver;
        writeSettings("[config]\r\nservice=" + name + "\r\ndriver=" + driver + "\r\nline=" + line +
                      "\r\ntimeout=5\r\n[services]\r\n" + name + "=Data service\r\n[" + name +
                      "]\r\nuserid=ABC\r\npassword=\"" + scrambled_ + "\"\r\n");
        writeHomeFile("tov32.ini", "[Security]\r\nScrambleKey=QWPMZRTUV\r\n[PATHS]\r\nNewsPath=" + news + "\\\r\n");
        // The folder must exist even if no article arrives, because Files throws on a missing one.
        fs::create_directories(homeFile(news));
    }

    void writeScenario() {
        std::string s = "today 01/15/99\n";
        if (!fault().empty()) s += "fault " + fault() + "\n";
        const std::vector<std::string> days = Days();
        for (int t = 0; t < kTickers; ++t) {
            for (int d = 0; d < kDays; ++d) {
                // T102 on its fourth day gives 1000 + 74 + 33 = 1107, hence the prices 1107, 1132,
                // 1082 and 1112 and the last number 3 * 100 * 4 = 1200. No two ticker days share a
                // base, since 37 and 11 have no common factor and there are fewer than 37 days; a
                // record under the wrong ticker or day therefore shows up in the comparison.
                const int base = 1000 + 37 * t + 11 * d;
                s += "price " + Ticker(t) + " " + days[static_cast<std::size_t>(d)] + " " + std::to_string(base) + " " +
                     std::to_string(base + 25) + " " + std::to_string(base - 25) + " " + std::to_string(base + 5) +
                     " " + std::to_string((t + 1) * 100 * (d + 1)) + "\n";
            }
            // Leaves gaps on purpose-built places: T100 gets all three fields, T101 lacks field 3,
            // T102 field 2 and T103 field 1, and then the pattern repeats.
            for (int field = 1; field <= 3; ++field)
                if ((t + field) % 4)
                    s +=
                        "fund " + Ticker(t) + " " + std::to_string(field) + " " + std::to_string(t * 10 + field) + "\n";
        }
        s += "option T100 T100AE A 12.5\noption T100 T100BF B 3.25\noption T101 T101CG C 1\n";
        s += "news T100 12345678 01/15/99 N Markets open higher\nnews T101 20000001 01/15/99 N Earnings beat\n";
        // The three tickers with errors are the last ones, which is why the count of prices in the
        // test allows for three tickers fewer.
        if (!dialData()) s += "wanted 1 2 3\nerror T149 55\nerror T148 117\nerror T147 4242 Something odd happened\n";
        writeHomeFile("scenario.txt", s);
    }

    void writeRequests() {
        const std::vector<std::string> days = Days();
        std::string r;
        // The two services are asked for the same tickers and days, but under different list
        // numbers.
        const char* list = dialData() ? "4097" : "4098";
        for (int t = 0; t < kTickers; ++t)
            r += std::string(list) + " symbol=" + Ticker(t) + " kind=S flags=4 start=" + days.front() +
                 " end=" + days.back() + "\n";
        r += dialData() ? "4114 source=A fields=1,2,3\n" : "4114 source=G fields=1,2,3\n";
        for (int t = 0; t < kTickers; ++t) r += "4115 symbol=" + Ticker(t) + " start=01/15/99 end=01/15/99\n";
        r += "4116 symbol=T100 kind=L second=T100\n4116 symbol=T101 kind=L second=T101\n";
        // The ids, symbols and dates repeat the scenario's news lines; change them in both places.
        if (dialData())
            r += "4131 symbol=T100\n4128 symbol=T100 second=01/15/99 kind=N id=12345678\n"
                 "4128 symbol=T101 second=01/15/99 kind=N id=20000001\n";
        writeHomeFile("requests.txt", r);
    }

    // The session through the serial line against the peer; the peer's exit status.
    int liveSession() {
        // The peer has to start first, because the host's settings need the name of the line,
        // which is the first line of the peer's output.
        const pid_t peer = lltest::Spawn("commpeer",
                                         {"--user", "ABC", "--password", kPassword, "--service", service().peer,
                                          "--scenario", homeFile("scenario.txt"), "--served", homeFile("served.log"),
                                          "--articles", homeFile("served"), "--capture", homeFile("capture.bin"),
                                          "--violations", homeFile("violations.txt"), "--time-limit-ms", "40000"},
                                         homeFile("peer.out"));
        fs::create_directories(homeFile("served"));
        EXPECT_GT(peer, 0);
        std::string out;
        // Waits for the newline, so that a half-written name is not taken; gives up after 400
        // rounds of 5 ms, about two seconds, and then goes on with whatever was read.
        for (int i = 0; i < 400 && out.find('\n') == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            out = readFile(homeFile("peer.out"));
        }
        settings("SERIALIO", out.substr(0, out.find('\n')), "news1");
        runHost();
        return lltest::Reap(peer, std::chrono::seconds(40));
    }

    void runHost() {
        const pid_t host = lltest::Spawn("commhost", {"--requests", homeFile("requests.txt")}, homeFile("host.out"));
        // Any exit status of 0 or more passes here; whether the session went well is judged from
        // the files it left.
        EXPECT_GE(lltest::Reap(host, std::chrono::seconds(60)), 0) << "commhost did not end";
    }

    // Keyed by file name, so two folders compare equal whatever order the system lists them in,
    // and a missing, extra or changed article makes them differ.
    static std::map<std::string, std::string> Files(const std::string& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = readFile(entry.path().string());
        return files;
    }

    std::string scrambled_;
};

TEST_P(ServiceSession, RecordsAndArticlesAgreeWithWhatThePeerServedAndTheReplayGivesTheSame) {
    const int peer = liveSession();
    const std::string terminal = readFile(homeFile("terminal.log"));
    EXPECT_EQ(peer, 0) << readFile(homeFile("violations.txt")) << "terminal, last part:\n"
                       << terminal.substr(terminal.size() > 1500 ? terminal.size() - 1500 : 0);
    // Taken into memory now because the replay further down writes a records.log of its own.
    const std::string records = readFile(homeFile("records.log"));
    const std::string served = readFile(homeFile("served.log"));
    // Compared as a plain condition so that a failure prints one differing line rather than two
    // whole logs.
    EXPECT_TRUE(records == served) << FirstDifference(records, served);
    if (fault() != "fail 6" && fault() != "endless" && fault() != "cr") {
        // Two empty logs would agree as well, so this asks for at least 47 * 30 = 1410 lines.
        // Under the three faults named above the number is left open, while the agreement with
        // served.log is still required.
        EXPECT_GE(std::count(records.begin(), records.end(), '\n'), (kTickers - 3) * kDays) << "every price came";
    }
    // Three kinds of service error: 55 is shown with a text that the scenario does not supply, 117
    // stays off the terminal, and 4242 is shown with the scenario's own text.
    if (!dialData() && fault().empty()) {
        EXPECT_NE(terminal.find("IDC ERROR 55: T149  Ticker not found on any exchange.\r"), std::string::npos);
        EXPECT_EQ(terminal.find("IDC ERROR 117"), std::string::npos);
        EXPECT_NE(terminal.find("IDC ERROR 4242: T147 Something odd happened\r"), std::string::npos);
    }
    EXPECT_EQ(Files(homeFile("news1")), Files(homeFile("served")));
    // The log-in did send the password, so this checks that neither the host's logs nor the peer's
    // capture kept it.
    for (const char* log : {"records.log", "messages.log", "terminal.log", "host.out", "capture.bin"})
        EXPECT_EQ(readFile(homeFile(log)).find(kPassword), std::string::npos) << log;

    // The captured file now takes the place of the line, with no peer running. A news folder of
    // its own keeps the first run's articles from being taken for those of the replay.
    settings("KINDOR32", homeFile("capture.bin"), "news2");
    runHost();
    EXPECT_EQ(readFile(homeFile("records.log")), records);
    EXPECT_EQ(Files(homeFile("news2")), Files(homeFile("news1")));
}

// The empty fault is the undisturbed session. The lists of the two services differ, as some faults
// are tried with one of them only.
INSTANTIATE_TEST_SUITE_P(DialData, ServiceSession,
                         ::testing::Values(std::pair{kDialData, ""}, std::pair{kDialData, "corrupt"},
                                           std::pair{kDialData, "drop"}, std::pair{kDialData, "duplicate"},
                                           std::pair{kDialData, "fail 3"}, std::pair{kDialData, "fail 6"},
                                           std::pair{kDialData, "badsum"}, std::pair{kDialData, "error"},
                                           std::pair{kDialData, "unknown"}),
                         [](const auto& info) { return TestName(info.param.second); });

INSTANTIATE_TEST_SUITE_P(Idc, ServiceSession,
                         ::testing::Values(std::pair{kIdc, ""}, std::pair{kIdc, "corrupt"}, std::pair{kIdc, "drop"},
                                           std::pair{kIdc, "duplicate"}, std::pair{kIdc, "overlong"},
                                           std::pair{kIdc, "more"}, std::pair{kIdc, "resend"}, std::pair{kIdc, "cr"},
                                           std::pair{kIdc, "endless"}),
                         [](const auto& info) { return TestName(info.param.second); });

}  // namespace
