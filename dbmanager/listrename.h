// A list's name lives in more places than its file: its own top symbol, a
// group symbol in other lists, the breadth file and master record of markets
// computed from it, and keys of the chart and report programs' settings.
// Renaming or deleting a list carries the change into all of them; the same
// replacement of a symbol across every list serves the ticker commands.
#pragma once

#include <string>

// The replacement across lists and the rename are CHeirList's
// (ReplaceInAllLists, RenameList); these serve them and the list delete.

// The market check of a list delete: asks about each market whose breadth is
// computed from the list, and deletes it from the master list on a second
// Yes. 0 when the user stopped the delete.
int CheckListMarkets(const char* name, int* marketDeleted);
// Deletes the list's breadth file, in the first market directory holding one;
// run once the list file is gone.
void DeleteListBreadthFile(const char* name);

// Rewrites the settings keys that name the list ("" for a deleted list).
void PropagateListName(const char* oldName, const char* newName);
// One key: 1 when it held oldName (without regard to case) and now holds newName.
int ReplaceProfileValue(const char* section, const char* key, const char* file, const char* oldName,
                        const char* newName);
