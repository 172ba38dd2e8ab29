// A program's command table over its frame, its rules and its state: the
// builder of the menu bar, accelerators, tool bar and pop-up menus from the
// rows, the update pass that applies every row's rule (and check mark), and
// RunCommand, which runs a handler only when its rule enables it now. The
// frame owns one, gathers the state on demand and keeps its rules pure:
//
//   ll::CommandTable<CMainFrame, Rule, CommandState> commands_{
//       *this, Rows(), &RuleEnables, [this] { return CurrentState(); }};
#pragma once

#include "ui/commandactions.h"
#include "ui/commandrow.h"

#include <functional>
#include <span>

namespace ll {

template <class Frame, class Rule, class State>
class CommandTable {
public:
    using Row = CommandRow<Frame, Rule>;
    using Enables = bool (*)(Rule, const State&);
    // Whether a checkable command shows its check mark in the state.
    using Checks = bool (*)(int id, const State&);

    CommandTable(Frame& frame, std::span<const Row> rows, Enables enables, std::function<State()> state,
                 Checks checks = nullptr)
        : frame_(frame),
          rows_(rows),
          enables_(enables),
          checks_(checks),
          state_(std::move(state)),
          actions_(
              frame, [this](int id) { RunCommand(id); }, [this] { UpdateCommands(); }) {}

    // Every row's action in order, in its menu or as a key of the frame;
    // the row of the tool bar's slot (slotId) gets none.
    void BuildMenus(int slotId = -1) {
        for (const Row& row : rows_)
            if (row.id != slotId)
                actions_.Add({row.id, row.menu, row.submenu, row.text, row.keyLabel, row.accelerator, row.prompt,
                              row.checkable});
    }
    // The tool bar from the layout; the slot widget takes its row's prompt.
    void BuildToolBar(QToolBar& bar, std::span<const int> layout, int slotId = -1, QWidget* slot = nullptr) {
        if (slot)
            if (const Row* row = Find(slotId)) CommandActions::SetPrompt(*slot, row->prompt);
        actions_.FillToolBar(bar, layout, slotId, slot);
    }
    // Takes the items off that a program removes when it starts.
    void RemoveAtStart(std::span<const int> ids) { actions_.Remove(ids); }

    // The update pass: every action enabled by its row's rule in the state
    // now, every checkable one checked as the state shows.
    void UpdateCommands() {
        const State state = state_();
        for (const auto& [id, a] : actions_.actions()) {
            const Row* row = Find(id);
            CommandActions::Apply(*a, enables_(row->rule, state), row->checkable && checks_ && checks_(id, state));
        }
    }
    // Runs the command when it has a handler and an action, and its rule
    // enables it now.
    void RunCommand(int id) {
        const Row* row = Find(id);
        if (!row || !row->handler || !actions_.action(id)) return;
        if (enables_(row->rule, state_())) (frame_.*row->handler)();
        if (row->checkable) UpdateCommands();  // the check mark follows what the handler did
    }
    // A pop-up menu of the items, each enabled by its command's rule now.
    void TrackContextMenu(std::span<const ContextItem> items, QPoint globalPosition) {
        const State state = state_();
        actions_.TrackPopup(items, globalPosition, [&](int id) {
            const Row* row = Find(id);
            return row && enables_(row->rule, state);
        });
    }
    // Runs the command of a keypad accelerator; false when none has it.
    bool RunKeypadKey(int combination) {
        const Row* row = FindAccelerator(combination);
        if (!row || !IsKeypadAccelerator(row->accelerator)) return false;
        RunCommand(row->id);
        return true;
    }

    const Row* Find(int id) const { return FindRow<Row>(rows_, id); }
    // The row whose accelerator is the key combination, or null.
    const Row* FindAccelerator(int combination) const {
        if (!combination) return nullptr;
        for (const Row& row : rows_)
            if (row.accelerator == combination) return &row;
        return nullptr;
    }
    QAction* action(int id) const { return actions_.action(id); }

private:
    Frame& frame_;
    std::span<const Row> rows_;
    Enables enables_;
    Checks checks_;
    std::function<State()> state_;
    CommandActions actions_;
};

}  // namespace ll
