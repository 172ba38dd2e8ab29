// Status-bar panes the suite's programs share: the idle prompt of the message
// pane, back whenever a menu's or a button's prompt clears, and the CAP, NUM
// and SCRL indicators, which follow the lock keys and never show a state the
// window system did not report.
#pragma once

#include "ui/api.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

class QLabel;
class QStatusBar;

// Puts the idle prompt into the bar's message pane. The bar hides it while
// a prompt shows and shows it again when the prompt clears.
TOVUI_API QLabel* AddIdlePrompt(QStatusBar* bar, const char* text);

// What the window system says of a lock key.
enum class LockState { Off, On, Unknown };

// The state of each lock key now: Unknown on a platform that cannot tell
// (any but X11, a server without the keyboard extension, a keymap without
// that key's indicator).
struct LockStates {
    LockState caps = LockState::Unknown, num = LockState::Unknown, scroll = LockState::Unknown;
};
TOVUI_API LockStates ReadLockStates();

// The three indicators at the bar's right end: the text shows while the
// lock is on, the pane is blank while it is off and greyed while unknown.
// On X11 they follow every change the server reports, whichever window
// has the keyboard.
class TOVUI_API LockIndicators : public QObject, public QAbstractNativeEventFilter {
public:
    explicit LockIndicators(QStatusBar* bar);
    ~LockIndicators() override;

    void Show(const LockStates& states);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QLabel* caps_;
    QLabel* num_;
    QLabel* scroll_;
    int keyboardEvents_ = -1;  // the X server's first keyboard-extension event code; -1 without one
};
