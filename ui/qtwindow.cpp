// QtWindow: forwards the window calls of the port to its widget. A posted
// message is queued on the widget so that it arrives after the poster
// returns, as a posted Windows message did.
#include "ui/qtwindow.h"

#include <QMetaObject>

QtWindow::QtWindow(QWidget* widget) : widget_(widget) {}

void QtWindow::enable(bool on) {
    if (widget_) widget_->setEnabled(on);
}

bool QtWindow::isEnabled() const { return widget_ && widget_->isEnabled(); }

RECT QtWindow::rect() const {
    if (!widget_) return {0, 0, 0, 0};
    QRect frame =
        widget_->isWindow() ? widget_->frameGeometry() : QRect(widget_->mapToGlobal(QPoint(0, 0)), widget_->size());
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

LRESULT QtWindow::message(unsigned msg, WPARAM wParam, LPARAM lParam) {
    return widget_ && handler_ ? handler_(msg, wParam, lParam) : 0;
}

void QtWindow::post(unsigned msg, WPARAM wParam, LPARAM lParam) {
    if (!widget_) return;
    // The handle, not `this`, travels with the message: the QtWindow may be
    // gone by the time the event loop delivers it.
    HWND target = handle();
    QMetaObject::invokeMethod(
        widget_, [target, msg, wParam, lParam] { SendMessage(target, msg, wParam, lParam); }, Qt::QueuedConnection);
}

QWidget* WidgetFromHandle(HWND window) {
    auto* qt = dynamic_cast<QtWindow*>(WindowFromHandle(window));
    return qt ? qt->widget() : nullptr;
}
