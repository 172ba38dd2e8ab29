// A dialog as a window of the port for the libraries that fill its list
// boxes by message (LB_ADDSTRING to a control id). A list box is the
// dialog's QListWidget named by the control id; a sorted one keeps its items
// in order without regard to case, as a sorted Windows list box did.
#pragma once

#include "ui/qtwindow.h"

class QListWidget;
class QString;

class ListBoxWindow : public QtWindow {
public:
    using QtWindow::QtWindow;
    // LB_ADDSTRING: the text as a new item; its row, or -1 (LB_ERR) without
    // such a list box or text. Other messages answer 0.
    LRESULT itemMessage(int id, unsigned msg, WPARAM wParam, LPARAM lParam) override;
};

// A list box of the dialog: sorted (without regard to case) or in the order added.
QListWidget* MakeListBox(int id, bool sorted, QWidget* parent);

// Adds an item (at its place in a sorted list box); returns its row.
int AddListBoxString(QListWidget* list, const QString& text);
