// A window standing for a program's window in tests of libraries that
// disable, centre over or talk to their caller's window.
#pragma once

#include "platform/winmsg/window.h"

namespace lltest {

class FakeWindow : public WindowObject {
public:
    explicit FakeWindow(RECT place = {0, 0, 400, 300}) : place_(place) {}
    void enable(bool on) override { enabled_ = on; }
    bool isEnabled() const override { return enabled_; }
    RECT rect() const override { return place_; }
    LRESULT message(unsigned, WPARAM, LPARAM) override { return 0; }

private:
    RECT place_;
    bool enabled_ = true;
};

}  // namespace lltest
