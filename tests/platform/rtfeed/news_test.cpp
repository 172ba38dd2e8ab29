// News from the simulated feed: the news folder's stories reach the general
// list and their symbol's list once their time has come, the list is marked
// complete, articles arrive line by line, subscribing again adds nothing
// twice; without a news folder the feed writes headlines of its own about
// the watched symbols.
// Fields of the packed feed records are read with a unary plus, which copies
// them: the test macros bind their arguments to references, and a packed
// field may be misaligned for one.
#include "platform/rtfeed/rtnews.h"
#include "platform/rtfeed/rtticker.h"
#include "tests/platform/rtfeed/feedhome.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using lltest::FeedHome;

class Reader : public RTArticle {
public:
    std::vector<std::string> lines;
    bool done = false;
    void OnLine(const char* text, int last) override {
        lines.push_back(text);
        done = last != 0;
    }
};

std::vector<std::string> Texts(RTNewsHeadlines& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetHeadlineCount(); ++i) texts.push_back(list.GetHeadline(i)->text);
    return texts;
}

class NewsFolder : public FeedHome {
protected:
    NewsFolder() {
        mkdir(homeFile("news").c_str(), 0755);
        lltest::writeFile(homeFile("news/dividend.txt"), "Headline: " + Stock() +
                                                             " raises its dividend\r\nSymbol: " + Stock() +
                                                             "\r\nTime: 2024-03-15 09:45:00\r\n\r\nThe board "
                                                             "voted on Thursday.\r\n\r\nPayable in April.\r\n");
        lltest::writeFile(homeFile("news/markets.txt"),
                          "Item: MKT1\nTime: 2024-03-15 08:00:00\nHeadline: Markets open higher\n\nBroad gains.\n");
        lltest::writeFile(homeFile("news/later.txt"), "Headline: Not yet\nTime: 2024-03-15 15:00:00\n\nLater.\n");
        lltest::writeFile(homeFile("news/broken.txt"), "no header here\n");
    }
    std::string Stock() { return Listed(ctStock); }
};

TEST_F(NewsFolder, StoriesArriveInTheirListsOnceTheirTimeHasCome) {
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    RTNewsHeadlines general, ticker;
    ASSERT_NE(general.Open(nullptr), 0);
    ASSERT_NE(ticker.Open(Stock().c_str()), 0);
    ASSERT_TRUE(PumpUntil([&] { return general.m_Complete && ticker.m_Complete; }));
    EXPECT_EQ(Texts(general), (std::vector<std::string>{"Markets open higher", Stock() + " raises its dividend"}));
    EXPECT_EQ(Texts(ticker), (std::vector<std::string>{Stock() + " raises its dividend"}));
    const RTHeadline* dividend = ticker.GetHeadline(0);
    EXPECT_STREQ(dividend->item, "dividend");
    EXPECT_EQ(+dividend->time, 9 * 3600 + 45 * 60);
    EXPECT_EQ(general.FindIndex(general.GetHeadline(1)), 1);
    EXPECT_EQ(general.FindIndex(dividend), -1);  // another list's
    EXPECT_EQ(general.GetHeadline(2), nullptr);

    Reader reader;
    ASSERT_NE(reader.GetArticleText(*ticker.GetHeadline(0)), 0);
    ASSERT_TRUE(PumpUntil([&] { return reader.done; }));
    EXPECT_EQ(reader.lines, (std::vector<std::string>{"The board voted on Thursday.", "", "Payable in April."}));

    RTHeadline missing{};
    std::strcpy(missing.item, "NOSUCH");
    Reader nothing;
    ASSERT_NE(nothing.GetArticleText(missing), 0);
    ASSERT_TRUE(PumpUntil([&] { return nothing.done; }));
    EXPECT_EQ(nothing.lines, std::vector<std::string>{""});

    // Again after a reconnect: nothing twice, and a destroyed headline stays gone.
    general.DestroyHeadline(0);
    ASSERT_NE(general.Reconnect(), 0);
    ASSERT_TRUE(PumpUntil([&] { return general.m_Complete; }));
    EXPECT_EQ(Texts(general), std::vector<std::string>{Stock() + " raises its dividend"});

    general.Close();
    EXPECT_EQ(general.GetHeadlineCount(), 0);
    EXPECT_EQ(general.m_Complete, 0);
}

TEST_F(FeedHome, WithoutANewsFolderTheFeedWritesHeadlinesOfItsOwn) {
    WriteSettings("simulate", "", 3600);
    ASSERT_NE(RTServiceConnect(RTKIND_QUOTES), 0);
    RTTicker watched;
    ASSERT_NE(watched.Open(Listed(ctStock).c_str(), RTMODE_QUOTES), 0);
    RTNewsHeadlines general;
    ASSERT_NE(general.Open(""), 0);
    ASSERT_TRUE(PumpUntil([&] { return general.GetHeadlineCount() > 0; }));
    const RTHeadline* h = general.GetHeadline(0);
    EXPECT_EQ(std::string(h->text).rfind(Listed(ctStock) + " trades at ", 0), 0u) << h->text;
    Reader reader;
    ASSERT_NE(reader.GetArticleText(*general.GetHeadline(0)), 0);
    ASSERT_TRUE(PumpUntil([&] { return reader.done; }));
    ASSERT_EQ(reader.lines.size(), 3u);
    EXPECT_EQ(reader.lines[0], watched.m_Description);
}

}  // namespace
