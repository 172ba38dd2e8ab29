// The list reports: written as plain text into the current directory, each
// over an older file of its name, then printed by the report viewer.
#pragma once

#include "platform/winmsg/window.h"

class CPrintMasterDlg;

// master 1: "master.txt", the records of the classes the dialog selects,
// walked through the index (record order when it does not open); master 0:
// "except.txt", the master-list tickers missing from the list.
void WriteMasterReport(CPrintMasterDlg& context, int master, const char* listStem, const char* indexName);

// full 1: "usrlist.txt", the list level by level with each symbol's master
// record; full 0: "exclist.txt", the list's symbols missing from the master
// list. A symbol already on the branch being written is not descended into
// again, so a list holding a cycle ends. Progress boxes are owned by owner.
void WriteListReport(CPrintMasterDlg& context, int full, const char* listStem, HWND owner);
