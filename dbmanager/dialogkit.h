// What the database manager's dialogs share: template sizes in dialog units,
// the OK/Cancel/Help column, edits whose typed letters become capitals, and the way a dialog refuses
// an entry (the stop sound, the focus on the offending control, the message
// with the error icon) while it stays open.
#pragma once

#include <QSize>

class QBoxLayout;
class QDialog;
class QLineEdit;
class QWidget;

// A template's size in dialog units, in pixels of the dialog font.
QSize DialogUnits(int width, int height);

// The templates' button column: "OK" (1, the default, accepts), "Cancel"
// (2, rejects) and "Help" (57670, disabled: there is no help file to show).
QBoxLayout* DialogButtons(QDialog* dialog);

// Letters entered into the edit, typed or pasted, become capitals (those
// whose capital is a character of the suite's 8-bit set).
void SetUpperCase(QLineEdit* edit);

// Refuses an entry: focus to the control, the stop sound, then the text in
// a message box with the error icon and the dialogs' help context.
void RefuseEntry(QWidget* control, const char* text);
