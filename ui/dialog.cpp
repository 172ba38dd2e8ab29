#include "ui/dialog.h"

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

int CDialog::DoModal() {
    if (!OnInitDialog()) return 2;
    const int code = exec();
    // A dialog closed without an EndDialog (its program quitting) was cancelled.
    return code == QDialog::Rejected ? 2 : code;
}

void CDialog::EndDialog(int code) { done(code); }

void CDialog::accept() {
    if (Validate()) EndDialog(1);
}

void CDialog::reject() { EndDialog(2); }
