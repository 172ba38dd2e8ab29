// The viewer's command vocabulary: one row per command id (ui/commandrow.h)
// with its menu placement, text, accelerator and prompt, the rule that
// enables it and the frame method that runs it. The menu bar, the keys and
// the tool bar are built from these rows; the update pass applies the rules.
#pragma once

#include "ui/commandrow.h"

#include <span>

class CMainFrame;

// Command ids, as the suite numbers them; each action carries its id as data.
enum TamburCommand : int {
    ID_MESSAGES_CLEAR = 32771,
    ID_HELP_TECHSUPPORT = 32772,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

// When a command is enabled.
enum class TamburRule {
    Always,  // no rule of the program
    Clear,   // the system-messages log with lines in it (never a named report)
    Lines,   // the document has lines
};

// What the rules and the check marks look at.
struct TamburState {
    int lineCount = 0;
    bool fileNamed = false;  // a report named on the command line, not the log
    bool toolBarShown = true;
    bool statusBarShown = true;
};

bool RuleEnables(TamburRule rule, const TamburState& state);
// The check marks of Toolbar and Status Bar: whether the bar shows.
bool RuleChecks(int id, const TamburState& state);

using TamburCommandRow = ll::CommandRow<CMainFrame, TamburRule>;

// Every command in menu order; rows of id 0 are the menus' separators.
std::span<const TamburCommandRow> TamburCommands();
// The tool bar's buttons in order: a command id, 0 for a separator.
std::span<const int> TamburToolBar();
