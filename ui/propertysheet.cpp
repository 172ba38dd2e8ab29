// The sheet follows the tab the user picks only after the page being left
// validates: the tab goes back first, so a refusal shows over its own page.
#include "ui/propertysheet.h"

#include "ui/dialogkit.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertyPage::CPropertyPage(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {}

CPropertySheet::CPropertySheet(QWidget* parent, const QString& caption) : CDialog(parent), tabs_(new QTabWidget) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    QBoxLayout* buttons = DialogButtons(this);
    buttons->setDirection(QBoxLayout::LeftToRight);
    buttons->insertStretch(0, 1);
    layout->addLayout(buttons);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    pages_.push_back(page);
    const QSignalBlocker quiet(tabs_);
    tabs_->addTab(page, page->title());
    if (active_ < 0) {
        active_ = 0;
        page->OnSetActive();
    }
    tabs_->setCurrentIndex(active_);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

bool CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index)) return false;
    if (index == active_) return true;
    if (!pages_[active_]->Validate()) return false;
    active_ = index;
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(index);
    pages_[index]->OnSetActive();
    return true;
}

void CPropertySheet::OnTabChanged(int index) {
    {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(active_);
    }
    SetActivePage(index);
}

bool CPropertySheet::Validate() { return active_ < 0 || pages_[active_]->Validate(); }
