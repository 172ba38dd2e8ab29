// What the CD screening and the advanced delete's screening share: the
// screens applied to one symbol, the rule compile that starts a screening,
// and where the CD is read from.
#pragma once

#include "market/masterlist.h"
#include "platform/winmsg/window.h"
#include "tasks/cdimport.h"

#include <functional>
#include <string>

// The description text lower-cased, or empty when the description filter is
// off; an empty text matches no description.
void LowerDescriptionText(const CDImportStruct& options, char (&lower)[36]);

// 1 when the symbol passes. openTicker gives the symbol's ticker (null when
// it cannot be opened; the caller keeps it) and is asked at most once.
int ScreenSymbol(CDImportStruct& options, const SymDesc& record, const char* lowerDescription,
                 const std::function<Ticker*()>& openTicker);

// Compiles the rule file when the rule screen is on: 0 when it does not
// compile (the rule library has told the window), else 1.
int CompileScreenRule(HWND window, CDImportStruct& options);

// [PATHS] CDOVERRIDEPATH of the suite profile, else cdPath; with its separator.
void CDSourcePath(const CDImportStruct& options, char (&path)[257]);

// The caller's list as the task's master list, walked by its index "ticker"; 1.
int WalkSourceList(CTictask& task, MasterList* list);
