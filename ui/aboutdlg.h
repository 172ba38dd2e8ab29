// CAboutDlg (template 5000): the product name, product version and copyright
// of a binary's version block. Texts the block lacks stay empty.
#pragma once

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
public:
    // Shows the block of the module holding moduleAddress (a function or
    // object of a library), or of the running program when it is null.
    explicit CAboutDlg(QWidget* parent = nullptr, const void* moduleAddress = nullptr);

    // Reads the block into the texts 1000 to 1003; run by the constructor.
    void OnInitDialog();

private:
    const void* module_;
    QLabel *product_, *version_, *copyright_, *blank_;
};
