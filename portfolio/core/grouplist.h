// The user list behind an account's portfolio group: "$NAME" (the account's
// name in upper case) in the project directory, whose top symbol's children
// are the distinct tickers of the account's open positions that are not
// groups, indexes or sectors. The group computation builds the group
// ticker's series from it.
#pragma once

#include "portfolio/core/coreapi.h"

class UserList;

// Rebuilds the account's list from its portfolio file and posts ListChanged
// with the list's name: 1 when the file held a record. A missing or
// unreadable file, or one without records, leaves the old list and posts
// nothing; so does a name that cannot stand as a file stem.
SULVIK32CORE_API int BuildAccountGroupList(const char* account);

// A new, empty list file of that name in the project directory, replacing
// one that is there: the list, open for writing, for the caller to delete;
// null when the old file cannot be deleted or the new one not made.
SULVIK32CORE_API UserList* CreateAccountList(const char* listName);
