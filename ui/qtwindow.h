// A Qt widget as a window of the port: programs wrap their windows in a
// QtWindow so that libraries can be given an HWND. The handle lives as long
// as the QtWindow; once the widget itself is gone the handle still answers,
// but as a window that does nothing (disabled, empty, every message 0).
#pragma once

#include "ui/api.h"

#include "platform/winmsg/window.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class TOVUI_API QtWindow : public WindowObject {
public:
    using MessageHandler = std::function<LRESULT(unsigned msg, WPARAM wParam, LPARAM lParam)>;

    explicit QtWindow(QWidget* widget);

    QWidget* widget() const { return widget_; }
    // Where SendMessage and PostMessage to this window go; without one every
    // message answers 0.
    void setMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }

    void enable(bool on) override;
    bool isEnabled() const override;
    RECT rect() const override;  // the frame, in screen coordinates
    LRESULT message(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    // Queued on the widget's event loop; dropped when the window is gone by then.
    void post(unsigned msg, WPARAM wParam, LPARAM lParam) override;

private:
    QPointer<QWidget> widget_;
    MessageHandler handler_;
};

// The Qt widget behind a handle, or null when the handle names no live
// QtWindow or its widget is gone.
TOVUI_API QWidget* WidgetFromHandle(HWND window);
