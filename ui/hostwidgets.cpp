// Texts and stacking for the Qt host's windows. Stacking goes through the
// native windows' transient parent, which the window system honours and Qt's
// enabled-state propagation does not follow.
#include "ui/hostwidgets.h"

#include <QWindow>

QString SuiteText(const char* text) { return QString::fromLatin1(text ? text : ""); }

void StackOverOwner(QWidget* window, QWidget* owner) {
    if (!window || !owner) return;
    QWindow* ownerWindow = owner->window()->windowHandle();
    if (!ownerWindow) return;
    window->winId();  // makes the native window that carries the link
    if (QWindow* own = window->windowHandle()) own->setTransientParent(ownerWindow);
}
