// CToolBarEx: the tool bar class of the suite's programs. Its buttons show
// their action's tool tip, and hovering one shows the action's status tip as
// the prompt in the frame's status bar.
#pragma once

#include <QToolBar>

class QMainWindow;

class CToolBarEx : public QToolBar {
    Q_OBJECT

public:
    explicit CToolBarEx(QWidget* parent = nullptr);

    // Docks the bar at the top of the frame; 0 when parent is null.
    int Create(QMainWindow* parent);
};
