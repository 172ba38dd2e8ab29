// The version viewer's one window (dialog 101): the suite's binaries of the
// current directory on the left, the selected one's version texts on the
// right. Only "OK" ends the program; Esc and the close box do nothing.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

class CVersionDlg : public QDialog {
public:
    explicit CVersionDlg(QWidget* parent = nullptr);

    // Fills the list and shows its first entry.
    void OnInitDialog();
    // Shows the list's selected file.
    void OnSelChange();
    // Ends the message loop with code 0.
    void OnOK();

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* text(const char* id, const char* templateText);

    QListWidget* list_;
    QLabel *description_, *productVersion_, *fileVersion_, *flags_, *comments_;
};
