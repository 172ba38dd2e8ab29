// The row of a program's command table: a command id with its menu placement
// and text, key label, accelerator, prompt and tool tip, the rule that
// enables it and the frame method that runs it. A program keeps its rows,
// its rules (an enum of its own and a pure function over a state struct of
// its own) and its handlers; ui/commandtable.h builds the window from them.
#pragma once

namespace ll {

template <class Frame, class Rule>
struct CommandRow {
    int id;                // 0 with a menu: a separator in that menu
    const char* menu;      // top-level menu text; null for a command without a menu item
    const char* submenu;   // the submenu of that menu holding the item, or null
    const char* text;      // the item's text, '&' marking the mnemonic
    const char* keyLabel;  // shown right-aligned after the text, or null
    int accelerator;       // Qt key combination (QKeyCombination::toCombined), 0 for none
    const char* prompt;    // status-bar prompt; a tool tip follows after "\n"
    Rule rule;
    void (Frame::*handler)();  // null: nothing of the program runs it
    bool checkable = false;    // the item shows a check mark
};

// An item of a pop-up menu: its command and its own text; id 0 is a separator.
struct ContextItem {
    int id;
    const char* text;
};

// The row of a command id in a table, or null.
template <class Row, class Rows>
const Row* FindRow(const Rows& rows, int id) {
    for (const Row& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace ll
