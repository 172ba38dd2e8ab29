// The tool bar of text buttons and the list selector it carries in the slot
// of its sixth button.
#include "dbmanager/listtoolbar.h"

#include "dbmanager/commandids.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr int kSelectorWidth = 150;
constexpr int kDropDownHeight = 350;

}  // namespace

CListSelector::CListSelector(QWidget* parent) : QComboBox(parent) {
    setObjectName(QString::number(ID_LIST_SELECTOR));
    setFixedWidth(kSelectorWidth);
    setFocusPolicy(Qt::StrongFocus);
}

int CListSelector::AddString(const QString& text) {
    int index = 0;
    while (index < count() && QString::compare(itemText(index), text, Qt::CaseInsensitive) <= 0) ++index;
    insertItem(index, text);
    return index;
}

int CListSelector::FindString(const QString& prefix, int from) const {
    // compare(), unlike startsWith(), takes the null text of the empty entry
    // as the empty text it is.
    for (int index = std::max(from, 0); index < count(); ++index)
        if (QString::compare(itemText(index).left(prefix.size()), prefix, Qt::CaseInsensitive) == 0) return index;
    return -1;
}

void CListSelector::showPopup() {
    if (onDropDown) onDropDown();
    setMaxVisibleItems(std::max(1, kDropDownHeight / std::max(1, fontMetrics().height())));
    QComboBox::showPopup();
}

void CListSelector::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QComboBox::keyPressEvent(event);
    if (!event->isAutoRepeat()) {
        insertItem(0, currentText());
        setCurrentIndex(0);
    }
    event->accept();
}

CListToolBar::CListToolBar(QWidget* parent) : CToolBarEx(parent), m_wndSelector(new CListSelector(this)) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}
