// Test support for the task library: a suite home with its own equity,
// group and market directories, an empty master list, a fixed clock, a
// dialog host that tests drive, and helpers that make master records, user
// lists and data files through the data model.
#pragma once

#include "market/attach.h"
#include "market/calendar.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/suiteio/clock.h"
#include "platform/suiteio/log.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/fakewindow.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tasktest {

using lltest::FakeWindow;

// A progress window that keeps what it was told.
struct FakeProgress : ProgressWindow {
    std::string title;
    std::string lines[4];
    bool cancelHidden = false, shown = false;
    RECT place{0, 0, 200, 100};
    void setTitle(const char* text) override { title = text; }
    void setLine(int line, const char* text) override { lines[line] = text; }
    void hideCancelButton() override { cancelHidden = true; }
    RECT rect() const override { return place; }
    void move(int x, int y) override {
        place = {x, y, x + place.right - place.left, y + place.bottom - place.top};
    }
    void show() override { shown = true; }
};

// A dialog host whose user presses Cancel, or whose program is asked to
// quit, at a chosen poll. Installed for its life.
class FakeHost : public DialogHost {
public:
    FakeHost() { previous_ = SetDialogHost(this); }
    ~FakeHost() override { SetDialogHost(previous_); }

    std::unique_ptr<ProgressWindow> createProgressWindow(HWND, int lines, std::function<void()> onCancel) override {
        lineCount = lines;
        if (refuseWindows) return nullptr;
        onCancel_ = std::move(onCancel);
        auto window = std::make_unique<FakeProgress>();
        window->place = dialogPlace;
        last = window.get();
        return window;
    }
    int messageBox(HWND, const char* text, const char*, unsigned) override {
        boxes.emplace_back(text);
        return IDOK;
    }
    void messageBeep(unsigned) override {}
    int pumpMessages(int limit) override {
        pumpLimits.push_back(limit);
        ++polls;
        if (polls == cancelAtPoll && onCancel_) onCancel_();
        return quitAtPoll > 0 && polls >= quitAtPoll;
    }
    RECT screenRect() const override { return screen; }

    int cancelAtPoll = -1, quitAtPoll = -1, polls = 0, lineCount = 0;
    bool refuseWindows = false;
    RECT screen{0, 0, 1000, 800};
    RECT dialogPlace{0, 0, 200, 100};
    FakeProgress* last = nullptr;  // the latest window made (valid while it lives)
    std::vector<std::string> boxes;
    std::vector<int> pumpLimits;

private:
    DialogHost* previous_ = nullptr;
    std::function<void()> onCancel_;
};

class TaskHome : public lltest::SuiteHomeTest {
protected:
    TaskHome() {
        TOV_SetNow(1710504000);  // Friday 15 March 2024, 12:00 UTC
        AttachMarketLibrary();
        for (const char* dir : {"eq", "grp", "mkt"}) mkdir(homeFile(dir).c_str(), 0755);
        equity = homeFile("eq/");
        SetEquityPaths(equity.c_str());
        SetGroupPaths(homeFile("grp/").c_str());
        SetMarketPaths(homeFile("mkt/").c_str());
        ResetHolidayCache();
    }
    ~TaskHome() override { TOV_SetNow(0); }

    void MakeMasterList() {
        MasterList create(4, "master", equity.c_str());
        ASSERT_EQ(create.status, 0);
    }

    // A master record only (no data file).
    void AddRecord(const char* symbol, ClassType type, int active = 1) {
        MasterList list(2, "master", equity.c_str());
        SymDesc record{};
        std::strcpy(record.ticker, symbol);
        record.classType = static_cast<int16_t>(type);
        record.active = static_cast<int16_t>(active);
        std::strcpy(record.path, equity.c_str());
        ASSERT_NE(list.AddTicker(&record), 0) << symbol;
    }

    // A data file and its master record, made by the ticker factory.
    void CreateTicker(const char* symbol, ClassType type) {
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_CREATE, type));
        ASSERT_TRUE(t) << symbol;
        t->SetActiveStatus(1);
    }

    struct Bar {
        float open, high, low, close;
        int32_t volume;
    };

    // A data file and its master record with one bar a business day from
    // first on (store type "4", exact to a ten-thousandth).
    void MakeTicker(const char* symbol, ClassType type, short first, const std::vector<Bar>& bars, int active = 1) {
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_CREATE, type));
        ASSERT_TRUE(t && !t->isBad()) << symbol;
        t->SetStoreType('4');
        t->SetDisplayType('4');
        t->SetFirstData(first);
        t->SetActiveStatus(active);
        VPriceArray& prices = t->GetPriceArray();
        for (std::size_t i = 0; i < bars.size(); ++i) {
            tagPriceData& r = prices[static_cast<short>(first + i)];
            r.open = bars[i].open;
            r.high = bars[i].high;
            r.low = bars[i].low;
            r.close = bars[i].close;
            r.volume = bars[i].volume;
        }
        t->SetLastData(static_cast<short>(first + static_cast<int>(bars.size()) - 1));
        prices.Flush();
        ASSERT_FALSE(t->isBad());
    }

    // An ordered user list in the project directory from (parent, child) links
    // in the order given; the first link's parent is the top.
    void MakeList(const char* stem, const std::vector<std::pair<std::string, std::string>>& links) {
        UserList list(stem, 4, GetProjectPath());
        ASSERT_EQ(list.status, 0);
        int order = 0;
        for (const auto& [parent, child] : links)
            ASSERT_NE(list.SetParentChild(parent.c_str(), child.c_str(), 1, ++order), 0) << child;
    }

    // The log's lines without their CR LF.
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        const std::string text = lltest::readFile(TOV_LogPath());
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }

    std::string equity;
};

}  // namespace tasktest
