// Questions the database manager asks about all user lists at once, and the
// filling of a dialog control with master-list symbols of one kind. Lists are
// the "*.lis" files of the project directory, in directory order.
#pragma once

#include "tasks/api.h"

#include "platform/winmsg/window.h"

// 1 when some list holds the symbol (UserList::FindSymbol), with the stem of
// the first such list, cut to 8 characters, in listName (9 bytes); 0 when no
// list holds it. Lists that cannot be opened are passed over.
HABLEN32_API int DoesGroupExistInAnotherList(const char* symbol, char* listName);

// 1 when the list (a stem) has no group level, that is when no child of its
// top symbol has children of its own; also 1 when it cannot be opened. 0 as
// soon as one child of the top has a child.
HABLEN32_API int ListIsATaggedList(const char* listName);

// Kinds of symbol LoadSymbolsForDialog sends; any other kind sends none.
enum : int { LOAD_GROUP_CLASSES = 3, LOAD_INDEXES = 5, LOAD_MUTUAL_FUNDS = 6 };

// Sends (message, 0, address of the master record) to control controlId of
// the dialog for every master-list record of the kind, in ticker order; the
// record's first field is its symbol text. 1 when the master list was read;
// 0 after an error box ("Master Ticker List not found." or "Unable to open
// Master Ticker List.").
HABLEN32_API int LoadSymbolsForDialog(int kind, HWND dialog, int controlId, int message);
