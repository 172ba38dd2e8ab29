// The QApplication of a Qt test program: made once, on the offscreen
// platform (or the one LL_TEST_PLATFORM names), before the first test, and
// destroyed after the last.
#pragma once

#include <QWidget>

#include <functional>

namespace lltest {

// The visible top-level widget of that object name, or null.
QWidget* FindTopLevel(const char* objectName);

// Runs the event loop until done() holds or `ms` milliseconds pass; false
// when it never held.
bool WaitFor(const std::function<bool()>& done, int ms = 5000);

// Runs `action` from the event loop as soon as a top-level widget of that
// name shows (a modal box started after this call), giving up after 5 s.
void WhenShown(const char* objectName, std::function<void(QWidget*)> action);

}  // namespace lltest
