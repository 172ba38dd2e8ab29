// A property sheet: a dialog of tabbed pages over OK, Cancel and Help. A
// page's Validate runs when the user leaves it for another page and on OK;
// a page that refuses stays the active one (and OK leaves the sheet open).
#pragma once

#include "ui/api.h"

#include "ui/dialog.h"

#include <QWidget>

#include <vector>

class QTabWidget;

class TOVUI_API CPropertyPage : public QWidget {
public:
    // The tab shows the title.
    explicit CPropertyPage(const QString& title, QWidget* parent = nullptr);
    const QString& title() const { return title_; }

    // The checks of the page; false keeps it the active page (the refusal
    // has been shown).
    virtual bool Validate() { return true; }
    // The page becomes the active one.
    virtual void OnSetActive() {}

private:
    QString title_;
};

class TOVUI_API CPropertySheet : public CDialog {
public:
    CPropertySheet(QWidget* parent, const QString& caption);

    // Adds the page as the last tab; the sheet takes it.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return active_; }
    // Makes the page of that index the active one once the active page
    // validates; false when it refused or there is no such page.
    bool SetActivePage(int index);

protected:
    // OK: the active page validates (the others did when they were left).
    bool Validate() override;

private:
    void OnTabChanged(int index);

    QTabWidget* tabs_;
    std::vector<CPropertyPage*> pages_;
    int active_ = -1;
};
