// The three small dialogs other commands borrow: the one-line input prompt,
// the modeless "Please Wait..." box and the directory chooser.
#pragma once

#include <QDialog>
#include <QFileDialog>

class QLabel;
class QLineEdit;

// A modal one-line prompt over the caller's buffer (objectName "CInputDlg").
// The buffer's text is the initial text; OK writes the entered text back, at
// most size - 1 characters; Cancel leaves it. Letters typed become capitals.
class CInputDlg : public QDialog {
public:
    CInputDlg(QWidget* parent, const char* caption, const char* prompt, char* buffer, int size, int helpId);
    // On: the edit opens with its text unselected and the caret at its end.
    void SetKeepCaret(int on);
    // 1 OK, 2 Cancel.
    int DoModal();
    QLineEdit* edit() const { return edit_; }

    void accept() override;

private:
    char* buffer_;
    int size_;
    int keepCaret_ = 0;
    QLineEdit* edit_;
    QLabel* label_;
};

// The modeless "Please Wait..." box (objectName "CPleaseWaitDlg"), made
// hidden; the caller shows it, does its work and deletes it.
class CPleaseWaitDlg : public QDialog {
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
