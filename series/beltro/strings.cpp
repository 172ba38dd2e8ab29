// The library's string table and its progress state (the cancel flag starts
// clear; every new dialog clears it again).
#include "series/beltro/library.h"

namespace {

const ll::MessageText kStrings[] = {
    {kTextGroupEmpty, "Group %s is empty and was deactivated"},
    {kTextListOpen, "Error opening List %s "},
    {kTextCancelQuestion, "Some of your Group/Sector files have not yet been updated.\nDo you still wish to cancel?"},
    {kTextNoMemory, "Could not allocate memory for computations"},
    {kTextMasterOpen, "Error opening Master List."},
    {kTextNoWindow, "Failed to create window"},
    {kTextPortfolioOpen, "Error opening Portfolio file for %s"},
    {kTextNoEarlierData, "No data exists before %s in %s, change ticker start date."},
};

}  // namespace

ll::ProgressLibrary Beltro::state = {0, kStrings, sizeof kStrings / sizeof kStrings[0]};
