// The five-page wizard of the CD import and the advanced delete. The pages
// fill the driver's TicTaskStruct and CDImportStruct; the sheet's Back, Next
// and Finish buttons are the ones the active page sets. DoModal gives
// ID_WIZFINISH or ID_WIZCANCEL.
#pragma once

#include "tasks/cdimport.h"
#include "ui/propertysheet.h"

#include <string>
#include <utility>
#include <vector>

class CImpCDSheet;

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

// A page of the sheet: it reads and stores the sheet's structures.
class CImpCDPage : public CPropertyPage {
public:
    CImpCDPage(CImpCDSheet* sheet, const char* title);

protected:
    CImpCDSheet* sheet_;
};

class CImpCDSheet : public CPropertySheet {
public:
    CImpCDSheet(QWidget* parent, TicTaskStruct* task, CDImportStruct* options);
    // Settings the pages read when they first show.
    void SetRuleAllowed(int allowed) { ruleAllowed_ = allowed; }
    void SetMode(int mode) { mode_ = mode; }
    void SetSymbols(const char* symbols) { symbols_ = symbols ? symbols : ""; }

    TicTaskStruct* task;
    CDImportStruct* options;
    int ruleAllowed() const { return ruleAllowed_; }
    int mode() const { return mode_; }
    const std::string& symbols() const { return symbols_; }

private:
    int ruleAllowed_ = 0;
    int mode_ = 0;
    std::string symbols_;
};
