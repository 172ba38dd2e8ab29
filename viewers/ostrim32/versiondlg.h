// The version viewer's one window (dialog 101): the suite's binaries of the
// current directory on the left, the selected one's version texts on the
// right. Only "OK" ends the program; Esc and the close box do nothing.
#pragma once

#include "ui/dialog.h"

class QLabel;
class QListWidget;

class CVersionDlg : public CDialog {
public:
    enum : int {
        IDC_FILES = 1000,
        IDC_DESCRIPTION = 1001,
        IDC_FILE_VERSION = 1002,
        IDC_FLAGS = 1003,
        IDC_PRODUCT_VERSION = 1004,
        IDC_COMMENTS = 1005,
    };

    explicit CVersionDlg(QWidget* parent = nullptr);

    // Fills the list and shows its first entry; the window shows already.
    bool OnInitDialog() override;
    // Shows the list's selected file.
    void OnSelChange();
    // Ends the message loop with code 0.
    void OnOK();

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* text(int id, const char* templateText);

    QListWidget* list_;
    QLabel *description_, *productVersion_, *fileVersion_, *flags_, *comments_;
};
