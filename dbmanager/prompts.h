// The three small dialogs other commands borrow: the one-line input prompt,
// the modeless "Please Wait..." box and the directory chooser.
#pragma once

#include "ui/dialog.h"

#include <QDialog>
#include <QFileDialog>

class QLabel;
class QLineEdit;

// A modal one-line prompt over the caller's buffer (objectName "CInputDlg").
// The buffer's text is the initial text; OK writes the entered text back, at
// most size - 1 characters; Cancel leaves it. Letters typed become capitals.
class CInputDlg : public CDialog {
public:
    enum : int { IDC_INPUT = 1000, IDC_PROMPT = 1001 };

    CInputDlg(QWidget* parent, const char* caption, const char* prompt, char* buffer, int size, int helpId);
    // On: the edit opens with its text unselected and the caret at its end.
    void SetKeepCaret(int on);
    // DoModal: 1 OK, 2 Cancel.
    QLineEdit* edit() const { return edit_; }

    // The edit takes the focus, its text selected (or the caret at its end).
    bool OnInitDialog() override;
    // OK writes the entered text back into the buffer.
    bool Validate() override;

private:
    char* buffer_;
    int size_;
    int keepCaret_ = 0;
    QLineEdit* edit_;
    QLabel* label_;
};

// The modeless "Please Wait..." box (objectName "CPleaseWaitDlg"), made
// hidden; the caller shows it, does its work and deletes it.
class CPleaseWaitDlg : public CDialog {
public:
    explicit CPleaseWaitDlg(QWidget* parent);
    void SetWaitText();  // "Indexing Master List"
    // Shows the box and paints it at once.
    void ShowNow();

private:
    QLabel* line_;
};

// The directory chooser: the caller sets the caption and the label, runs it
// and on OK (1) reads the chosen directory (without a trailing separator,
// "/" for the root), at most 79 characters.
class CBrowsePathDlg {
public:
    CBrowsePathDlg(const char* initialDirectory, QWidget* parent);
    void SetCaption(const char* caption);
    void SetLabel(const char* label);
    int DoModal();  // 1 OK, 2 Cancel
    const char* ChosenDirectory() const;

private:
    QFileDialog dialog_;
    char chosen_[80] = "";
};
