// The source pattern of the maintenance task dialogs: which tickers a task
// works on (every ticker, the tickers of a list, or typed symbols) and which
// classes, written into the command's TicTaskStruct. One class serves every
// dialog of the pattern, driven by its table of control ids and messages;
// a dialog adds its own controls and checks through the two hooks.
#pragma once

#include "ui/dialog.h"

#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
struct TicTaskStruct;

// The class boxes, in the order of SourceDialogForm::classIds.
enum SourceClass {
    kSrcStocks,
    kSrcIndices,
    kSrcMutualFunds,
    kSrcFutures,
    kSrcWarrants,
    kSrcGroups,
    kSrcFundGroups,
    kSrcPortfolioGroups,
    kSrcMarkets,
    kSrcClassCount
};

struct SourceDialogForm {
    const char* objectName;
    const char* caption;
    int width, height;             // dialog units
    int allId, listId, tickersId;  // the three source radios
    int comboId, editId;           // the list combo and the symbols edit
    int classIds[kSrcClassCount];  // 0: the dialog has no such box
    bool classesOn;                // the boxes start ticked
    const char* emptyList;
    const char* emptySymbols;
    const char* readOnly;          // "%s": the symbol
    const char* missing;           // "%s": the symbol
    bool listBox = false;          // lists chosen in a multiple-selection list box, not a combo
    bool focusPicksSource = true;  // focus into the list or edit turns its radio on
};

class CTaskSourceDlg : public CDialog {
public:
    CTaskSourceDlg(const SourceDialogForm& form, TicTaskStruct* task, QWidget* parent);
    // DoModal: 1 OK (the record is filled), 2 Cancel.
    // Fills the list combo and the symbols edit from the record, turns on
    // "All Tickers" (unless a dialog chose a source) and sets the class boxes.
    bool OnInitDialog() override;
    // OK: the dialog's first checks, the source checks, its further checks.
    bool Validate() override;

protected:
    // The dialog's own rows below the source and class groups.
    QGridLayout* extras() const { return extras_; }
    // The dialog's own checks before and after the source checks; false
    // keeps it open.
    virtual bool ValidateFirst() { return true; }
    virtual bool ValidateMore() { return true; }
    // With a list box: whether OK passes with no list selected (lists emptied).
    virtual bool NoListAllowed() { return false; }
    // Turns a source radio on: 0 all, 1 list, 2 tickers.
    void SetSource(int source);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ValidateSource();

    const SourceDialogForm& form_;
    TicTaskStruct* task_;
    QButtonGroup* sources_;
    QComboBox* lists_ = nullptr;
    QListWidget* listBox_ = nullptr;
    QLineEdit* symbols_;
    QCheckBox* classes_[kSrcClassCount] = {};
    QGridLayout* extras_;
};
