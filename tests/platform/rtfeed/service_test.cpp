// The service against a real feed server started by the library: connect
// and disconnect with their states, tickers on listed and unknown symbols
// with their notifications on the test's own thread, a refused log-in and
// the error procedure's answer, a dropped connection made again with every
// ticker subscribed anew, the symbol limit, and a client of another user.
// Fields of the packed feed records are read with a unary plus, which copies
// them: the test macros bind their arguments to references, and a packed
// field may be misaligned for one.
#include "market/classtype.h"
#include "platform/rtfeed/internal/protocol.h"
#include "platform/rtfeed/rtservice.h"
#include "platform/rtfeed/rtticker.h"
#include "platform/suiteio/runtime.h"
#include "tests/platform/rtfeed/feedhome.h"

#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using lltest::FeedHome;

// Records which notifications a ticker got and on which thread. The tests compare that thread with
// their own.
class CountingTicker : public RTTicker {
public:
    // The validity starts at -1, so "not told yet" differs from the answers 0 and 1. The last
    // counter goes up with each answer to a subscription, so it reaches 2 after a reconnect.
    int dataChanges = 0, ticks = 0, valid = -1, opens = 0;
    std::thread::id thread;
    void OnDataChange() override {
        ++dataChanges;
        thread = std::this_thread::get_id();
    }
    void OnNotifyTick(const RTTick&) override { ++ticks; }
    void OnNotifyIsValid(int isValid) override {
        valid = isValid;
        ++opens;
    }
};

struct Reported {
    int32_t code;
    std::string text;
};

// The error procedure of the tests: records each call and answers from a list
// (then 2).
struct ErrorLog {
    // Calls are kept in order of arrival. Answers are taken from the front and used up, one for
    // each call.
    std::vector<Reported> calls;
    std::vector<int32_t> answers;
    static int32_t Proc(void* context, int32_t code, const char* text, int32_t, int32_t) {
        auto* log = static_cast<ErrorLog*>(context);
        // A null text is stored as an empty one, since a std::string must not be built from a null
        // pointer.
        log->calls.push_back({code, text ? text : ""});
        // With this answer the library keeps trying after a lost connection, as the test of the
        // dropped connection relies on.
        if (log->answers.empty()) return 2;
        const int32_t answer = log->answers.front();
        log->answers.erase(log->answers.begin());
        return answer;
    }
    bool Has(int32_t code) const {
        for (const Reported& r : calls)
            if (r.code == code) return true;
        return false;
    }
};

TEST_F(FeedHome, ConnectsToTheServerItStartsAndDisconnects) {
    EXPECT_EQ(RTGetConnectionStatus(), RTSTATUS_DISCONNECTED);
    // Filled beforehand to show that a call that returns 0 still writes an empty string into the
    // buffer.
    char name[64] = "unchanged";
    EXPECT_EQ(RTGetServerName(name, sizeof name), 0);
    EXPECT_STREQ(name, "");

    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    EXPECT_EQ(RTGetConnectionStatus(), RTSTATUS_CONNECTED);
    EXPECT_NE(RTServiceIsConnected(), 0);
    EXPECT_GT(RTGetServerName(name, sizeof name), 0);
    EXPECT_STREQ(name, "Simulated feed");
    char small[4];
    // The return value counts the characters without the NUL, so a buffer of 4 gives 3.
    EXPECT_EQ(RTGetServerName(small, sizeof small), 3);  // cut to the buffer, terminated
    EXPECT_STREQ(small, "Sim");
    EXPECT_EQ(RTGetServiceMetrics(RTMETRIC_SYMBOL_LIMIT), 1000);
    // A number that is no known metric gives 0.
    EXPECT_EQ(RTGetServiceMetrics(7), 0);
    EXPECT_NE(RTServiceConnect(RTKIND_QUOTES), 0);  // already connected

    EXPECT_EQ(RTServiceDisconnect(0), 0);
    EXPECT_EQ(RTGetConnectionStatus(), RTSTATUS_DISCONNECTED);
    EXPECT_EQ(RTServiceIsConnected(), 0);
    EXPECT_EQ(RTGetServerName(name, sizeof name), 0);
}

TEST_F(FeedHome, ListedSymbolsAreKnownAndUnknownOnesAreNot) {
    const std::string stock = Listed(ctStock);
    // An empty name would make Open fail below for a reason that has nothing to do with the test.
    ASSERT_FALSE(stock.empty());
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);

    CountingTicker known;
    // Open returns only when the answer is in: the bars, the description and the notifications are
    // checked below without any pumping in between.
    ASSERT_NE(known.Open(stock.c_str(), RTMODE_ALERTS), 0);
    EXPECT_GT(known.GetCount(), 0);
    EXPECT_EQ(known.m_Count, known.GetCount());
    EXPECT_EQ(known.m_ClassType, ctStock);
    EXPECT_STREQ(known.GetClassNameA(), "Stock");
    EXPECT_EQ(known.GetAttributes(), ClassAttributes(ctStock));
    EXPECT_NE(known.m_Description[0], 0);
    RTQuote quote{};
    ASSERT_NE(known.GetQuote(quote), 0);
    EXPECT_EQ(+quote.size, 138);
    EXPECT_GT(+quote.last, 0);
    EXPECT_LT(+quote.bid, +quote.ask);
    EXPECT_EQ(known.valid, 1);
    EXPECT_EQ(known.dataChanges, 1);
    EXPECT_EQ(known.thread, std::this_thread::get_id());

    // The bars newest first: GetAt and the GetLastPrice walk agree.
    RTPriceData newest{}, walked{}, at{};
    ASSERT_NE(known.GetAt(0, newest), 0);
    EXPECT_EQ(+newest.size, 57);
    EXPECT_EQ(+newest.interval, 60);
    // The newest bar and the quote have to tell the same price.
    EXPECT_EQ(+newest.close, +quote.last);
    ASSERT_NE(known.GetLastPrice(walked), 0);
    EXPECT_EQ(std::memcmp(&walked, &newest, sizeof walked), 0);
    int walkedCount = 1;
    // The bar is both input and output: the call looks for the one before it and puts that in its
    // place. The count starts at 1 because GetLastPrice has already delivered bar 0.
    while (known.GetPrevPrice(walked)) {
        ASSERT_NE(known.GetAt(walkedCount, at), 0);
        EXPECT_EQ(std::memcmp(&walked, &at, sizeof at), 0);
        ++walkedCount;
    }
    EXPECT_EQ(walkedCount, known.GetCount());
    // Valid indexes run from 0 to the count minus one, so the count itself and -1 both return 0.
    EXPECT_EQ(known.GetAt(known.GetCount(), at), 0);
    EXPECT_EQ(known.GetAt(-1, at), 0);

    CountingTicker unknown;
    // An unknown symbol differs from an invalid one. This one is well formed, so the subscription
    // stands and the ticker is told 0; the names further down are turned away by Open itself.
    EXPECT_NE(unknown.Open("NOSUCH", RTMODE_QUOTES), 0);  // subscribed, though the feed does not know it
    EXPECT_EQ(unknown.GetCount(), 0);
    EXPECT_EQ(unknown.valid, 0);
    EXPECT_EQ(unknown.dataChanges, 0);
    EXPECT_EQ(unknown.GetQuote(quote), 0);

    EXPECT_EQ(unknown.Open("../x", RTMODE_QUOTES), 0);  // never a symbol
    EXPECT_EQ(unknown.Open("", RTMODE_QUOTES), 0);
    EXPECT_EQ(unknown.Open(nullptr, RTMODE_QUOTES), 0);
}

TEST_F(FeedHome, TradesArriveOnTheProgramsThreadAndBuildTheBars) {
    const std::string stock = Listed(ctStock);
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    CountingTicker ticker;
    ASSERT_NE(ticker.Open(stock.c_str(), RTMODE_QUOTES), 0);
    // Taken before the trade, so the checks below can look at what it changed.
    const int bars = ticker.GetCount();
    RTPriceData before{};
    ticker.GetAt(0, before);

    // The command goes to the server, which sends the trade to its clients. "ok" only means the
    // server took it; the ticker learns of it while the test pumps.
    EXPECT_EQ(ll::FeedControl("tick " + stock + " 777.25 300"), "ok");
    ASSERT_TRUE(PumpUntil([&] { return ticker.ticks == 1; }));
    EXPECT_EQ(ticker.thread, std::this_thread::get_id());
    RTQuote quote{};
    ticker.GetQuote(quote);
    EXPECT_EQ(+quote.last, 777.25);
    EXPECT_EQ(+quote.tradeVolume, 300u);
    RTPriceData after{};
    ticker.GetAt(0, after);
    EXPECT_EQ(ticker.GetCount(), bars);  // the trade falls in the newest bar's minute
    EXPECT_EQ(+after.close, 777.25);
    // The price lies above what the bar had reached, so it becomes the high as well as the close.
    EXPECT_EQ(+after.high, 777.25);
    EXPECT_EQ(+after.volume, +before.volume + 300);
    EXPECT_EQ(+after.ticks, +before.ticks + 1);
    // The symbol is what is wrong here: a trade without a volume is accepted, as the test of the
    // dropped connection shows.
    EXPECT_EQ(ll::FeedControl("tick NOSUCH 1"), "error");
}

TEST_F(FeedHome, TheServerKeepsToOnePerRuntimeFolderAndEndsWhenIdle) {
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    const auto started = std::chrono::steady_clock::now();
    // Ends with 0, since finding a server already running is not an error. The time limit tells
    // leaving at once from serving until idle.
    EXPECT_EQ(lltest::runProgram("flintod", {}), 0);  // another server is running: this one leaves at once
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The control request itself is not counted as a client; the one client is the library's
    // connection.
    EXPECT_EQ(ll::FeedControl("status"), "clients 1 symbols 0");
    // An idle time that is not a number ends the program with 2.
    EXPECT_EQ(lltest::runProgram("flintod", {"--idle", "x"}), 2);

    // The running server has to go first, or the one started below would leave at once because of
    // it and the idle time would not be tested.
    ASSERT_TRUE(ll::StopFeedServer());
    RTServiceDisconnect(0);
    const auto idle = std::chrono::steady_clock::now();
    EXPECT_EQ(lltest::runProgram("flintod", {"--idle", "1"}), 0);  // serves no one, and ends by itself
    EXPECT_LT(std::chrono::steady_clock::now() - idle, std::chrono::seconds(5));
    // With no server there is no one to reply, and the result is empty.
    EXPECT_EQ(ll::FeedControl("status"), "");
}

// Answers whatever the log's list holds next, which in the test below is 1 the first time and 0
// the second.
int32_t AnswerRetry(void* context, int32_t code, const char* text, int32_t, int32_t) {
    return ErrorLog::Proc(context, code, text, 0, 0);
}

TEST_F(FeedHome, ARefusedLoginIsReportedAndTheAnswerDecides) {
    ErrorLog log;
    RTSetErrorNotifyProc(AnswerRetry, &log);
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);  // starts the server
    // Without this the next connect would find itself connected and return without a log-in to
    // refuse.
    RTServiceDisconnect(0);

    // Answered 1: the library tries again, and the second log-in is served.
    log.answers = {1};
    // Refuses a single log-in. The retry therefore succeeds within the same connect call, which
    // returns non-zero with just one report in the log.
    ASSERT_EQ(ll::FeedControl("refuse"), "ok");
    EXPECT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].code, RTERR_LOGIN_REFUSED);
    EXPECT_EQ(log.calls[0].text, "The feed server refused the log-in.");
    RTServiceDisconnect(0);

    // Answered 0: the connect fails and nothing is retried.
    log.calls.clear();
    log.answers = {0};
    ASSERT_EQ(ll::FeedControl("refuse"), "ok");
    EXPECT_EQ(RTServiceConnect(RTKIND_QUOTES), 0);
    EXPECT_EQ(RTGetConnectionStatus(), RTSTATUS_DISCONNECTED);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].code, RTERR_LOGIN_REFUSED);
    EXPECT_NE(RTServiceConnect(RTKIND_QUOTES), 0);  // only the one log-in was refused
}

TEST_F(FeedHome, ADroppedConnectionComesBackWithEveryTickerSubscribed) {
    const std::string stock = Listed(ctStock), index = Listed(ctIndex);
    ErrorLog log;
    RTSetErrorNotifyProc(ErrorLog::Proc, &log);
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    // Two tickers of different classes, so bringing back only one of them would be noticed.
    CountingTicker a, b;
    ASSERT_NE(a.Open(stock.c_str(), RTMODE_QUOTES), 0);
    ASSERT_NE(b.Open(index.c_str(), RTMODE_QUOTES), 0);

    // Cuts the connection and keeps turning new ones away until "up", which gives the test time to
    // see the state in between.
    ASSERT_EQ(ll::FeedControl("drop"), "ok");
    ASSERT_TRUE(PumpUntil([&] { return log.Has(RTERR_CONNECTION_LOST); }));
    EXPECT_EQ(log.calls[0].code, RTERR_CONNECTION_LOST);
    EXPECT_EQ(log.calls[0].text, "The connection to the feed server was lost.");
    ASSERT_TRUE(PumpUntil([&] { return log.Has(RTERR_UNREACHABLE); }));  // the server still refuses
    EXPECT_EQ(RTGetConnectionStatus(), RTSTATUS_REACHING);
    EXPECT_EQ(RTServiceIsConnected(), 0);

    ASSERT_EQ(ll::FeedControl("up"), "ok");
    ASSERT_TRUE(PumpUntil([&] { return log.Has(RTERR_RECONNECTED); }));
    EXPECT_EQ(log.calls.back().code, RTERR_RECONNECTED);
    EXPECT_EQ(RTGetConnectionStatus(), RTSTATUS_CONNECTED);
    // The first answer came with Open and the second can only come from the new subscription, made
    // without the test calling Open again.
    ASSERT_TRUE(PumpUntil([&] { return a.opens == 2 && b.opens == 2; }));
    EXPECT_EQ(ll::FeedControl("status"), "clients 1 symbols 2");
    EXPECT_EQ(ll::FeedControl("tick " + index + " 1234.5"), "ok");  // the index is live again
    ASSERT_TRUE(PumpUntil([&] { return b.ticks == 1; }));
}

TEST_F(FeedHome, ALostConnectionAnsweredZeroStaysDown) {
    ErrorLog log;
    // The 0 is used up by the report of the loss. A second report would get 2, but the size check
    // at the end shows there is none.
    log.answers = {0};
    RTSetErrorNotifyProc(ErrorLog::Proc, &log);
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    ASSERT_EQ(ll::FeedControl("drop"), "ok");
    ASSERT_TRUE(PumpUntil([&] { return RTGetConnectionStatus() == RTSTATUS_DISCONNECTED; }));
    // The server takes connections again, so staying disconnected is due to the answer and not to
    // a server that refuses.
    ASSERT_EQ(ll::FeedControl("up"), "ok");
    // The condition is never true, so this pumps for the whole time and gives a retry every chance
    // to happen.
    PumpUntil([] { return false; }, 600);  // longer than a retry would wait
    EXPECT_EQ(RTGetConnectionStatus(), RTSTATUS_DISCONNECTED);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].code, RTERR_CONNECTION_LOST);
}

TEST_F(FeedHome, TheSymbolLimitIsReportedAndKept) {
    const std::string stock = Listed(ctStock), index = Listed(ctIndex);
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    ASSERT_EQ(ll::FeedControl("limit 1"), "ok");
    // The new limit reaches the library as a message from the server, so it has to be pumped for
    // before the limit can be tested.
    ASSERT_TRUE(PumpUntil([] { return RTGetServiceMetrics(RTMETRIC_SYMBOL_LIMIT) == 1; }));
    CountingTicker a, b;
    EXPECT_NE(a.Open(stock.c_str(), RTMODE_QUOTES), 0);
    EXPECT_EQ(b.Open(index.c_str(), RTMODE_QUOTES), 0);  // past the limit
    EXPECT_EQ(b.GetCount(), 0);
    // Closing gives the place back, and the same Open that failed just before now succeeds.
    a.Close();
    EXPECT_NE(b.Open(index.c_str(), RTMODE_QUOTES), 0);  // room again
    EXPECT_EQ(ll::FeedControl("limit x"), "error");
    EXPECT_EQ(ll::FeedControl("limit -3"), "error");
    EXPECT_EQ(ll::FeedControl("nonsense"), "error");
}

TEST_F(FeedHome, TickersOpenedBeforeTheConnectAreSubscribedByIt) {
    const std::string stock = Listed(ctStock);
    CountingTicker early;
    // Returns 0, yet the ticker keeps its symbol and the connect subscribes it later.
    EXPECT_EQ(early.Open(stock.c_str(), RTMODE_QUOTES), 0);  // not connected yet
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    ASSERT_TRUE(PumpUntil([&] { return early.valid == 1; }));
    EXPECT_GT(early.GetCount(), 0);
}

// A child process of another user id: the effective id is nobody's, the
// file-system id stays ours so that it may reach the socket in our private
// folder, as a peer that slipped in would.
template <class Work>
int AsAnotherUser(Work work) {
    const pid_t child = fork();
    if (child == 0) {
        // Only the effective id becomes 65534, the one a peer check on a Unix socket sees. The
        // real and saved ids stay 0.
        if (setresuid(0, 65534, 0) != 0) _exit(3);
        // Has to come after setresuid, which moves the file-system id along with the effective
        // one. The real id of 0 is what still permits setting it back.
        setfsuid(0);
        // _exit ends the child without running the test program's exit handlers or the fixture's
        // clean-up, which belong to the parent.
        _exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // -1 stands for a child ended by a signal, which no exit code of the work can be mistaken for.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FeedHome, AClientOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    const std::string path = ll::FeedSocketPath();
    // Each step that can fail has its own exit code, so the status tells where it stopped: 3 for
    // the change of user, 10 for connecting, 11 for the reply, 12 for its content and 13 for a
    // connection left open.
    const int status = AsAnotherUser([&] {
        int fd = TOV_ConnectSocket(path);
        if (fd < 0) return 10;
        std::vector<uint8_t> hello;
        ll::feed::FrameWriter(hello).Hello(RTKIND_QUOTES, "intruder");
        (void)!send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
        uint8_t reply[512];
        const ssize_t got = read(fd, reply, sizeof reply);
        ll::feed::Notice notice;
        // Decoding takes exactly one frame, so anything sent along with the refusal would fail
        // here.
        if (got <= 0 || !ll::feed::DecodeNotice(reply, static_cast<std::size_t>(got), notice)) return 11;
        if (notice.type != ll::feed::REFUSED || notice.text != "The feed server serves only its own user.") return 12;
        return read(fd, reply, sizeof reply) <= 0 ? 0 : 13;  // and the server hangs up
    });
    EXPECT_EQ(status, 0);
    // The refused client is not counted and the test's own connection is still served.
    EXPECT_EQ(ll::FeedControl("status"), "clients 1 symbols 0");
}

TEST_F(FeedHome, AServerOfAnotherUserIsNotUsed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    const std::string path = ll::FeedSocketPath();
    // The child writes a byte once it listens. Connecting earlier might find no server at the
    // path, and the library would start its own.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t impostor = fork();
    if (impostor == 0) {
        if (setresuid(0, 65534, 0) != 0) _exit(3);
        setfsuid(0);
        sockaddr_un address;
        socklen_t length;
        TOV_SocketAddress(path, address, length);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 4) != 0) _exit(4);
        (void)!write(ready[1], "x", 1);
        // Takes one connection and waits for a byte or for the end of it, so the child ends once
        // the library has sent something or hung up.
        int client = accept(fd, nullptr, nullptr);
        char byte;
        (void)!read(client, &byte, 1);
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ErrorLog log;
    RTSetErrorNotifyProc(ErrorLog::Proc, &log);
    // The library has to notice whose server it reached. It reports that once and gives up,
    // although the log answers 2.
    EXPECT_EQ(RTServiceConnect(RTKIND_QUOTES), 0);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].code, RTERR_SERVER_UNUSABLE);
    int status = 0;
    waitpid(impostor, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // The socket's file stays in the folder after the process that bound it has ended, so it is
    // removed here.
    unlink(path.c_str());
}

}  // namespace
