// A session of the communications library in this process, on real settings
// files and real driver modules: what the settings become, which modules the
// names load (and which they never reach), the pass-through line and the
// pattern wait, and the filter between a service driver and the host.
#include "comms/records.h"
#include "comms/tamrix32/tamrix32.h"
#include "tests/comms/commtest.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using lltest::CommTest;

class CommSession : public CommTest {
protected:
    int start(const std::string& settings) {
        writeSettings(settings);
        return StartSession(Terminal, Host);
    }
    // The result text of a connect script that exits with the given value
    // (the success text is set to what is expected).
    int connectWith(const std::string& settings, const std::string& script) {
        writeHomeFile("tovconn.scr", script);
        if (!start(settings)) return -1;
        return Connect(nullptr);
    }
};

TEST_F(CommSession, StartReportsWhatIsMissingAndReleasesEverything) {
    struct Case {
        std::string settings;
        std::string message;  // "" for none
    };
    const Case cases[] = {
        {"[config]\r\nservice=VARD32\r\ndriver=TESTLINE\r\n", ""},
        {"[config]\r\ndriver=TESTLINE\r\n", "No service specified, run setup\r\n"},
        {"[config]\r\nservice=TESTSERVICE\r\n[services]\r\nTESTSERVICE=x\r\n", "No network specified, run setup\r\n"},
        {"[config]\r\nservice=TESTSERVICE\r\ndriver=NOSUCH\r\n[services]\r\nTESTSERVICE=x\r\n",
         "Unable to load I/O driver\r\n"},
        {"[config]\r\nservice=TESTLINE\r\ndriver=TESTLINE\r\n[services]\r\nTESTLINE=x\r\n",
         "Unable to load service driver\r\n"},
        {"[config]\r\nservice=TESTSERVICEXX\r\ndriver=TESTLINE\r\n[services]\r\nTESTSERVICEXX=x\r\n",
         "Unable to load service driver\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        received.clear();
        EXPECT_EQ(start(c.settings), 0);
        EXPECT_EQ(messageText(), c.message);
        EXPECT_EQ(Comm_GetErrorNo(), 19);  // nothing stays bound
        EXPECT_EQ(TranslateSymbol(nullptr, "IBM"), 0);
    }
    received.clear();
    std::filesystem::remove(homeFile("sendar.ini"));
    EXPECT_EQ(StartSession(Terminal, Host), 0);
    EXPECT_EQ(messageText(), "Unable to open file: '" + homeFile("sendar.ini") + "'\n");
    EXPECT_EQ(start(kTestSettings), 1);
    line().input = "x";
    EXPECT_EQ(start(kTestSettings), 1);  // a second start begins with the drivers loaded afresh
    EXPECT_EQ(line().input, "");
    EXPECT_EQ(StartSession(Terminal, nullptr), 0);  // no host: nothing starts
    EXPECT_EQ(Comm_GetErrorNo(), 19);
}

TEST_F(CommSession, SettingsBecomeGlobalVariablesFirstSectionWinning) {
    std::string settings = std::string(kTestSettings) + "x=AB^MC^^\r\nfirst=config\r\n";
    for (int i = 0; i < 100; ++i) settings += "filler" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    settings += "last=here\r\n[TESTSERVICE]\r\nfirst=service\r\npassword=\"AVC^M]FQ'#\"\r\nuserid=ABC\r\n";
    const std::string script =
        "if %x <> \"AB^MC^^\" goto bad;\r\n"  // the literal has the same escapes
        "if %first <> \"config\" goto bad;\r\n"
        "if %last <> \"here\" goto bad;\r\n"
        "if %servicename <> \"Test service\" goto bad;\r\n"
        "if %password <> \"AVC^^M]FQ'#\" goto bad;\r\n"
        "send decrypt(%password) & \"/\" & %userid;\r\n"
        "exit \"CONNECTED\";\r\n"
        "bad: exit \"BAD\";\r\n";
    EXPECT_EQ(connectWith(settings, script), 1) << messageText();
    EXPECT_EQ(line().written, "PASSWORD12/ABC");
}

TEST_F(CommSession, DriverNamesNeverReachPastTheProgramFolder) {
    const std::string marker = std::string(LL_TEST_DRIVER_DIR) + "/libmarker.so";
    // Where each name would lead if it were taken as a path.
    for (const char* planted : {"lib../x.so", "liba/b.so", "lib.so", "lib..so", "lib...so", "liba\\b.so"}) {
        fs::create_directories(fs::path(programFolder() + "/" + planted).parent_path());
        fs::copy_file(marker, programFolder() + "/" + planted);
    }
    fs::create_directories(home() + "x");
    fs::copy_file(marker, home() + "x/libmarker.so");
    for (const char* name : {"../x", "a/b", "", ".", "..", "a\\b"}) {
        SCOPED_TRACE(name);
        const std::string io =
            std::string("[config]\r\nservice=TESTSERVICE\r\ndriver=") + name + "\r\n[services]\r\nTESTSERVICE=x\r\n";
        EXPECT_EQ(start(io), 0);
        const std::string service = std::string("[config]\r\nservice=") + name +
                                    "\r\ndriver=TESTLINE\r\n[services]\r\n" + (*name ? name : "none") + "=x\r\n";
        EXPECT_EQ(start(service), 0);
        EXPECT_EQ(Comm_LoadDriver(name), 0);
    }
    setenv("LD_LIBRARY_PATH", (home() + "x").c_str(), 1);  // nor the loader's search path
    EXPECT_EQ(Comm_LoadDriver("MARKER"), 0);
    unsetenv("LD_LIBRARY_PATH");
    EXPECT_FALSE(fs::exists(homeFile("marker")));
    EXPECT_EQ(Comm_LoadDriver("kindor32"), 1);  // a plain name loads, in any case
    EXPECT_EQ(Comm_LoadDriver("../x"), 1);      // one is loaded already: the name is not looked at
    EXPECT_FALSE(fs::exists(homeFile("marker")));
}

TEST_F(CommSession, ThePatternWaitUpperCasesTheLineAndReportsItsError) {
    EXPECT_EQ(Comm_GetErrorNo(), 19);
    char c;
    EXPECT_EQ(Comm_Read(&c, 1), -1);
    EXPECT_EQ(Comm_Open("x"), -1);
    const std::string longPattern = "A PATTERN LONGER THAN THIRTY-TWO CHARACTERS:";
    std::string bytes = "enter password:";
    bytes += '\0';  // dropped
    bytes += "\r\nand now a pattern longer than thirty-two characters:xxxxx";
    writeHomeFile("line.txt", bytes);
    ASSERT_EQ(start("[config]\r\nservice=TESTSERVICE\r\ndriver=KINDOR32\r\n[services]\r\nTESTSERVICE=x\r\n"), 1);
    ASSERT_GE(Comm_Open(homeFile("line.txt").c_str()), 0);
    const char* const patterns[] = {"LOGIN:", "PASSWORD:"};
    EXPECT_EQ(Comm_WaitFor(50, 2, patterns), 1);
    EXPECT_EQ(terminal, "ENTER PASSWORD:");
    const char* const longer[] = {longPattern.c_str()};
    EXPECT_EQ(Comm_WaitFor(50, 1, longer), 0);
    received.clear();
    EXPECT_EQ(Comm_WaitFor(50, 2, patterns), -3);
    EXPECT_EQ(messageText(), std::string("Error 19: ") + std::strerror(19) + "\r\n");
    EXPECT_EQ(terminal, "ENTER PASSWORD:\r\nAND NOW " + longPattern + "XXXXX");
    EXPECT_EQ(Comm_WaitFor(1, 0, nullptr), -2);  // the error was taken: just the time-out
}

// What the filter answered the test driver, call by call.
std::vector<int> answers;

TEST_F(CommSession, TheFilterKeepsTerminalAndEchoAndSwitchesTheLineMode) {
    ASSERT_EQ(start(kTestSettings), 1);
    answers.clear();
    line().input = "xyz";
    setConversation([](CommMessageCallback filter, ServiceReadFunction read, ServiceWriteFunction write) {
        char b[2];
        answers.push_back(filter(HM_TERMINAL_TEXT, const_cast<char*>("abc")));
        answers.push_back(filter(HM_ECHO, nullptr));
        answers.push_back(read(b, 2, -1));  // "xy", not shown
        answers.push_back(filter(HM_ECHO, b));
        answers.push_back(read(b, 1, -1));  // "z", shown
        answers.push_back(filter(HM_LINE_MODE, b));
        answers.push_back(filter(HM_LINE_MODE, nullptr));
        answers.push_back(filter(HM_DATA, b));
        answers.push_back(write(1, "REQ\r", 4));
        answers.push_back(write(0, "quiet", 5));
        answers.push_back(read(b, 1, 0));  // nothing comes: 0 once the time-out is over
    });
    EXPECT_EQ(StartServiceConversation(), 1);
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 2, 1, 1, 1, 1, 1, 4, 5, 0}));
    EXPECT_EQ(terminal, "abczREQ\r");
    std::vector<int> numbers;
    for (const auto& r : received) numbers.push_back(r.message);
    EXPECT_EQ(numbers, (std::vector<int>{HM_LINE_MODE, HM_LINE_MODE, HM_DATA}));
    EXPECT_NE(received[0].value, 0);
    EXPECT_EQ(received[1].value, 0);
    EXPECT_EQ(line().calls, (std::vector<std::string>{"IOCTL 4", "IOCTL 3"}));
    EXPECT_EQ(line().written, "REQ\rquiet");

    char out[32] = {};
    EXPECT_EQ(TranslateSymbol(out, "IBM"), 1);
    EXPECT_STREQ(out, "!IBM");
    EXPECT_EQ(CheckEntitlementFor(255), 255);
}

TEST_F(CommSession, AFailedWriteOrReadEndsTheConversationFailed) {
    ASSERT_EQ(start(kTestSettings), 1);
    answers.clear();
    line().writeLimit = 2;
    setConversation([](CommMessageCallback, ServiceReadFunction, ServiceWriteFunction write) {
        answers.push_back(write(1, "REQ\r", 4));
    });
    EXPECT_EQ(StartServiceConversation(), 0);
    EXPECT_EQ(answers, (std::vector<int>{-1}));
    EXPECT_EQ(terminal, "RE");  // the part that went out

    line().writeLimit = -1;
    line().input = "ab";
    line().errorAtEnd = EIO;
    setConversation([](CommMessageCallback, ServiceReadFunction read, ServiceWriteFunction) {
        char b[4];
        answers.push_back(read(b, 4, -1));
    });
    EXPECT_EQ(StartServiceConversation(), 0);
    EXPECT_EQ(answers, (std::vector<int>{-1, -1}));
    EXPECT_EQ(terminal, "REab");
}

// The service read takes what the driver has at once; what it has not handed
// out yet is the next thing any read of the line gets.
TEST_F(CommSession, BytesReadAheadAreNeitherLostNorTakenTwice) {
    ASSERT_EQ(start(kTestSettings), 1);
    line().input =
        "AB\xC1"
        "CDEF";
    answers.clear();
    setConversation([](CommMessageCallback, ServiceReadFunction read, ServiceWriteFunction) {
        char b[2];
        answers.push_back(read(b, 1, -1));
        answers.push_back(b[0]);
    });
    EXPECT_EQ(StartServiceConversation(), 1);
    EXPECT_EQ(answers, (std::vector<int>{1, 'A'}));
    EXPECT_EQ(line().at, line().input.size());  // all of it came in one read
    char b[8] = {};
    EXPECT_EQ(Comm_Read(b, 1), 1);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(Comm_Ioctl(3, nullptr), 1);  // seven-bit: what is held loses bit 7 as well
    const char* const patterns[] = {"D"};
    EXPECT_EQ(Comm_WaitFor(10, 1, patterns), 0);
    EXPECT_EQ(terminal,
              "A"
              "ACD");            // the echoed A; then 0xC1 as A, C and D
    EXPECT_EQ(Comm_Close(), 1);  // the rest is dropped with the line
    EXPECT_EQ(Comm_Read(b, 8), 0);
}

// The driver takes a byte the service read holds only as a one-byte read
// would give it: never while the echo is on or a cancel is asked for, and
// after a switch to seven-bit without its bit 7; what it leaves, the line's
// next read gets.
TEST_F(CommSession, HeldBytesAreTheDriversToTakeOnlyAsAReadWouldGiveThem) {
    writeHomeFile("tovconn.scr", "exit \"CONNECTED\";");
    ASSERT_EQ(start(kTestSettings), 1);
    ASSERT_EQ(Connect(nullptr), 1);
    line().input =
        "AB\xC3"
        "DEFG";
    answers.clear();
    setConversation([](CommMessageCallback filter, ServiceReadFunction read, ServiceWriteFunction) {
        ServiceReadAhead* held = readAhead();
        if (!held) return;
        auto take = [held] { return held->at < held->quick ? held->bytes[held->at++] : -1; };
        char b, on = 1;
        filter(HM_ECHO, nullptr);
        answers.push_back(read(&b, 1, -1));
        answers.push_back(b);
        answers.push_back(take());
        filter(HM_LINE_MODE, nullptr);
        answers.push_back(take());
        filter(HM_ECHO, &on);
        answers.push_back(take());
        answers.push_back(read(&b, 1, -1));  // echoed
        answers.push_back(b);
        filter(HM_ECHO, nullptr);
        answers.push_back(take());
        CancelConnect();
        answers.push_back(take());
        answers.push_back(read(&b, 1, -1));
    });
    EXPECT_EQ(StartServiceConversation(), 1);
    EXPECT_EQ(answers, (std::vector<int>{1, 'A', 'B', 'C', -1, 1, 'D', 'E', -1, -1}));
    EXPECT_EQ(terminal, "D");
    char b[8] = {};
    EXPECT_EQ(Comm_Read(b, 8), 2);
    EXPECT_STREQ(b, "FG");
    EXPECT_EQ(Disconnect(0), 1);
}

TEST_F(CommSession, ACancelIsTakenWhileConnectingAndNotWhileDisconnecting) {
    lltest::RecordingDialogHost host;
    const std::string waiting =
        "on cancel goto c;\r\nwait \"NEVER\" goto c until 3;\r\nexit \"CONNECTED\";\r\nc: exit \"CANCELLED\";\r\n";
    writeHomeFile("tovconn.scr", waiting);
    writeHomeFile("disconct.scr", waiting);
    ASSERT_EQ(start(kTestSettings), 1);
    host.onPump = [] { CancelConnect(); };
    EXPECT_EQ(Connect(nullptr), 0);  // cancelled
    EXPECT_EQ(Disconnect(1), 1);     // the cancel is ignored: the wait ran out
    EXPECT_GT(host.pumps, 2);

    // In a conversation after Connect, every read ends at once until the next Disconnect.
    host.onPump = nullptr;
    writeHomeFile("tovconn.scr", "exit \"CONNECTED\";");
    ASSERT_EQ(Connect(nullptr), 1);
    line().input = "abc";
    answers.clear();
    setConversation([](CommMessageCallback, ServiceReadFunction read, ServiceWriteFunction) {
        char b;
        answers.push_back(read(&b, 1, -1));
        CancelConnect();
        answers.push_back(read(&b, 1, -1));
        answers.push_back(read(&b, 1, -1));
    });
    EXPECT_EQ(StartServiceConversation(), 1);
    EXPECT_EQ(answers, (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(Disconnect(0), 1);
    EXPECT_EQ(line().calls.back(), "Close");
}

TEST_F(CommSession, TheConnectionDialogShowsTheScriptsTextsUnlessTheHostDoes) {
    lltest::RecordingDialogHost host;
    writeHomeFile("tovconn.scr",
                  "show \"Dialing\";\r\nenable tty;\r\ndisable tty;\r\nshow 42;\r\nexit \"CONNECTED\";\r\n");
    ASSERT_EQ(start(kTestSettings), 1);
    EXPECT_EQ(Connect(nullptr), 1);
    EXPECT_TRUE(host.windows.empty());
    EXPECT_EQ(texts(HM_DIALOG_TEXT), (std::vector<std::string>{"", "Dialing", "42"}));
    EXPECT_EQ(received.front().value, 0);  // the dialog's opening asks with null

    received.clear();
    dialogAnswer = 0;
    EXPECT_EQ(Connect(nullptr), 1);
    ASSERT_EQ(host.windows.size(), 1u);
    const lltest::RecordingDialogHost::Window& w = host.windows[0];
    EXPECT_EQ(w.title, "Communications");
    EXPECT_TRUE(w.cancelHidden);
    EXPECT_EQ(w.lines, (std::vector<std::string>{"42"}));
    EXPECT_EQ(w.visibility, (std::vector<std::string>{"show", "hide", "show"}));
    EXPECT_FALSE(w.open);
    std::vector<intptr_t> shown;
    for (const auto& r : received)
        if (r.message == HM_TERMINAL_SHOWN) shown.push_back(r.value);
    EXPECT_EQ(shown, (std::vector<intptr_t>{1, 0}));
    EXPECT_EQ(CDlgShow("late"), 0);  // no dialog, and the host does not take it
    EXPECT_EQ(ShowConnectionDialog(5), 0);
    EXPECT_EQ(EndConnectionDialog(), 0);
}

}  // namespace
