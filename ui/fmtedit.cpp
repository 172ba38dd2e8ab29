// Masked entry: every change goes through m_strText at a fixed position, and
// the window text is only ever m_strText. A validator that accepts nothing
// else keeps the edit box's own editing paths (paste, drop, input methods,
// its context menu) from changing the text behind the control's back.
#include "ui/fmtedit.h"

#include "ui/propertysheet.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QKeyEvent>
#include <QToolBar>
#include <QValidator>
#include <QWizardPage>

#include <algorithm>

// Lets the edit box hold only what m_strText already holds. Code that changes the value therefore
// writes m_strText first and calls ShowText after it.
class CTOVFmtEdit::MaskGuard : public QValidator {
public:
    explicit MaskGuard(CTOVFmtEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int&) const override {
        return input.toLatin1().toStdString() == edit_->m_strText ? Acceptable : Invalid;
    }

private:
    // Not owned; the edit is the guard's parent, so the pointer lasts as long as the guard.
    const CTOVFmtEdit* edit_;
};

CTOVFmtEdit::CTOVFmtEdit(QWidget* parent) : CTOVFmtEdit(parent, true) {}

CTOVFmtEdit::CTOVFmtEdit(QWidget* parent, bool maskedEntry) : QLineEdit(parent) {
    setAcceptDrops(false);
    // Without the guard, QLineEdit's own typing can change the text while m_strText stays behind,
    // as CTOVNumEdit needs.
    if (!maskedEntry) return;
    setValidator(new MaskGuard(this));
    // Going through a lambda keeps the call virtual, so a derived Beep is the one heard.
    connect(this, &QLineEdit::inputRejected, this, [this] { Beep(); });
}

int CTOVFmtEdit::SubclassEdit(unsigned id, QWidget* parent) {
    // The casts give null for a null parent, which is refused that way. CPropertyPage has no
    // Q_OBJECT, so it needs dynamic_cast.
    bool hostsControls = qobject_cast<QDialog*>(parent) || qobject_cast<QWizardPage*>(parent) ||
                         qobject_cast<QToolBar*>(parent) || qobject_cast<QDockWidget*>(parent) ||
                         dynamic_cast<CPropertyPage*>(parent);
    if (id == 0 || !hostsControls) return 0;
    if (parentWidget() != parent) setParent(parent);
    setProperty("controlId", id);
    setObjectName(QString("ctrl%1").arg(id));
    // Must come before ShowText, which does nothing while the control is unattached.
    m_bAttached = 1;
    // Copied once: a setReadOnly after attaching does not reach the masked typing, which tests
    // only this copy.
    m_bReadOnly = isReadOnly();
    ShowText();
    return 1;
}

void CTOVFmtEdit::Reformat() { ShowText(); }

int CTOVFmtEdit::Complete() { return 0; }

int CTOVFmtEdit::AcceptChar(char, int) { return 1; }

void CTOVFmtEdit::CaretNext(int pos) {
    int end = static_cast<int>(m_strMask.size());
    // With the mask "99/99" and '/' as separator, position 1 leads over the separator to 3, and 4
    // leads to 5, the end.
    int next = pos + 1;
    while (next < end && IsSeparator(next)) ++next;
    setCursorPosition(std::min(next, end));
}

void CTOVFmtEdit::CaretPrev(int pos) {
    // The mirror of CaretNext: in "99/99", 3 leads over the separator to 1, and 0 stays 0.
    int prev = pos - 1;
    while (prev > 0 && IsSeparator(prev)) --prev;
    setCursorPosition(std::max(prev, 0));
}

void CTOVFmtEdit::ClearRange(int first, int last) {
    // Both ends are held inside the text. Positions are blanked, not removed, so the length stays
    // that of the template: clearing 1 to 3 of "12/34" gives "1 / 4".
    int end = std::min(last, static_cast<int>(m_strText.size()) - 1);
    for (int pos = std::max(first, 0); pos <= end; ++pos)
        if (m_strText[pos] != m_cSeparator) m_strText[pos] = ' ';
    ShowText();
    // Needed after ShowText, because setText moves the caret to the end.
    setCursorPosition(first);
}

void CTOVFmtEdit::Beep() { QApplication::beep(); }

void CTOVFmtEdit::ShowText() {
    if (m_bAttached) setText(QString::fromLatin1(m_strText.data(), static_cast<qsizetype>(m_strText.size())));
}

std::string CTOVFmtEdit::WindowText() const { return text().toLatin1().toStdString(); }

void CTOVFmtEdit::GetSel(int& start, int& end) const {
    if (hasSelectedText()) {
        start = selectionStart();
        end = selectionEnd();
    } else {
        start = end = cursorPosition();
    }
}

void CTOVFmtEdit::SetSel(int start, int end) {
    if (start == end)
        setCursorPosition(start);
    else
        setSelection(start, end - start);
}

int CTOVFmtEdit::TypedChar(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return 0;
    // Masked entry handles Backspace before it asks for a character; this result serves
    // CTOVNumEdit, whose filter lets it pass.
    case Qt::Key_Backspace:
        return '\b';
    }
    Qt::KeyboardModifiers mods = event->modifiers();
    // Returning 0 hands the key to QLineEdit's own handling instead of storing its letter.
    if (mods & Qt::AltModifier) return 0;
    if ((mods & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    QString typed = event->text();
    return typed.isEmpty() ? 0 : typed.front().unicode();
}

void CTOVFmtEdit::keyPressEvent(QKeyEvent* event) {
    int start, end;
    GetSel(start, end);
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Up: {
        CaretPrev(end);
        if (event->key() != Qt::Key_Backspace) return;
        int oldEnd = end;
        // Reads back where CaretPrev put the caret. With the caret at 3 in "12/34" it lands on 1
        // and the 2 is blanked; at 0 it cannot move, so nothing is.
        GetSel(start, end);
        if (start != oldEnd && !m_bReadOnly) ClearRange(start, end);
        return;
    }
    case Qt::Key_Right:
    case Qt::Key_Down:
        CaretNext(start);
        return;
    case Qt::Key_Delete:
        if (!m_bReadOnly) ClearRange(start, end);
        return;
    }
    // Keys that give no character, such as Home, End and Tab, keep the edit box's behaviour.
    if (int ch = TypedChar(event))
        OnChar(ch);
    else
        QLineEdit::keyPressEvent(event);
}

void CTOVFmtEdit::OnChar(int ch) {
    if (m_bReadOnly || ch == '\b') return;
    int start, end;
    GetSel(start, end);
    if (ch == ' ') {
        // Complete may rewrite the text and so move the caret; the selection read before it is put
        // back.
        Complete();
        SetSel(start, end);
        return;
    }
    // Past the last position there is nothing to type over, and the key is dropped without a beep.
    if (start >= static_cast<int>(m_strText.size())) return;
    if (start != end) ClearRange(start, end);
    // A separator position keeps its separator; a character the suite's
    // 8-bit texts cannot hold is refused like any other.
    if (ch <= 0xFF && !IsSeparator(start) && AcceptChar(static_cast<char>(ch), start)) {
        // Overwrites in place: 9 typed at position 1 of "12/34" gives "19/34", and the caret goes
        // on to 3.
        m_strText[start] = static_cast<char>(ch);
        ShowText();
        CaretNext(start);
    } else {
        Beep();
        setCursorPosition(start);
    }
}

void CTOVFmtEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    int pos = cursorPosition();
    // Also the way out for a control with an empty mask, whose clicks stay as QLineEdit placed
    // them.
    if (pos >= static_cast<int>(m_strMask.size())) return;
    while (pos > 0 && IsSeparator(pos)) --pos;
    setCursorPosition(pos);
}

void CTOVFmtEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason) selectAll();
}

void CTOVFmtEdit::focusOutEvent(QFocusEvent* event) {
    // Runs before the base handler, which emits editingFinished, so its listeners read the
    // reformatted text.
    Reformat();
    QLineEdit::focusOutEvent(event);
}

// False outside the mask, which stops the loops that step over separators at either end.
bool CTOVFmtEdit::IsSeparator(int pos) const {
    return pos >= 0 && pos < static_cast<int>(m_strMask.size()) && m_strMask[pos] == m_cSeparator;
}
