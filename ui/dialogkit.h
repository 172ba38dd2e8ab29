// Mechanics every program's dialogs share: template sizes in dialog units and
// edits whose typed letters become capitals.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QLineEdit;

// A template's size in dialog units, in pixels of the font (the
// application's when none is given): a quarter of the average character
// width across, an eighth of the character height down.
QSize DialogUnits(int width, int height);
QSize DialogUnits(int width, int height, const QFont& font);
QRect DialogUnitRect(int x, int y, int width, int height, const QFont& font);

// Letters entered into the edit, typed or pasted, become capitals (those
// whose capital is a character of the suite's 8-bit set).
void SetUpperCase(QLineEdit* edit);
