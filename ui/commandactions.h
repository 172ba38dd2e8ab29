// The Qt side of a program's command table: one action per command, the
// menu bar and frame keys they stand in, the tool bar laid out from a list
// of ids, the items a program takes off at start and its pop-up menus.
// ui/commandtable.h drives it from a program's rows; it knows no rules.
#pragma once

#include "ui/api.h"

#include "ui/commandrow.h"

#include <QPoint>

#include <functional>
#include <map>
#include <span>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace ll {

// What the builder takes of a row.
struct CommandFace {
    int id;
    const char* menu;
    const char* submenu;
    const char* text;
    const char* keyLabel;
    int accelerator;
    const char* prompt;
    bool checkable;
};

// Whether an accelerator is a key of the numeric keypad. Qt's shortcuts miss
// those on X11 (its shortcut map is handed them without the keypad
// modifier), so a frame takes them from the key presses itself.
TOVUI_API bool IsKeypadAccelerator(int accelerator);

class TOVUI_API CommandActions {
public:
    // run: what a triggered action or pop-up item calls with its id;
    // update: the update pass, run before each menu of the bar shows.
    CommandActions(QMainWindow& frame, std::function<void(int)> run, std::function<void()> update);

    // Makes the command's action ("command<id>", its id as data): an item of
    // its menu (and submenu), or a key of the frame when it has no menu.
    // A face with id 0 and a menu adds a separator to that menu.
    void Add(const CommandFace& face);
    // Takes the commands off every menu and key they stood in.
    void Remove(std::span<const int> ids);
    // Lays a tool bar out: a command id, 0 for a separator, slotId for the
    // slot widget. Ids without an action are passed over.
    void FillToolBar(QToolBar& bar, std::span<const int> layout, int slotId = -1, QWidget* slot = nullptr) const;
    // Runs a pop-up menu of the items at the position; enabled tells which are on.
    void TrackPopup(std::span<const ContextItem> items, QPoint globalPosition,
                    const std::function<bool(int)>& enabled) const;

    // The command's action; null for none (or one removed).
    QAction* action(int id) const;
    const std::map<int, QAction*>& actions() const { return actions_; }

    // The status prompt and the tool tip of a prompt text.
    static void SetPrompt(QWidget& widget, const char* prompt);
    // What the update pass sets on an action; the check only on a checkable one.
    static void Apply(QAction& action, bool enabled, bool checked);

private:
    QMenu* MenuFor(const char* menu, const char* submenu);

    QMainWindow& frame_;
    std::function<void(int)> run_;
    std::function<void()> update_;
    std::map<int, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
};

}  // namespace ll
