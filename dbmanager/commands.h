// The database manager's command vocabulary: one row per command id with its
// menu placement and text, key label, accelerator, prompt and tool tip, the
// rule that enables it and the frame method that runs it. The menu bar, the
// accelerators, the tool bar and the two pop-up menus are all built from
// these rows by the frame's command table (ui/commandtable.h); its update
// pass applies each row's rule.
#pragma once

#include "dbmanager/commandids.h"
#include "ui/commandrow.h"

#include <span>

class CMainFrame;

// When a command is enabled.
enum class Rule {
    Idle,      // no task runs
    Master,    // idle, and the master-list pane holds an item
    Caret,     // idle, both panes hold items and the master-list pane has a caret item
    ListSel,   // idle, the tree holds items and has a selection, the master-list pane holds an item
    Expand,    // idle, and the tree's selected item has children and is collapsed
    Contract,  // idle, and the tree's selected item has children and is expanded
    Lists,     // idle, and a "*.lis" file lies in the project directory
    Never,     // never
    Platform,  // always: no rule of the program
    NotBuilt,  // always disabled: the command's work is not built yet
};

// What the rules look at, gathered by the frame for one update pass.
struct CommandState {
    bool taskRunning = false;
    int masterItems = 0;
    bool masterCaret = false;
    int treeItems = 0;
    bool treeSelection = false;
    bool canExpand = false;
    bool canContract = false;
    bool listsExist = false;
};

bool RuleEnables(Rule rule, const CommandState& state);

// A row: id, menu, submenu, text, key label, accelerator, prompt and tool
// tip, rule, handler (ui/commandrow.h).
using Command = ll::CommandRow<CMainFrame, Rule>;
using ll::ContextItem;

// Every command, in menu order.
std::span<const Command> DorvanCommands();
// The row of a command id, or null.
const Command* FindCommand(int id);

// The items the frame takes off its menu bar when it is made.
std::span<const int> RemovedAtStartUp();

// The tool bar's buttons in order: a command id, 0 for a separator, and
// ID_LIST_SELECTOR for the slot that carries the list selector.
std::span<const int> ToolBarLayout();

// The items of pop-up menu MENU_TREE or MENU_MASTER; empty for any other.
std::span<const ContextItem> ContextMenuItems(int menu);
