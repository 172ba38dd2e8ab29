// The price editor's two small dialogs: CSplitTickerDlg (template 103,
// "Split Ticker") collects a split or a cash distribution of an ordinary
// ticker; CFundDistributionDlg (template 105) confirms that a mutual fund's
// typed distributions are to be applied. Both only collect values.
#pragma once

#include "ui/dialog.h"

#include <string>

class CTOVDateEdit;
class CTOVNumEdit;
class QButtonGroup;
class QCheckBox;

class CSplitTickerDlg : public CDialog {
public:
    enum : int {
        IDC_DATE = 1001,
        IDC_FACTOR = 1002,
        IDC_SPLIT = 1016,
        IDC_OK = 1027,
        IDC_DISTRIBUTION = 1314,
        IDC_AMOUNT = 1315,
        IDC_RECOMPUTE = 1316,
        IDC_SYMBOL = 1388,
    };

    explicit CSplitTickerDlg(QWidget* parent);
    // DoModal: 1 OK, 2 Cancel.
    bool OnInitDialog() override;

    std::string m_strSymbol;  // set before the dialog runs
    short m_nDate = 0;        // the day; set before, read back after OK
    int m_nType = 0;          // 0 split, 1 distribution
    float m_fFactor = 0.0f;
    float m_fAmount = 0.0f;
    int m_bRecompute = 1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The OK button (IDC_OK): reads the values and checks them; closes only
    // when they pass. Enter does nothing.
    bool Validate() override;
    void EnableFields();

    CTOVDateEdit* date_;
    CTOVNumEdit* factor_;
    CTOVNumEdit* amount_;
    QButtonGroup* type_;
    QCheckBox* recompute_;
};

class CFundDistributionDlg : public CDialog {
public:
    enum : int {
        IDC_RECOMPUTE = 1310,
    };

    explicit CFundDistributionDlg(QWidget* parent);
    // DoModal: 1 OK (recompute read), 2 Cancel.
    int m_bRecompute = 1;

private:
    bool OnInitDialog() override;
    bool Validate() override;

    QCheckBox* recompute_;
};
