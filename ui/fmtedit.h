// CTOVFmtEdit: masked entry over a fixed template. The control keeps its
// value in m_strText, as long as the template, and types over it one
// position at a time; the edit box itself never inserts or deletes (a paste,
// drop or input-method text is refused with a beep). Derived controls give
// the template its meaning through the virtual operations below and report
// this class's name as their run-time class.
#pragma once

#include <QLineEdit>

#include <string>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

class CTOVFmtEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CTOVFmtEdit(QWidget* parent = nullptr);

    // Attaches the control to a dialog as its control `id`: 0 when id is 0 or
    // parent is null or hosts no controls (a QDialog, a QWizardPage, a property page, a
    // QToolBar or a QDockWidget does; a main window does not). Otherwise the
    // control becomes parent's child, takes the property "controlId" = id and
    // the object name "ctrl<id>", notes whether it is read-only, shows
    // m_strText and returns 1. The dialog places it in its layout.
    int SubclassEdit(unsigned id, QWidget* parent);

    // Shows m_strText again when attached. Called when the focus leaves.
    virtual void Reformat();
    // Called when Space is typed; 0 here (nothing to complete).
    virtual int Complete();
    // Whether ch may be stored at input position pos; always 1 here.
    virtual int AcceptChar(char ch, int pos);
    // The caret to the nearest input position after (before) pos, at most
    // the template's end (at least 0).
    virtual void CaretNext(int pos);
    virtual void CaretPrev(int pos);
    // Blanks the input positions first to last inclusive and puts the caret
    // at first; a caret without a selection thus blanks the character under it.
    virtual void ClearRange(int first, int last);

protected:
    // For a control that keeps the edit box's own typing (maskedEntry false).
    CTOVFmtEdit(QWidget* parent, bool maskedEntry);

    // The default beep of a refused keystroke.
    virtual void Beep();
    // Shows m_strText when attached.
    void ShowText();
    // The window text as the suite's 8-bit text.
    std::string WindowText() const;
    // The selection as (start, end), end exclusive; both the caret without one.
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);
    // The character (a Unicode code) a key press sends to the control, 0 for
    // none: the keys of the dialog (Tab, Enter, Escape), Alt combinations and
    // keys without text send none; Ctrl with a letter sends its control
    // character (Ctrl+V is 22).
    static int TypedChar(const QKeyEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Focus given by the dialog (its first focus, or again when its window
    // is active again) selects the whole text, as Tab does, so typing
    // replaces it from its first position; a click keeps its caret.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    int m_bAttached = 0;    // nonzero once SubclassEdit succeeded; until then nothing is shown
    int m_bReadOnly = 0;    // masked typing and deleting are refused
    char m_cSeparator = 0;  // the template's literal character
    std::string m_strMask;  // one letter per input position, m_cSeparator at the fixed ones
    std::string m_strText;  // as long as the template; blanks or letters where nothing was typed

private:
    class MaskGuard;
    void OnChar(int ch);
    bool IsSeparator(int pos) const;
};
