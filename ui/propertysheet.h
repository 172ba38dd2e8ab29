// A property sheet: a dialog of pages, tabbed or as a wizard.
// Tabbed, the pages are tabs over OK, Cancel and Help; a page's Validate runs
// when the user leaves it for another page and on OK; a page that refuses
// stays the active one (and OK leaves the sheet open).
// As a wizard, one page shows at a time under its title, over Back, Next or
// Finish, and Cancel, the buttons the active page sets (SetWizardButtons).
// Next asks the page's OnWizardNext, then leaves it as a tab is left (its
// Validate); Back leaves it the same way; Finish asks OnWizardFinish and ends
// the sheet with ID_WIZFINISH. Cancel, Escape and the close box give
// ID_WIZCANCEL. The buttons are made when the first page shows, after the
// pages' controls, so the tab order starts on the page.
#pragma once

#include "ui/api.h"

#include "ui/dialog.h"

#include <QWidget>

#include <memory>
#include <vector>

class QTabWidget;

// The wizard buttons a page asks for.
enum : int { PSWIZB_BACK = 1, PSWIZB_NEXT = 2, PSWIZB_FINISH = 4 };
// The wizard's buttons (their control ids) and the codes it ends with.
enum : int { ID_WIZBACK = 12323, ID_WIZNEXT = 12324, ID_WIZFINISH = 12325, ID_WIZCANCEL = 2 };

class TOVUI_API CPropertyPage : public QWidget {
public:
    // The tab (a wizard: the line over the page) shows the title.
    explicit CPropertyPage(const QString& title, QWidget* parent = nullptr);
    const QString& title() const { return title_; }

    // Runs once, before the page first becomes the active one.
    virtual void OnInitDialog() {}
    // The checks of the page; false keeps it the active page (the refusal
    // has been shown).
    virtual bool Validate() { return true; }
    // The page becomes the active one.
    virtual void OnSetActive() {}
    // A wizard's Next and Finish on this page; false keeps the page (the
    // refusal has been shown).
    virtual bool OnWizardNext() { return true; }
    virtual bool OnWizardFinish() { return true; }

protected:
    // Shown from the page's next activation on (set in OnInitDialog, the
    // page never shows the title it was made with).
    void SetTitle(const QString& title) { title_ = title; }

private:
    QString title_;
};

class TOVUI_API CPropertySheet : public CDialog {
public:
    enum class Mode { kTabs, kWizard };
    CPropertySheet(QWidget* parent, const QString& caption, Mode mode = Mode::kTabs);
    ~CPropertySheet() override;

    // Adds the page as the last one; the sheet takes it. A tabbed sheet's
    // first page becomes the active one at once; a wizard's when the sheet
    // opens (or SetActivePage picks a page), after the settings the sheet
    // takes once its pages are added.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return active_; }
    // Makes the page of that index the active one once the active page
    // validates; false when it refused or there is no such page.
    bool SetActivePage(int index);
    // A wizard's buttons for the active page (PSWIZB_*): Back and Next
    // enabled by their bits; with PSWIZB_FINISH, Finish in place of Next.
    // Next or Finish is the default button.
    void SetWizardButtons(int flags);

protected:
    // A wizard opens on its first page unless a page was made active.
    bool OnInitDialog() override;
    // OK: the active page validates (the others did when they were left).
    bool Validate() override;

private:
    struct Wizard;
    void AddWizardButtons();
    void Activate(int index);
    void OnTabChanged(int index);
    void OnWizardNext();
    void OnWizardFinish();

    QTabWidget* tabs_ = nullptr;
    std::unique_ptr<Wizard> wizard_;
    std::vector<CPropertyPage*> pages_;
    std::vector<bool> initialised_;
    int active_ = -1;
};
