// The wizard's pages: 1 the task (symbols, description or advanced) and the
// CD, 2 the source and ticker classes, 3 the markets, 4 price and volume,
// 5 a rule of the rule language.
#pragma once

#include "dbmanager/impcdsheet.h"

#include <QTreeWidget>

class CTOVNumEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CImpCDp1 : public CImpCDPage {
public:
    enum : int {
        IDC_BY_SYMBOL = 1000,
        IDC_BY_DESCRIPTION = 1001,
        IDC_ADVANCED = 1002,
        IDC_DRIVE = 1005,
        IDC_SYMBOLS = 1022,
        IDC_DESCRIPTION = 1023,
        IDC_TASK = 1041,
        IDC_REMOVE = 1042,
        IDC_DRIVE_LABEL = 1045,
    };
    explicit CImpCDp1(CImpCDSheet* sheet);
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnWizardNext() override { return Store(); }
    bool OnWizardFinish() override { return Store(); }

private:
    void Refresh();
    bool Store();
    bool Fail(QWidget* focus, const char* text);

    QGroupBox* group_;
    QButtonGroup* modes_;
    QLineEdit *symbols_, *description_;
    QLabel* driveLabel_;
    QComboBox* drives_;
    QCheckBox* remove_;
};

class CImpCDp2 : public CImpCDPage {
public:
    enum : int {
        IDC_ALL = 1023,
        IDC_AND = 1043,
        IDC_ON_CD = 1044,
        IDC_LIST = 1274,
        IDC_STOCKS = 1278,
        IDC_INDEXES = 1279,
        IDC_WARRANTS = 1280,
        IDC_FUNDS = 1281,
        IDC_FUTURES = 1282,
        IDC_IN_LIST = 1537,
    };
    explicit CImpCDp2(CImpCDSheet* sheet);
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnWizardNext() override;

private:
    QButtonGroup* source_;
    QRadioButton* all_;
    QComboBox* lists_;
    QLabel *and_, *onCd_;
    std::vector<std::pair<QCheckBox*, uint32_t>> classes_;
};

class CImpCDp3 : public CImpCDPage {
public:
    enum : int { IDC_ALL_MARKETS = 1026, IDC_SELECTED_MARKETS = 1030, IDC_MARKETS = 1031 };
    explicit CImpCDp3(CImpCDSheet* sheet);
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnWizardNext() override;

private:
    QButtonGroup* choice_;
    QListWidget* markets_;
};

class CImpCDp4 : public CImpCDPage {
public:
    enum : int {
        IDC_PRICE = 1007,
        IDC_PRICE_DAYS = 1008,
        IDC_SINGLE = 1009,
        IDC_RANGE = 1010,
        IDC_PRICE_OP = 1011,
        IDC_LIMIT = 1012,
        IDC_LOW = 1013,
        IDC_LOW_OP = 1014,
        IDC_HIGH_OP = 1015,
        IDC_HIGH = 1016,
        IDC_VOLUME = 1017,
        IDC_VOLUME_DAYS = 1018,
        IDC_VOLUME_OP = 1019,
        IDC_VOLUME_LIMIT = 1020,
        IDC_AND = 1021,
        IDC_OR = 1022,
        IDC_DAILY = 1034,
    };
    explicit CImpCDp4(CImpCDSheet* sheet);
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnWizardNext() override;

private:
    void Refresh();
    bool Fail(QWidget* focus, const char* text);

    QCheckBox *price_, *volume_, *daily_;
    QRadioButton *single_, *range_, *andRadio_, *orRadio_;
    QComboBox *priceOp_, *lowOp_, *highOp_, *volumeOp_;
    CTOVNumEdit *priceDays_, *limit_, *low_, *high_, *volumeDays_, *volumeLimit_;
};

// The rule files as a tree: files at the root, their rules below.
class CRuleTree : public QTreeWidget {
public:
    explicit CRuleTree(QWidget* parent);
    // Sets (on) or clears window-style bits; here the tree's lines and buttons.
    void SetTreeStyle(int style, int on);
    // The four images: file, open file, rule, chosen rule.
    static QIcon Image(int index);
};

class CImpCDp5 : public CImpCDPage {
public:
    enum : int { IDC_USE_RULE = 1032, IDC_DAILY = 1034, IDC_TREE = 1036, IDC_BROWSE = 1541 };
    explicit CImpCDp5(CImpCDSheet* sheet);
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnWizardFinish() override;

    void OnUseRule();
    void OnBrowse(const char* directory);

private:
    void EnableRefresh();
    // Lists the program's folder and the recent rule files' folders.
    bool ListAll();
    bool ListDirectory(const std::string& directory);
    void ShowFirstRule();
    // Returns whether a rule was chosen.
    bool UpdateCaption(bool message);

    CRuleTree* tree_;
    QCheckBox *use_, *daily_;
    QPushButton* browse_;
    char ruleFile_[257]{};
    char ruleName_[257]{};
};
