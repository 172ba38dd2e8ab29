// Replaying a recorded session: the server plays a session file and a
// ticker's bars, quote and a headline list come out as recorded (a bar
// recorded again for its start replaces it; each view interval has its own
// bars); a file that cannot be read refuses the log-in with the line that is
// wrong; and the reader turns down what a session file may not hold.
// Fields of the packed feed records are read with a unary plus, which copies
// them: the test macros bind their arguments to references, and a packed
// field may be misaligned for one.
#include "platform/rtfeed/rtnews.h"
#include "platform/rtfeed/rtticker.h"
#include "platform/rtfeed/server/replayfile.h"
#include "tests/platform/rtfeed/feedhome.h"

#include <string>
#include <vector>

namespace {

using lltest::FeedHome;

// One record per line. The undated symbol and article lines describe things, while the 13 dated
// ones are events in time order. An article's lines are collected under its item, and one without
// text becomes an empty line.
const char kSession[] =
    "# a recorded morning\n"
    "flinto-replay 1\n"
    "symbol ACME 1 Acme Corporation\n"
    "symbol IDX 5 The Index\n"
    "article AC0001 Acme earned more than a year ago.\n"
    "article AC0001\n"
    "article AC0001 Shares rose.\n"
    "2024-03-15 09:30:00 quote ACME yclose=49.50 open=50.00 yhigh=61 ylow=40.25 market=NY eps=2.5"
    " divdate=2024-04-01 divfreq=4 div=0.25\n"
    "2024-03-15 09:30:00 tick ACME 50.00 500\n"
    "2024-03-15 09:30:30 tick ACME 50.50 200\n"
    "2024-03-15 09:30:30 bidask ACME 50.45 50.55 3 4\n"
    "2024-03-15 09:31:00 bar ACME 2024-03-15 09:30:00 60 50.00 50.50 50.00 50.50 700\n"
    "2024-03-15 09:31:10 headline - MK0001 Markets open quietly\n"
    "2024-03-15 09:31:20 headline ACME AC0001 Acme beats the estimates\n"
    "2024-03-15 09:31:30 tick ACME 49.75 100\n"
    "2024-03-15 09:32:00 bar ACME 2024-03-15 09:31:00 60 50.50 50.50 49.75 49.75 100\n"
    "2024-03-15 09:32:00 bar ACME 2024-03-15 09:31:00 60 50.50 50.60 49.75 49.80 150 9\n"
    "2024-03-15 09:35:00 bar ACME 2024-03-15 09:30:00 300 50.00 50.60 49.75 49.80 850\n"
    "2024-03-15 09:35:00 tick IDX 1000.5 0\n"
    "2024-03-15 09:35:00 headline - MK0002 The session ends\n";  // the last record: everything is played

class ReplayHome : public FeedHome {
protected:
    // Has to run before the connect, since the settings and the session take effect at log-in.
    // Calling it again replaces the session for the next log-in.
    void Replay(const std::string& text) {
        lltest::writeFile(homeFile("session.txt"), text);
        WriteSettings("replay", "session.txt", 1000000);  // everything at once
    }
};

TEST_F(ReplayHome, ARecordedSessionDrivesTickersAndHeadlinesToItsValues) {
    Replay(kSession);
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    char name[64];
    RTGetServerName(name, sizeof name);
    EXPECT_STREQ(name, "Replay of session.txt");
    RTNewsHeadlines news;
    ASSERT_NE(news.Open(nullptr), 0);
    // Waiting for the third headline also waits for the trades and bars, because it is the last
    // record of the session. The ticker opened afterwards therefore finds its final values at
    // once.
    ASSERT_TRUE(PumpUntil([&] { return news.m_Complete && news.GetHeadlineCount() == 3; }));
    EXPECT_STREQ(news.GetHeadline(0)->text, "Markets open quietly");
    EXPECT_STREQ(news.GetHeadline(1)->item, "AC0001");
    // 09:31:20 as seconds since midnight, 34280.
    EXPECT_EQ(+news.GetHeadline(1)->time, 9 * 3600 + 31 * 60 + 20);

    RTTicker acme;
    ASSERT_NE(acme.Open("ACME", RTMODE_ALERTS), 0);
    EXPECT_STREQ(acme.m_Description, "Acme Corporation");
    EXPECT_EQ(acme.m_ClassType, 1);
    EXPECT_STREQ(acme.GetClassNameA(), "Stock");
    // Three one-minute bars were recorded, but two of them start at 09:31 and count as one. Index
    // 0 is the newest.
    ASSERT_EQ(acme.GetCount(), 2);
    RTPriceData bar{};
    acme.GetAt(0, bar);  // 09:31, recorded twice: the later record holds
    EXPECT_EQ(+bar.time, 9 * 3600 + 31 * 60);
    EXPECT_EQ(+bar.high, 50.60);
    EXPECT_EQ(+bar.close, 49.80);
    EXPECT_EQ(+bar.volume, 150u);
    EXPECT_EQ(+bar.openInterest, 9u);
    acme.GetAt(1, bar);
    EXPECT_EQ(+bar.time, 9 * 3600 + 30 * 60);
    EXPECT_EQ(+bar.open, 50.00);
    EXPECT_EQ(+bar.volume, 700u);

    // The quote comes from the quote record, the trades and the bid and ask, not from the bars.
    // That is why its high is 50.50 although a bar reached 50.60, and its last price 49.75
    // although that bar closed at 49.80.
    RTQuote q{};
    ASSERT_NE(acme.GetQuote(q), 0);
    EXPECT_EQ(+q.yesterdayClose, 49.50);
    EXPECT_EQ(+q.open, 50.00);
    EXPECT_EQ(+q.high, 50.50);
    EXPECT_EQ(+q.low, 49.75);
    EXPECT_EQ(+q.last, 49.75);
    // The trades of 500, 200 and 100 added up; the bars' own volumes are not counted in.
    EXPECT_EQ(+q.volume, 800u);
    EXPECT_EQ(+q.tradeVolume, 100u);
    EXPECT_EQ(+q.bid, 50.45);
    EXPECT_EQ(+q.askSize, 4u);
    EXPECT_EQ(+q.yearHigh, 61);
    EXPECT_STREQ(q.market, "NY");
    EXPECT_EQ(+q.earnings, 2.5);
    EXPECT_EQ(+q.dividendFrequency, 4);
    EXPECT_EQ(+q.dividendAmount, 0.25);
    // Both are day numbers, so their difference is a number of days whatever day they count from.
    EXPECT_EQ(+q.dividendDate, +q.date + 17);  // 1 April is 17 days after 15 March

    // The view changes to the recorded five-minute bar. Its volume, 850, is the recorded figure,
    // which here equals 700 and 150 from the minute bars.
    ASSERT_NE(acme.SetViewInterval(300), 0);
    ASSERT_EQ(acme.GetCount(), 1);
    acme.GetAt(0, bar);
    EXPECT_EQ(+bar.interval, 300);
    EXPECT_EQ(+bar.volume, 850u);
    // Bars of another interval are not put together from the one-minute ones. The call still
    // succeeds, with an empty list.
    ASSERT_NE(acme.SetViewInterval(120), 0);
    EXPECT_EQ(acme.GetCount(), 0);  // nothing was recorded at two minutes

    RTTicker index;
    ASSERT_NE(index.Open("IDX", RTMODE_QUOTES), 0);
    EXPECT_EQ(index.m_ClassType, 5);
    EXPECT_EQ(index.GetAttributes(), 0x07);
    // A single trade is enough for a quote: this symbol has no quote record, and its trade even
    // has a volume of 0.
    ASSERT_NE(index.GetQuote(q), 0);
    EXPECT_EQ(+q.last, 1000.5);
}

TEST_F(ReplayHome, AFileThatCannotBeReadRefusesTheLogIn) {
    struct Log {
        int32_t code = 0;
        std::string text;
        // The procedure is a plain function, so it reaches its log through the context pointer.
        // Returning 0 tells the library not to try the log-in again.
        static int32_t Proc(void* context, int32_t code, const char* text, int32_t, int32_t) {
            auto* log = static_cast<Log*>(context);
            log->code = code;
            log->text = text;
            return 0;
        }
    } log;
    // Set before the connect, because the refusal is reported while the connect is still running.
    RTSetErrorNotifyProc(Log::Proc, &log);
    Replay("flinto-replay 1\n2024-03-15 09:30:00 tick ACME x 5\n");
    EXPECT_EQ(RTServiceConnect(RTKIND_QUOTES), 0);
    EXPECT_EQ(log.code, RTERR_LOGIN_REFUSED);
    // The middle part is the reader's own message, in the form the table below lists it. The words
    // before it and the full stop are added on the way to the client.
    EXPECT_EQ(log.text, "The recorded session cannot be read: line 2: a trade is a price and a volume.");
    Replay(kSession);  // mended: the next log-in reads it again
    EXPECT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
}

// Apart from the first two, the cases begin with a valid first line and go wrong once, so the
// message and its line number can only come from that one fault. Several sit right at a limit: an
// item of 22 characters where 21 fit, class 11 where 10 is the highest, and the hour 24.
TEST(ReplayFile, WhatASessionFileMayNotHold) {
    const struct {
        // A view with its own length, because the last case contains a NUL: 16 bytes of first line
        // and 15 of symbol line make the 31 given there.
        std::string_view text;
        const char* error;
    } cases[] = {
        {"", "line 1: the file does not begin with \"flinto-replay 1\""},
        {"flinto-replay 2\n", "line 1: the file does not begin with \"flinto-replay 1\""},
        {"flinto-replay 1\n2024-03-15 09:30 tick A 1 1\n", "line 2: a record begins with its date and time"},
        {"flinto-replay 1\n2024-02-30 09:30:00 tick A 1 1\n", "line 2: a record begins with its date and time"},
        {"flinto-replay 1\n2024-03-15 24:00:00 tick A 1 1\n", "line 2: a record begins with its date and time"},
        {"flinto-replay 1\n2024-03-15 09:30:01 tick A 1 1\n2024-03-15 09:30:00 tick A 1 1\n",
         "line 3: the record is earlier than the one before"},
        {"flinto-replay 1\n2024-03-15 09:30:00 tick ../A 1 1\n", "line 2: not a symbol"},
        {"flinto-replay 1\n2024-03-15 09:30:00 tick A 1 -1\n", "line 2: a trade is a price and a volume"},
        {"flinto-replay 1\n2024-03-15 09:30:00 tick A nan 1\n", "line 2: a trade is a price and a volume"},
        {"flinto-replay 1\n2024-03-15 09:30:00 tick A 1 1 1\n", "line 2: more fields than the record has"},
        {"flinto-replay 1\n2024-03-15 09:30:00 trade A 1 1\n", "line 2: unknown record"},
        {"flinto-replay 1\n2024-03-15 09:30:00 quote A colour=red\n", "line 2: unknown quote field"},
        {"flinto-replay 1\n2024-03-15 09:30:00 quote A market=NYSE\n", "line 2: a quote field's value does not fit it"},
        {"flinto-replay 1\n2024-03-15 09:30:00 bar A 2024-03-15 09:30:00 30 1 1 1 1 1\n",
         "line 2: a bar is its start, its interval (60 to 3600), four prices and a volume"},
        {"flinto-replay 1\n2024-03-15 09:30:00 headline A ABCDEFGHIJKLMNOPQRSTUV text\n",
         "line 2: a headline needs an item of at most 21 characters"},
        {"flinto-replay 1\nsymbol A 11 Too far\n", "line 2: a class is a number from 0 to 10"},
        {std::string_view("flinto-replay 1\nsymbol A 1 N\0L\n", 31), "line 2: a NUL byte"},
    };
    for (const auto& c : cases) {
        // A new session and error text for each case, so nothing read or reported earlier can pass
        // for this case's result.
        ll::feed::ReplaySession session;
        std::string error;
        EXPECT_FALSE(ll::feed::ReadReplay(c.text, session, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    ll::feed::ReplaySession session;
    std::string error;
    ASSERT_TRUE(ll::feed::ReadReplay(kSession, session, error)) << error;
    // The dated lines only; the comment, the first line and the symbol and article lines are not
    // events.
    EXPECT_EQ(session.events.size(), 13u);
    EXPECT_EQ(session.articles["AC0001"],
              (std::vector<std::string>{"Acme earned more than a year ago.", "", "Shares rose."}));
    EXPECT_EQ(session.symbols["IDX"].classType, 5);
}

}  // namespace
