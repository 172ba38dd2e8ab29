// The actions of a command table, the menus and tool bar they stand in, and
// its pop-up menus.
#include "ui/commandactions.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace ll {

namespace {

QString Latin1(const char* text) { return QString::fromLatin1(text ? text : ""); }

}  // namespace

bool IsKeypadAccelerator(int accelerator) {
    return QKeyCombination::fromCombined(accelerator).keyboardModifiers() & Qt::KeypadModifier;
}

CommandActions::CommandActions(QMainWindow& frame, std::function<void(int)> run, std::function<void()> update)
    : frame_(frame), run_(std::move(run)), update_(std::move(update)) {}

QMenu* CommandActions::MenuFor(const char* menu, const char* submenu) {
    QMenu*& top = menus_[menu];
    if (!top) {
        top = frame_.menuBar()->addMenu(Latin1(menu));
        QObject::connect(top, &QMenu::aboutToShow, &frame_, [this] { update_(); });
    }
    if (!submenu) return top;
    QMenu*& sub = menus_[std::string(menu) + '\n' + submenu];
    if (!sub) sub = top->addMenu(Latin1(submenu));
    return sub;
}

void CommandActions::Add(const CommandFace& face) {
    if (!face.id) {
        if (face.menu) MenuFor(face.menu, face.submenu)->addSeparator();
        return;
    }
    const QString prompt = Latin1(face.prompt);
    const qsizetype tip = prompt.indexOf('\n');
    QString text = Latin1(face.text);
    if (face.keyLabel) text += '\t' + Latin1(face.keyLabel);

    auto* a = new QAction(text, &frame_);
    const int id = face.id;
    a->setObjectName(QString("command%1").arg(id));
    a->setData(id);
    if (face.prompt) a->setStatusTip(tip < 0 ? prompt : prompt.left(tip));
    if (tip >= 0) {
        a->setToolTip(prompt.mid(tip + 1));
        a->setIconText(prompt.mid(tip + 1));  // the tool bars show text buttons
    }
    a->setCheckable(face.checkable);
    if (face.accelerator && !IsKeypadAccelerator(face.accelerator))
        a->setShortcut(QKeySequence(QKeyCombination::fromCombined(face.accelerator)));
    QObject::connect(a, &QAction::triggered, &frame_, [this, id] { run_(id); });
    actions_[id] = a;
    if (face.menu)
        MenuFor(face.menu, face.submenu)->addAction(a);
    else
        frame_.addAction(a);  // a key without a menu item
}

void CommandActions::Remove(std::span<const int> ids) {
    for (int id : ids) {
        auto found = actions_.find(id);
        if (found == actions_.end()) continue;
        delete found->second;  // leaves every menu it stood in
        actions_.erase(found);
    }
}

void CommandActions::FillToolBar(QToolBar& bar, std::span<const int> layout, int slotId, QWidget* slot) const {
    for (int id : layout) {
        if (id == 0) {
            bar.addSeparator();
        } else if (id == slotId && slot) {
            bar.addWidget(slot);
        } else if (QAction* a = action(id)) {
            bar.addAction(a);
        }
    }
}

void CommandActions::TrackPopup(std::span<const ContextItem> items, QPoint globalPosition,
                                const std::function<bool(int)>& enabled) const {
    QMenu popup(&frame_);
    for (const ContextItem& item : items) {
        if (!item.id) {
            popup.addSeparator();
            continue;
        }
        QAction* a = popup.addAction(Latin1(item.text));
        a->setEnabled(enabled(item.id));
        const int id = item.id;
        QObject::connect(a, &QAction::triggered, &frame_, [this, id] { run_(id); });
    }
    popup.exec(globalPosition);
}

QAction* CommandActions::action(int id) const {
    auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CommandActions::SetPrompt(QWidget& widget, const char* prompt) {
    const QString text = Latin1(prompt);
    widget.setStatusTip(text.section('\n', 0, 0));
    widget.setToolTip(text.section('\n', 1));
}

void CommandActions::Apply(QAction& action, bool enabled, bool checked) {
    action.setEnabled(enabled);
    if (action.isCheckable()) action.setChecked(checked);
}

}  // namespace ll
