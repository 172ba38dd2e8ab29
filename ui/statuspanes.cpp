// The shared status-bar panes. Lock states come from the X server's keyboard
// extension by the indicators' names ("Caps Lock", "Num Lock", "Scroll
// Lock"), and its indicator-state events say when to read them again.
#include "ui/statuspanes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

#include <cstdint>

// After Qt's headers: Xlib defines macros that clash with Qt's names.
#include <X11/XKBlib.h>

namespace {

constexpr const char* kNames[] = {"CAP", "NUM", "SCRL"};

Display* XDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The first event code of the keyboard extension, or -1 without it.
int KeyboardEventBase(Display* display) {
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!display || !XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return -1;
    return event;
}

LockState Indicator(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);  // a name no keymap uses has no atom
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return LockState::Unknown;
    return on ? LockState::On : LockState::Off;
}

QLabel* AddIndicator(QStatusBar* bar, const char* name) {
    auto* pane = new QLabel(name, bar);
    pane->setObjectName(name);
    pane->setMinimumWidth(pane->sizeHint().width());  // blank while off, the pane keeps its width
    bar->addPermanentWidget(pane);
    return pane;
}

void ShowState(QLabel* pane, LockState state) {
    pane->setText(state == LockState::Off ? QString() : pane->objectName());
    pane->setEnabled(state != LockState::Unknown);
}

}  // namespace

QLabel* AddIdlePrompt(QStatusBar* bar, const char* text) {
    auto* prompt = new QLabel(QString::fromLatin1(text), bar);
    prompt->setObjectName("idleprompt");
    bar->addWidget(prompt, 1);
    return prompt;
}

LockStates ReadLockStates() {
    LockStates states;
    Display* display = XDisplay();
    if (KeyboardEventBase(display) < 0) return states;
    states.caps = Indicator(display, "Caps Lock");
    states.num = Indicator(display, "Num Lock");
    states.scroll = Indicator(display, "Scroll Lock");
    return states;
}

LockIndicators::LockIndicators(QStatusBar* bar)
    : QObject(bar),
      caps_(AddIndicator(bar, kNames[0])),
      num_(AddIndicator(bar, kNames[1])),
      scroll_(AddIndicator(bar, kNames[2])) {
    Display* display = XDisplay();
    keyboardEvents_ = KeyboardEventBase(display);
    if (keyboardEvents_ >= 0) {
        XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask);
        XFlush(display);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    Show(ReadLockStates());
}

LockIndicators::~LockIndicators() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

void LockIndicators::Show(const LockStates& states) {
    ShowState(caps_, states.caps);
    ShowState(num_, states.num);
    ShowState(scroll_, states.scroll);
}

bool LockIndicators::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || keyboardEvents_ < 0) return false;
    // Every keyboard-extension event has its kind in the byte after the code.
    const auto* event = static_cast<const uint8_t*>(message);
    if ((event[0] & 0x7F) == keyboardEvents_ && event[1] == XkbIndicatorStateNotify) Show(ReadLockStates());
    return false;
}
