// Whole sessions across processes: commhost loads the library from the
// program folder and talks through SERIALIO to commpeer on a real
// pseudo-terminal, which plays the modem and the login and then serves
// records to the test service driver. What the peer sent, replayed through
// KINDOR32, makes the same session. No output of the suite holds the
// password, plain or scrambled.
#include "comms/tamrix32/tamrix32.h"
#include "tests/comms/commtest.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using lltest::CommTest;
using lltest::readFile;
using lltest::Reap;
using lltest::Spawn;

const char kPassword[] = "PASSWORD12";

// The connect script of these sessions; %line names the device or file.
const char kConnectScript[] =
    "on failure goto failed; on cancel goto cancelled;\n"
    "init %line;\n"
    "sendm \"ATDT5551212\";\n"
    "wait \"CONNECT\" goto dialed until 50; exit \"NO CARRIER\";\n"
    "dialed: wait \"LOGIN:\" goto login until 50; exit \"NO LOGIN\";\n"
    "login: send %userid & \"^M\";\n"
    "wait \"PASSWORD:\" goto pass until 50; exit \"NO PROMPT\";\n"
    "pass: send decrypt(%password) & \"^M\";\n"
    "wait \"WELCOME\" goto ok, \"INVALID\" goto refused until 50; exit \"NO ANSWER\";\n"
    "ok: WAITING exit \"CONNECTED\";\n"
    "refused: exit \"REFUSED\"; failed: exit \"FAILED\"; cancelled: exit \"CANCELLED\";\n";

const char kServed[] =
    "REC IBM 01/15/99 126.5\r\nREC MSFT 01/15/99 80.25\r\nmarket closed early\r\nREC T 01/15/99 0.1\r\nEND\r\n";

class CommEndToEnd : public CommTest {
protected:
    void SetUp() override {
        writeHomeFile("served.txt", kServed);
        writeHomeFile("disconct.scr", "reset; exit \"CONNECTED\";");
        useScript("");
        char scrambled[sizeof kPassword];
        std::memcpy(scrambled, kPassword, sizeof kPassword);
        Crypto(scrambled, 0);
        scrambled_ = scrambled;
    }

    // The connect script, with statements to run once logged in.
    void useScript(const std::string& loggedIn) {
        std::string script = kConnectScript;
        script.replace(script.find("WAITING"), 7, loggedIn);
        writeHomeFile("tovconn.scr", script);
    }
    void settings(const std::string& driver, const std::string& line) {
        writeSettings(
            "[config]\r\nservice=TESTSERVICE\r\ndriver=" + driver + "\r\nline=" + line +
            "\r\ntimeout=5\r\n[services]\r\nTESTSERVICE=Test service\r\n[TESTSERVICE]\r\nuserid=ABC\r\npassword=\"" +
            scrambled_ + "\"\r\n");
    }

    // Starts the peer and points the settings at its line.
    bool startPeer(std::vector<std::string> args) {
        const std::vector<std::string> always = {"--user",          "ABC",
                                                 "--send",          homeFile("served.txt"),
                                                 "--capture",       homeFile("capture.bin"),
                                                 "--received",      homeFile("received.txt"),
                                                 "--time-limit-ms", "15000"};
        args.insert(args.begin(), always.begin(), always.end());
        peer_ = Spawn("commpeer", args, homeFile("peer.out"));
        if (peer_ < 0) return false;
        for (int i = 0; i < 400; ++i) {  // the slave's path comes first
            const std::string out = readFile(homeFile("peer.out"));
            if (out.find('\n') != std::string::npos) {
                settings("SERIALIO", out.substr(0, out.find('\n')));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    int peerStatus() {
        const int status = Reap(peer_, std::chrono::seconds(20));
        peer_ = -1;
        return status;
    }
    void TearDown() override {
        if (peer_ > 0) Reap(peer_, std::chrono::milliseconds(0));
    }

    // commhost's account of the calls it made.
    std::string host(const std::vector<std::string>& args = {}) {
        const pid_t pid = Spawn("commhost", args, homeFile("host.out"));
        EXPECT_GE(pid, 0);
        EXPECT_GE(Reap(pid, std::chrono::seconds(30)), 0) << "commhost did not end";
        return readFile(homeFile("host.out"));
    }

    // Every file the suite's side wrote: the logs and the host's output.
    void expectNoPassword() {
        for (const char* name :
             {"records.log", "messages.log", "terminal.log", "host.out", "received.txt", "sysmsg.log"}) {
            const std::string bytes = readFile(homeFile(name));
            EXPECT_EQ(bytes.find(kPassword), std::string::npos) << name;
            EXPECT_EQ(bytes.find(scrambled_), std::string::npos) << name;
        }
    }

    std::string scrambled_;
    pid_t peer_ = -1;
};

const char kFullSession[] = "StartSession 1\nConnect 1\nStartServiceConversation 1\nDisconnect 1\nEndSession 1\n";

TEST_F(CommEndToEnd, ASessionOverTheSerialLineAndItsReplayThroughTheFileDriver) {
    ASSERT_TRUE(startPeer({"--password", kPassword}));
    EXPECT_EQ(host(), kFullSession);
    EXPECT_EQ(peerStatus(), 0);
    EXPECT_EQ(readFile(homeFile("received.txt")), "ATDT5551212\\r\nABC\\r\n<password accepted>\n");
    const std::string records = readFile(homeFile("records.log"));
    EXPECT_EQ(records,
              "4101 symbol=IBM date=01/15/99 kind=18 open=126.5 high=126.5 low=126.5 close=126.5 counts=0,0,0\n"
              "4101 symbol=MSFT date=01/15/99 kind=18 open=80.25 high=80.25 low=80.25 close=80.25 counts=0,0,0\n"
              "4101 symbol=T date=01/15/99 kind=18 open=0.100000001 high=0.100000001 low=0.100000001 "
              "close=0.100000001 counts=0,0,0\n");
    const std::string messages = readFile(homeFile("messages.log"));
    EXPECT_NE(messages.find("4102 market closed early\n"), std::string::npos) << messages;
    EXPECT_NE(readFile(homeFile("terminal.log")).find("CONNECT 9600"), std::string::npos);
    expectNoPassword();

    // The capture replayed as the line.
    const std::string capture = readFile(homeFile("capture.bin"));
    EXPECT_EQ(capture.substr(0, 16), "\r\nCONNECT 9600\r\n");
    settings("KINDOR32", homeFile("capture.bin"));
    EXPECT_EQ(host(), kFullSession);
    EXPECT_EQ(readFile(homeFile("records.log")), records);
    expectNoPassword();
}

TEST_F(CommEndToEnd, AWrongPasswordAHangUpAndACancelEndTheConnection) {
    ASSERT_TRUE(startPeer({"--password", "OTHER"}));
    EXPECT_EQ(host(), "StartSession 1\nConnect 0\nDisconnect 1\nEndSession 1\n");
    EXPECT_EQ(peerStatus(), 3);
    expectNoPassword();

    ASSERT_TRUE(startPeer({"--password", kPassword, "--hangup-after-connect"}));
    EXPECT_EQ(host(), "StartSession 1\nConnect 0\nDisconnect 1\nEndSession 1\n");
    EXPECT_EQ(peerStatus(), 4);
    EXPECT_NE(readFile(homeFile("messages.log")).find("4111 Error 5: Input/output error\\r\\n\n"), std::string::npos);

    useScript("wait \"NEVER\" goto ok until 200;");
    ASSERT_TRUE(startPeer({"--password", kPassword}));
    EXPECT_EQ(host({"--cancel-after-ms", "300"}), "StartSession 1\nConnect 0\nDisconnect 1\nEndSession 1\n");
    EXPECT_EQ(peerStatus(), 0);
    EXPECT_NE(readFile(homeFile("messages.log")).find("cancel after 0 records\n"), std::string::npos);
    expectNoPassword();

    // A driver name that could lead elsewhere loads nothing for the set-up either.
    EXPECT_EQ(host({"setup", "../x"}), "");
}

TEST_F(CommEndToEnd, TheHostStopsTheConversationByItsAnswerOrItsCancel) {
    std::string many;
    for (int i = 0; i < 12000; ++i) many += "REC S" + std::to_string(i) + " 01/15/99 1\r\n";  // past any buffer
    writeHomeFile("served.txt", many + "END\r\n");
    ASSERT_TRUE(startPeer({"--password", kPassword}));
    EXPECT_EQ(host({"--refuse-record", "2"}), kFullSession);
    EXPECT_EQ(peerStatus(), 4);  // the client hung up before the peer had sent everything
    const std::string records = readFile(homeFile("records.log"));
    EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 2);

    ASSERT_TRUE(startPeer({"--password", kPassword}));
    EXPECT_EQ(host({"--cancel-after-records", "1", "--dialog", "0"}), kFullSession);
    EXPECT_EQ(peerStatus(), 4);
    const std::string cancelled = readFile(homeFile("records.log"));
    const long lines = std::count(cancelled.begin(), cancelled.end(), '\n');
    EXPECT_GE(lines, 1);
    EXPECT_LT(lines, 12000);
    const std::string messages = readFile(homeFile("messages.log"));
    EXPECT_NE(messages.find("cancel after"), std::string::npos);
    EXPECT_NE(messages.find("window title Communications\n"), std::string::npos);
    EXPECT_NE(messages.find("4110\n"), std::string::npos);  // the driver saw its read end
}

TEST_F(CommEndToEnd, TheHostAnswersFromItsRequestFileAndLogsHeadlinesAndArticles) {
    writeHomeFile("requests.txt",
                  "# two daily requests, a news request, the fields and one symbol\n"
                  "4096 symbol=IBM kind=D flags=3 start=01/01/99 end=01/15/99\n"
                  "4096 symbol=MSFT   # no other field\n"
                  "\n"
                  "4129 symbol=T second=01/14/99 item=2\n"
                  "4114 source=A fields=1,2,30\n"
                  "4106 service=*DJI symbol=DJI kind=Q item=2\n");
    writeHomeFile("line.txt",
                  "ASK 4096\r\nASK 4096\r\nASK 4096\r\nREWIND\r\nASK 4096\r\nASK 4129\r\nASK 4115\r\n"
                  "FIELDS\r\nLOOKUP *DJI\r\nLOOKUP *SPX\r\n"
                  "HEAD N1 01/15/99 09:30:00 S17 Markets open higher\r\n"
                  "ART IBM 01/15/99 NEWS A123 N0000001.TXT\r\nEND\r\n");
    writeHomeFile("tovconn.scr", "init %line; exit \"CONNECTED\";");
    settings("KINDOR32", homeFile("line.txt"));
    EXPECT_EQ(host({"--requests", homeFile("requests.txt")}), kFullSession);
    EXPECT_EQ(readFile(homeFile("records.log")),
              "4124 code=N1 date=01/15/99 time=09:30:00 headline=Markets open higher story=S17\n"
              "4125 symbol=IBM date=01/15/99 kind=NEWS id=A123 file=N0000001.TXT\n");
    // What the driver got back, in order, and the host's own account of it.
    std::string answers;
    const std::string messages = readFile(homeFile("messages.log"));
    for (std::size_t at = 0; (at = messages.find("4102 ", at)) != std::string::npos; at = messages.find('\n', at))
        answers += messages.substr(at + 5, messages.find('\n', at) - at - 4);
    EXPECT_EQ(answers,
              "request IBM second= kind=D flags=3 start=01/01/99 end=01/15/99 item=0\n"
              "request MSFT second= kind= flags=0 start= end= item=0\n"
              "request none\n"
              "request IBM second= kind=D flags=3 start=01/01/99 end=01/15/99 item=0\n"
              "request T second=01/14/99 kind= flags=0 start= end= item=2\n"
              "request none\n"
              "fields A 1,2,30\n"
              "lookup DJI Q 2\n"
              "lookup none\n");
    for (const char* logged :
         {"4096 MSFT\n", "4096 -\n", "4099\n", "4129 T\n", "4115 -\n", "4114 1\n", "4106 *DJI 1\n", "4106 *SPX 0\n"})
        EXPECT_NE(messages.find(logged), std::string::npos) << logged;

    writeHomeFile("requests.txt", "4096 symbol\n");
    EXPECT_EQ(host({"--requests", homeFile("requests.txt")}), "");  // a request file that is wrong starts nothing
}

}  // namespace
