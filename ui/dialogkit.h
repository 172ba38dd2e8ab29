// Mechanics every program's dialogs share: template sizes in dialog units,
// edits whose typed letters become capitals, the OK/Cancel/Help column and
// the way a dialog refuses an entry (the stop sound, the focus on the
// offending control, the program's message box with the error icon) while
// it stays open.
#pragma once

#include "ui/api.h"

#include <QFont>
#include <QRect>
#include <QSize>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QLineEdit;
class QRadioButton;
class QWidget;

// A template's size in dialog units, in pixels of the font (the
// application's when none is given): a quarter of the average character
// width across, an eighth of the character height down.
TOVUI_API QSize DialogUnits(int width, int height);
TOVUI_API QSize DialogUnits(int width, int height, const QFont& font);
TOVUI_API QRect DialogUnitRect(int x, int y, int width, int height, const QFont& font);

// Letters entered into the edit, typed or pasted, become capitals (those
// whose capital is a character of the suite's 8-bit set).
TOVUI_API void SetUpperCase(QLineEdit* edit);

// The templates' button column: "OK" (1, the default, accepts), "Cancel"
// (2, rejects) and "Help" (57670, disabled: there is no help file to show).
TOVUI_API QBoxLayout* DialogButtons(QDialog* dialog);

// Refuses an entry: focus to the control, the stop sound, then the text in
// the program's message box with the error icon and the help context.
TOVUI_API void RefuseEntry(QWidget* control, const char* text, unsigned helpId = 0);

// A push button named by its control id that Enter does not press (it is
// no default button unless made one).
class QPushButton;
TOVUI_API QPushButton* IdButton(const char* text, int controlId, QWidget* parent);

// A radio named by its control id and added to the group under index.
TOVUI_API QRadioButton* GroupRadio(const char* text, int controlId, QButtonGroup* group, int index, QWidget* parent);
