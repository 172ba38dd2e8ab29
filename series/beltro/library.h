// The group, split and distribution library's own progress state and string
// table: one cancel flag shared by every dialog of this library, and the
// numbered texts its computations log and show.
#pragma once

#include "series/beltro/api.h"
#include "series/progress/modelessdlg.h"

struct BELTRO32_API Beltro {
    static ll::ProgressLibrary state;
};

// The numbers of the library's texts.
enum BeltroText : int {
    kTextGroupEmpty = 3,  // "Group %s is empty and was deactivated"
    kTextListOpen = 4,    // "Error opening List %s "
    kTextCancelQuestion = 5,
    kTextNoMemory = 6,
    kTextMasterOpen = 7,
    kTextNoWindow = 8,
    kTextPortfolioOpen = 9,   // "Error opening Portfolio file for %s"
    kTextNoEarlierData = 10,  // "No data exists before %s in %s, change ticker start date."
};
