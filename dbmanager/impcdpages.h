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
