// The drivers of the CD import and the advanced delete: each runs the wizard,
// screens into a scratch table, lets the user choose from it and hands the
// choice to the copy or delete pass.
#pragma once

#include "tasks/cdimport.h"

class QWidget;

// A scratch table stem ("<folder>/TOV") in a private folder of its own
// (mode 0700) in the temporary directory; 0 when none could be made.
int MakeScratchTable(char (&stem)[257]);
// Deletes the table's files and its folder.
void DeleteScratchTable(const char* stem);

class CCDImport {
public:
    CCDImport();
    // Nonzero when at least one ticker was copied (the first is FirstCopied).
    // window: the owner's handle, which the passes report to.
    int Run(QWidget* owner, HWND window);
    // Offers a symbol the master list lacks for import from the CD; on
    // success the buffer (at least 9 bytes) holds the first copied symbol.
    int SearchOnCD(QWidget* owner, HWND window, char* symbol);
    const char* FirstCopied() const { return firstCopied_; }

    int ruleAllowed = 1;

private:
    char symbols_[901]{};
    char firstCopied_[9]{};
    TicTaskStruct task_;
    CDImportStruct options_;
};

class CAdvancedDelete {
public:
    CAdvancedDelete();
    int Run(QWidget* owner, HWND window);  // 1 once the delete pass ran

    int ruleAllowed = 1;

private:
    TicTaskStruct task_;
    CDImportStruct options_;
};
