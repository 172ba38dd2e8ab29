// The main frame's tool bar and the list selector it carries: a sorted
// drop-down list of the user lists in the project directory, 150 pixels wide,
// standing in the tool bar's sixth slot.
#pragma once

#include "ui/toolbarex.h"

#include <QComboBox>

#include <functional>

class CListSelector : public QComboBox {
public:
    explicit CListSelector(QWidget* parent = nullptr);

    // Adds the text at its place in the order (without regard to case) and
    // returns its index.
    int AddString(const QString& text);
    // The first entry at or after `from` that begins with the prefix, without
    // regard to case; -1 when none does.
    int FindString(const QString& prefix, int from = 0) const;

    // Runs just before the list drops down (the frame refills it then).
    std::function<void()> onDropDown;

    void showPopup() override;

protected:
    // The first press of Enter puts the current text at the top of the list
    // and selects it; a held key adds nothing more. Enter never reaches the frame.
    void keyPressEvent(QKeyEvent* event) override;
};

class CListToolBar : public CToolBarEx {
public:
    explicit CListToolBar(QWidget* parent);

    CListSelector& selector() { return *m_wndSelector; }

private:
    CListSelector* m_wndSelector;  // a child of the bar
};
