// What the database manager's dialogs share beside the program kit of ui/: the
// OK/Cancel/Help column and the way a dialog refuses an entry (the stop sound,
// the focus on the offending control, the message with the error icon) while
// it stays open.
#pragma once

#include "ui/dialogkit.h"

class QBoxLayout;
class QButtonGroup;
class QRadioButton;
class QDialog;
class QLineEdit;
class QWidget;

// The templates' button column: "OK" (1, the default, accepts), "Cancel"
// (2, rejects) and "Help" (57670, disabled: there is no help file to show).
QBoxLayout* DialogButtons(QDialog* dialog);

// Refuses an entry: focus to the control, the stop sound, then the text in
// a message box with the error icon and the dialogs' help context.
void RefuseEntry(QWidget* control, const char* text);

// A push button named by its control id that Enter does not press (it is
// no default button unless made one).
class QPushButton;
QPushButton* IdButton(const char* text, int controlId, QWidget* parent);

// A radio named by its control id and added to the group under index.
QRadioButton* GroupRadio(const char* text, int controlId, QButtonGroup* group, int index, QWidget* parent);
