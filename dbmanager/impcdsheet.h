// The five-page wizard of the CD import and the advanced delete. The pages
// fill the driver's TicTaskStruct and CDImportStruct; the sheet's Back, Next
// and Finish buttons are the ones the active page sets.
#pragma once

#include "tasks/cdimport.h"

#include <QDialog>
#include <QWizardPage>

#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class CImpCDSheet;

// Wizard buttons a page asks for.
enum : int { PSWIZB_BACK = 1, PSWIZB_NEXT = 2, PSWIZB_FINISH = 4 };
// The sheet's results: Finish, or Cancel.
enum : int { ID_WIZFINISH = 12325, ID_WIZCANCEL = 2 };

// The defaults of both structures before the pages store their choices.
void SetImportDefaults(TicTaskStruct* task, CDImportStruct* options);

// Page 1's drives: the mounted file systems of the mount table (mount point,
// type) without the kernel's pseudo file systems, and the one preselected
// (the last ISO 9660 or UDF mount, else the last; -1 when none).
struct CdDriveChoice {
    std::vector<std::string> drives;
    int selected = -1;
};
CdDriveChoice ChooseCdDrives(const std::vector<std::pair<std::string, std::string>>& mounts);
// The mount table of this process.
std::vector<std::pair<std::string, std::string>> ReadMountTable();

// A page of the sheet (a wizard page, so that the program's edit controls
// attach to it as to a dialog).
class CImpCDPage : public QWizardPage {
public:
    CImpCDPage(CImpCDSheet* sheet, const char* caption);
    virtual void OnInitDialog() {}
    virtual void OnSetActive() = 0;
    // False keeps the page.
    virtual bool OnWizardNext() { return true; }
    virtual bool OnWizardFinish() { return true; }
    QString caption;

protected:
    CImpCDSheet* sheet_;
};

class CImpCDSheet : public QDialog {
public:
    CImpCDSheet(QWidget* parent, TicTaskStruct* task, CDImportStruct* options);
    void SetRuleAllowed(int allowed) { ruleAllowed_ = allowed; }
    void SetMode(int mode) { mode_ = mode; }
    void SetSymbols(const char* symbols) { symbols_ = symbols ? symbols : ""; }
    int DoModal();  // ID_WIZFINISH or ID_WIZCANCEL

    // Makes the page the active one (initialising it the first time).
    void SetActivePage(int index);
    void SetWizardButtons(int flags);
    void OnNext();
    void OnBack();
    void OnFinish();
    int Active() const { return active_; }
    CImpCDPage* Page(int index) const { return pages_[index]; }

    TicTaskStruct* task;
    CDImportStruct* options;
    int ruleAllowed() const { return ruleAllowed_; }
    int mode() const { return mode_; }
    const std::string& symbols() const { return symbols_; }

private:
    std::vector<CImpCDPage*> pages_;
    std::vector<bool> initialised_;
    QStackedWidget* stack_;
    QLabel* title_;
    QPushButton *back_, *next_, *finish_;
    int active_ = 0;
    int ruleAllowed_ = 0;
    int mode_ = 0;
    std::string symbols_;
};
