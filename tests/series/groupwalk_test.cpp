// The walk over a list's groups: every group is computed once per call
// however many paths lead to it, and a list of any depth is walked without
// the call's stack growing with it.
#include "series/beltro/compgroup.h"

#include "market/classtype.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace lltest;

constexpr int kDays = 30;

// Counts what the progress dialog's first line shows: a group's symbol each
// time the group is computed.
class LineCounter : public DialogHost {
public:
    std::unique_ptr<ProgressWindow> createProgressWindow(HWND, int, std::function<void()>) override {
        return std::make_unique<Window>(shown);
    }
    int messageBox(HWND, const char*, const char*, unsigned) override { return IDOK; }
    void messageBeep(unsigned) override {}
    int pumpMessages(int) override { return 0; }
    RECT screenRect() const override { return {0, 0, 800, 600}; }

    std::map<std::string, int> shown;

private:
    struct Window : ProgressWindow {
        explicit Window(std::map<std::string, int>& shown) : shown(shown) {}
        void setTitle(const char*) override {}
        void setLine(int line, const char* text) override {
            if (line == 0 && *text) ++shown[text];
        }
        void hideCancelButton() override {}
        RECT rect() const override { return {0, 0, 100, 50}; }
        void move(int, int) override {}
        void show() override {}
        std::map<std::string, int>& shown;
    };
};

class GroupWalkTest : public SuiteHomeTest {
protected:
    GroupWalkTest() { db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Master(); }

    TestDb db{home()};
    short Day(int index) const { return db.Day(index, kDays); }
    void MakeStock(const char* symbol, float start) {
        std::vector<Bar> bars;
        for (int d = 0; d < kDays; ++d) bars.push_back(Flat(start + static_cast<float>(d % 7)));
        db.Bars(symbol, ctStock, Day(0), bars);
    }
};

// Levels of two groups, each over both groups of the level below: 2^n paths
// lead to the bottom level, each of whose groups is computed once all the same.
TEST_F(GroupWalkTest, ASharedGroupIsComputedOncePerCall) {
    constexpr int kLevels = 8;
    MakeStock("A", 10);
    MakeStock("B", 20);
    std::vector<std::pair<std::string, std::string>> links = {{"cross", "X0"}, {"cross", "Y0"}};
    for (int level = 0; level < kLevels; ++level) {
        const std::string x = "X" + std::to_string(level), y = "Y" + std::to_string(level);
        db.Bars(x.c_str(), ctGroup, Day(0), {});
        db.Bars(y.c_str(), ctGroup, Day(0), {});
        if (level + 1 < kLevels) {
            const std::string nx = "X" + std::to_string(level + 1), ny = "Y" + std::to_string(level + 1);
            for (const std::string& parent : {x, y}) {
                links.push_back({parent, nx});
                links.push_back({parent, ny});
            }
        }
        links.push_back({x, "A"});
        links.push_back({y, "B"});
    }
    db.List("cross", links);

    LineCounter host;
    DialogHost* previous = SetDialogHost(&host);
    {
        CompGroup groups(nullptr, CompGroup::Full, 0, 0);
        EXPECT_EQ(groups.ComputeAList("cross.lis"), 1);
    }
    SetDialogHost(previous);
    for (int level = 0; level < kLevels; ++level)
        for (const char* side : {"X", "Y"}) {
            const std::string group = side + std::to_string(level);
            EXPECT_EQ(host.shown[group], 1) << group;
            EXPECT_EQ(db.Record(group.c_str()).LastData, Day(kDays - 1)) << group;
        }
}

// Runs fn on a thread whose stack is small, as a thread of a busy program may
// have it; a walk whose stack grew with the list's depth would overflow it.
void OnSmallStack(void (*fn)(void*), void* arg) {
    struct Call {
        void (*fn)(void*);
        void* arg;
    } call{fn, arg};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* c) -> void* {
                      static_cast<Call*>(c)->fn(static_cast<Call*>(c)->arg);
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// A chain of 4,000 levels over a group at the bottom. Its links join chains
// of 1, 2, 4, ... levels in turn, so that no insert's cycle check walks much
// further than the chains it joins.
TEST_F(GroupWalkTest, AListOfAnyDepthIsWalkedWithoutDeepRecursion) {
    constexpr int kLevels = 4000;
    MakeStock("A", 10);
    db.Bars("GBOT", ctGroup, Day(0), {});
    auto level = [](int i) {
        char name[9];
        std::snprintf(name, sizeof name, "L%05d", i);
        return std::string(name);
    };
    {
        UserList list("deep", NDX_CREATE, GetProjectPath());
        ASSERT_EQ(list.status, 0);
        ASSERT_TRUE(list.SetParentChild("deep", level(0).c_str(), 1, 1));
        for (int span = 1; span < kLevels; span *= 2)  // link i -> i + 1 where i ends in as many binary ones
            for (int i = span - 1; i + 1 < kLevels; i += 2 * span)
                ASSERT_TRUE(list.SetParentChild(level(i).c_str(), level(i + 1).c_str(), 1, 1)) << i;
        ASSERT_TRUE(list.SetParentChild(level(kLevels - 1).c_str(), "GBOT", 1, 1));
        ASSERT_TRUE(list.SetParentChild("GBOT", "A", 1, 1));
    }
    int result = -1;
    OnSmallStack(
        [](void* out) {
            CompGroup groups(nullptr, CompGroup::Full, 0, 0);
            *static_cast<int*>(out) = groups.ComputeAList("deep.lis");
        },
        &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(db.Record("GBOT").LastData, Day(kDays - 1));
    EXPECT_EQ(db.LinkState("deep", "L00000", "L00001"), 0);  // not in the master list
}

}  // namespace
