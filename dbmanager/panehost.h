// What the two panes need of the window that holds them. The main frame
// implements it; tests give the panes a small host of their own.
#pragma once

#include "platform/winmsg/window.h"

#include <QFont>
#include <QPoint>

class QWidget;

class PaneHost {
public:
    virtual ~PaneHost() = default;

    // The list font both panes measure and draw their items in.
    virtual const QFont& ListFont() const = 0;
    // The status bar's ticker count, after each fill of the master list.
    virtual void SetTickerCount(long count) = 0;
    // A character typed in a pane (the type-ahead search). Returns -1 when the
    // character is not the host's, -2 when it was handled.
    virtual int OnCharToItem(QWidget* pane, int ch) = 0;
    // Opens pop-up menu MENU_TREE or MENU_MASTER at a global position; its
    // commands go to the host.
    virtual void TrackContextMenu(int menu, QPoint globalPosition) = 0;
    // A double click on an item, or Enter in the pane.
    virtual void OnPaneActivated(QWidget* pane) = 0;
    // The host's top-level window, for the libraries' dialogs and tasks.
    virtual HWND FrameWindow() const = 0;
};
