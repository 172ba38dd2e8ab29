// The check of a name the user gives a new ticker or list: the name becomes
// a file stem, so it must name a file of its own in the data directory.
#pragma once

// 1 when the name may stand as a file stem: not empty, not "." or "..", and
// free of '/', '\', ':', '*' and '?'; else 0.
int IsValidNewName(const char* name);
// The refusal of a ticker symbol that IsValidNewName refuses.
inline constexpr char kInvalidTickerName[] = "Error - A ticker symbol must not contain / \\ : * or ?!";
// 1 when the name may stand as a list name: a valid new name without '.',
// since ".lis" is added to it to make the list's file name; else 0.
int IsValidListName(const char* name);
