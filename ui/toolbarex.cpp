// The tool bar docks like the suite's: fixed at the top, not movable. Qt's
// tool buttons already take the tool tip and status tip of their action.
#include "ui/toolbarex.h"

#include <QMainWindow>

CToolBarEx::CToolBarEx(QWidget* parent) : QToolBar(parent) { setMovable(false); }

int CToolBarEx::Create(QMainWindow* parent) {
    if (!parent) return 0;
    parent->addToolBar(Qt::TopToolBarArea, this);
    return 1;
}
