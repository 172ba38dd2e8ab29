// Test support for the task library: a progress window and a dialog host
// that tests drive (Cancel pressed, or the program asked to quit, at a
// chosen poll).
#pragma once

#include "platform/winmsg/dialoghost.h"
#include "tests/support/fakewindow.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lltest {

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
    void move(int x, int y) override { place = {x, y, x + place.right - place.left, y + place.bottom - place.top}; }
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

}  // namespace lltest
