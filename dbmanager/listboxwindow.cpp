// List boxes by message. A sorted list box is a QListWidget with sorting on
// whose items compare their texts without regard to case.
#include "dbmanager/listboxwindow.h"

#include <QListWidget>

namespace {

class ListBoxItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

LRESULT ListBoxWindow::itemMessage(int id, unsigned msg, WPARAM /*wParam*/, LPARAM lParam) {
    if (msg != LB_ADDSTRING) return 0;
    auto* list = widget() ? widget()->findChild<QListWidget*>(QString::number(id)) : nullptr;
    if (!list || !lParam) return -1;
    return AddListBoxString(list, QString::fromLatin1(reinterpret_cast<const char*>(lParam)));
}

QListWidget* MakeListBox(int id, bool sorted, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    list->setSortingEnabled(sorted);
    return list;
}

int AddListBoxString(QListWidget* list, const QString& text) {
    auto* item = new ListBoxItem(text);
    list->addItem(item);
    return list->row(item);
}
