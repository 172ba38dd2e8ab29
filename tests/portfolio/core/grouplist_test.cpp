// Portfolio group lists: the distinct traded tickers of the open positions
// become the children of "$NAME", the change reaches another process of the
// suite, and a portfolio without records keeps its old list. The ticker set
// hashes and walks as the list has always been filled.
#include "portfolio/core/grouplist.h"
#include "platform/suiteio/message.h"
#include "portfolio/core/tickerset.h"
#include "tests/portfolio/core/portfoliohome.h"
#include "tests/support/listener.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

using namespace lltest;

class GroupList : public PortfolioHome {
protected:
    // The children of the list's top symbol, in the list's order.
    std::vector<std::string> Children(const char* name) {
        std::vector<std::string> children;
        UserList list(name, TICKER_READ, GetProjectPath());
        if (list.status) return {"(no list)"};
        NODEKEEPER node;
        for (int more = list.FirstChild(name, node); more; more = list.NextChild(node))
            children.emplace_back(node.symbol);
        return children;
    }

    static Transaction Position(const char* symbol, ClassType type) {
        Transaction t{};
        t.InitLong(symbol, 100, 10, 5, 0, 1);
        t.SetClassLetter(type);
        return t;
    }
};

TEST_F(GroupList, OpenTradedTickersBecomeTheChildrenAndOthersAreTold) {
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    Listener listener(output, ready, 3);
    ASSERT_EQ(access(ready.c_str(), F_OK), 0);

    TransBook abc;
    Transaction closed = Position("CCC", ctStock);
    closed.SetClosed(110, 12, 5, 0);
    for (const Transaction& t : {Position("AAA", ctStock), Position("SPX", ctIndex), Position("AAA", ctStock), closed})
        ASSERT_TRUE(abc.Add(t));
    SaveBook(PortfolioFilePath("abc"), abc);
    EXPECT_EQ(BuildAccountGroupList("abc"), 1);
    EXPECT_EQ(Children("$ABC"), std::vector<std::string>{"AAA"});

    // Closed positions and cash only: the list is made again, with no children.
    db.List("$CLO", {{"$CLO", "OLD"}});
    TransBook clo;
    ASSERT_TRUE(clo.Add(closed));
    ASSERT_TRUE(clo.Add(Cash('+', 100, 100)));
    SaveBook(PortfolioFilePath("clo"), clo);
    EXPECT_EQ(BuildAccountGroupList("clo"), 1);
    EXPECT_EQ(Children("$CLO"), std::vector<std::string>{});

    // No records, a missing portfolio, a name that is no file stem: the old list stays, nothing is posted.
    db.List("$OLD", {{"$OLD", "KEEP"}});
    SaveBook(PortfolioFilePath("old"), TransBook());
    EXPECT_EQ(BuildAccountGroupList("old"), 0);
    EXPECT_EQ(BuildAccountGroupList("none"), 0);
    EXPECT_EQ(BuildAccountGroupList("../old"), 0);
    EXPECT_EQ(Children("$OLD"), std::vector<std::string>{"KEEP"});

    PostTOVMessage(ListChanged, "END");
    ASSERT_EQ(listener.finish(), 0);
    EXPECT_EQ(readFile(output), "2 OTHER $ABC\n2 OTHER $CLO\n2 OTHER END\n");
}

TEST(TickerSetTable, BucketsChainsAndWalkOrder) {
    TickerSet set;
    for (const char* name : {"AAA", "BBB", "CCC", "DDD", "XYZ", "AAA"}) ASSERT_EQ(set.Add(name), 1);
    std::vector<std::string> walked;
    set.Walk([&](const char* name) { walked.emplace_back(name); });
    EXPECT_EQ(walked, (std::vector<std::string>{"DDD", "CCC", "XYZ", "BBB", "AAA"}));
    EXPECT_EQ(TickerSet::Bucket("\xE9"
                                "A"),
              6);  // bytes count signed
    EXPECT_NE(set.Find("XYZ"), nullptr);
    EXPECT_EQ(set.Find("xyz"), nullptr);  // names compare exactly
}

}  // namespace
