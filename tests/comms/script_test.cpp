// Connection scripts run for real through Connect: a table of scripts with
// the messages they send and the result they end with (the success text is
// set to the result expected, so Connect's answer says whether it came), and
// what the line-driving statements do to the I/O driver.
#include "comms/records.h"
#include "comms/tamrix32/tamrix32.h"
#include "tests/comms/commtest.h"

#include <stdlib.h>

namespace {

using lltest::CommTest;

// The success text is cut to 15 characters, so results here stay within them.
class ConnectionScript : public CommTest {
protected:
    // Runs the script as "tovconn.scr"; whether its result was `result`.
    bool runs(const std::string& script, const std::string& result, const std::string& extraSettings = "") {
        writeHomeFile("tovconn.scr", script);
        writeSettings(std::string(kTestSettings) + "success=" + result + "\r\n" + extraSettings);
        received.clear();
        EndSession();  // the last run's, kept so the test may look at its line
        return StartSession(Terminal, Host) && Connect(nullptr) == 1;
    }
};

struct ScriptCase {
    std::string script;
    std::string result;
    std::string messages;  // every HM_MESSAGE text, joined
};

TEST_F(ConnectionScript, ScriptsGiveTheirResultsAndMessages) {
    const std::string deep = "x = " + std::string(160, '(') + "1" + std::string(160, ')') + ";";
    const std::string longName = std::string(300, 'n') + " = 1; exit \"CONNECTED\";";
    const std::string longText = "exit \"" + std::string(256, 't') + "\";";
    const ScriptCase cases[] = {
        {"x = 1+2*3; if x = 7 goto ok; exit \"BAD\"; ok: exit \"CONNECTED\";", "CONNECTED", ""},
        {"exit \"\" & 10-2-3;", "5", ""},
        {"exit \"\" & \"12\" + 3;", "15", ""},
        {"exit \"\" & (\"abc\" = \"ABC\") & (1 < 2 .and. 3 > 4) & (1 .or. 0) & (2 <> 2);", "1010", ""},
        {"exit \"\" & 7/0 & \",\" & 7/2 & \",\" & -7/2;", "0,3,-3", ""},
        {"exit \"\" & 2147483647 + 1;", "-2147483648", ""},
        {"exit \"\" & (not \"0\") & (- \"12\") & (not not 5) & - - 4;", "1-1214", ""},
        {"exit \"\" & 99999999999 & \"/\" & (\" -42x\" + 0);", "2147483647/-42", ""},
        {"y = 1 & 2;", "ERROR", "(tovconn.scr) line 1: Invalid assignment\n"},
        {"exit 1;", "ERROR", ""},
        {"exit y;", "ERROR", "(tovconn.scr) line 1: Variable 'y' used before assignment\n"},
        {"x = 1;\n\ngoto x;", "ERROR", "(tovconn.scr) line 3: 'x' is not a valid jump label\n"},
        {"on  cancel goto l;", "ERROR",
         "(tovconn.scr) line 1: Syntax error\n(tovconn.scr) line 1: No EXIT statement found\n"},
        {"", "ERROR", "(tovconn.scr) line 1: Syntax error\n"},
        {"send \"a\"\nsend \"b\";\nexit \"CONNECTED\";", "CONNECTED", "(tovconn.scr) line 2: Syntax error\n"},
        {"send \"a\"\nexit \"CONNECTED\"", "ERROR", "(tovconn.scr) line 2: Syntax error\n"},
        {"l:", "ERROR", "(tovconn.scr) line 1: No EXIT statement found\n"},
        {longName, "ERROR", "yylex: Token buffer overflow\n"},
        {longText, "ERROR", "yylex: Token buffer overflow\n"},
        {deep, "ERROR", "(tovconn.scr) line 1: Parser stack overflow\n"},
        {"call \"missing.scr\" : r;", "ERROR", "(tovconn.scr) line 1: Unable to open file: 'missing.scr'\n"},
        {"EXIT \"Connected\";", "CONNECTED", ""},
        {"On Cancel GoTo L; If 1 GoTo L; exit \"no\"; L: EXIT \"A!B\"; ! \"not this\"", "A!B", ""},
        {"! a comment line\nexit \"^\"quoted^\" ^^\";", "\"quoted\" ^", ""},
        {"gosub sub; exit \"CONNECTED\"; sub: return;", "CONNECTED", ""},
        {"return; exit \"CONNECTED\";", "CONNECTED", ""},
        {"goto fin; exit \"CONNECTED\"; fin:", "CONNECTED", ""},
        {"define %a = \"x\"; ifndef %a = \"y\"; ifndef %b = 2; exit %a & %b;", "x2", ""},
        {"call \"sub.scr\" : r; exit \"got \" & r;", "got SUB", ""},
        {"call \"bad.scr\" : r; exit r & \" then on\";", "ERROR then on", "(bad.scr) line 2: Invalid assignment\n"},
        {"call 5 : r;", "ERROR", "(tovconn.scr) line 1: Invalid assignment\n"},
        {"call \"self.scr\" : r; exit r;", "ERROR", "(self.scr) line 1: Stack Overflow\n"},
        {"gosub s; exit \"CONNECTED\"; s: call \"ret.scr\" : x; return;", "CONNECTED", ""},
        {"start timer; end timer; log \"note\"; exit \"CONNECTED\";", "CONNECTED", "note"},
    };
    writeHomeFile("sub.scr", "exit \"SUB\";");
    writeHomeFile("bad.scr", "x = 1;\ny = x & 2;\nexit \"no\";");
    writeHomeFile("self.scr", "call \"self.scr\" : r; exit r;");
    writeHomeFile("ret.scr", "return; exit \"X\";");
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 80));
        EXPECT_TRUE(runs(c.script, c.result)) << messageText();
        EXPECT_EQ(messageText(), c.messages);
    }
    std::vector<intptr_t> timer;
    for (const auto& r : received)
        if (r.message == HM_TIMER) timer.push_back(r.value);
    EXPECT_EQ(timer, (std::vector<intptr_t>{1, 0}));
}

TEST_F(ConnectionScript, DateAndTimeComeFromTheSuitesClock) {
    setenv("TOV_CLOCK", "1999-01-15 09:05:07", 1);
    EXPECT_TRUE(runs("exit date();", "01/15/99"));
    EXPECT_TRUE(runs("exit time();", "09:05:07"));
    EXPECT_TRUE(runs("exit date ();", "ERROR"));  // no blank inside
    unsetenv("TOV_CLOCK");
}

TEST_F(ConnectionScript, LineStatementsDriveTheIODriver) {
    EXPECT_TRUE(
        runs("init \"/dev/modem\"; sendm \"ATDT5551212\"; mode binary; mode text; send \"ab^M\" & 12;"
             "reset; exit \"\" & %_init;",
             "1"));
    EXPECT_EQ(line().calls,
              (std::vector<std::string>{"Open /dev/modem", "IOCTL 1 ATDT5551212", "IOCTL 4", "IOCTL 3", "Close"}));
    EXPECT_EQ(line().written, "ab\r12");
}

TEST_F(ConnectionScript, WaitsJumpToTheFirstPatternSeenOrGoOn) {
    const std::string script =
        "on cancel goto c; on failure goto f;\n"
        "wait \"login:\" goto a, 5 goto b, \"pass\" goto b until 5;\n"
        "exit \"TIMEOUT\"; a: exit \"LOGIN\"; b: exit \"PASS\"; c: exit \"CANCEL\"; f: exit \"FAIL\";";
    writeHomeFile("line.txt", "");
    struct Case {
        std::string input;
        int errorAtEnd;
        std::string result;
    };
    const Case cases[] = {
        {"Welcome\r\nPassword: Login:", 0, "PASS"},
        {"welcome, login: ", 0, "LOGIN"},
        {"nothing here", 0, "TIMEOUT"},
        {"nothing here", 5, "FAIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        writeHomeFile("tovconn.scr", script);
        writeSettings(std::string(kTestSettings) + "success=" + c.result + "\r\n");
        received.clear();
        ASSERT_EQ(StartSession(Terminal, Host), 1);
        line().input = c.input;
        line().at = 0;
        line().errorAtEnd = c.errorAtEnd;
        EXPECT_EQ(Connect(nullptr), 1) << messageText();
        EndSession();
    }
    EXPECT_EQ(messageText(), "Error 5: Input/output error\r\n");
    EXPECT_TRUE(runs("wait \"x\" goto a until \"5\"; exit \"ON\"; a: exit \"A\";", "ON"));
    EXPECT_TRUE(runs("wait , \"x\" goto a until 1; exit \"ON\"; a: exit \"A\";", "ON"));
    EXPECT_TRUE(runs("wait \"x\" goto nolabel until 1; exit \"ON\";", "ERROR"));
}

TEST_F(ConnectionScript, ADecryptedPasswordGoesToTheLineAndNowhereElse) {
    const std::string settings = "[TESTSERVICE]\r\npassword=\"PUS\"\r\n";
    EXPECT_TRUE(
        runs("send decrypt(%password) & \"^M\"; show decrypt(%password); log decrypt(%password) & \"x\";"
             "exit \"CONNECTED\";",
             "CONNECTED", settings));
    EXPECT_EQ(line().written, "ABC\r");
    EXPECT_EQ(texts(HM_DIALOG_TEXT), (std::vector<std::string>{"", "Decrypted item in string -- Cannot display."}));
    EXPECT_EQ(texts(HM_MESSAGE), std::vector<std::string>{});
    EXPECT_TRUE(runs("exit decrypt(%password);", "ERROR", settings));
    EXPECT_TRUE(runs("call decrypt(%password) : r; exit r;", "ERROR", settings));
    EXPECT_TRUE(runs("x = decrypt(5);", "ERROR", settings));
    EXPECT_EQ(messageText(), "(tovconn.scr) line 1: Invalid assignment\n");
}

}  // namespace
