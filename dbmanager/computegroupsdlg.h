// CComputeGroupsDlg (template 125, "Compute Group/Sector Indices"): which
// group series to recompute, every group of chosen user lists or chosen
// group symbols in every list that holds them, and over which days.
// ComputeSelected then runs the group computation on that choice.
#pragma once

#include "ui/dialog.h"

#include <memory>
#include <string>

class CTOVDateEdit;
class ListBoxWindow;
class QButtonGroup;
class QCheckBox;
class QListWidget;

class CComputeGroupsDlg : public CDialog {
public:
    enum : int {
        IDC_FIRST_DATE = 1014,
        IDC_LAST_DATE = 1015,
        IDC_UPDATE = 1016,
        IDC_ALL_DATES = 1017,
        IDC_DATE_RANGE = 1018,
        IDC_RANGE = 1020,
        IDC_BY_LIST = 1186,
        IDC_BY_GROUP = 1187,
        IDC_PARENTS = 1197,
        IDC_LISTS = 1198,
        IDC_GROUPS = 1199,
        IDC_CHILDREN = 1312,
    };

    explicit CComputeGroupsDlg(QWidget* parent);
    ~CComputeGroupsDlg() override;

    // The tickers selected in the master list, joined by ';'; may be empty.
    void SetSelectionText(const char* tickers);
    // The stem of the user list on show (at most 8 characters are kept).
    void SetCurrentListName(const char* name);

    // DoModal: 1 OK, 2 Cancel. When there is nothing to compute the reason
    // is shown and 2 comes back without the dialog.
    // Computes what OK took: the groups of each chosen list (a list without
    // a group level is passed over with a message), or each chosen group in
    // every list. A cancel confirmed in the progress box ends the run once
    // the group in progress is done.
    void ComputeSelected();
    // The computation's cancel flag, the one its progress box's Cancel sets:
    // set from outside, it stops the run as that Cancel does.
    static int* CancelFlag();

    // Fills the list boxes (the master list's group-class symbols, the user
    // lists) and presets the choice from the selection: group mode when a
    // selected ticker is a group, else list mode with the current list.
    // False when the dialog cannot be used; the reason has been shown.
    bool OnInitDialog() override;
    // The checks of OK, in order; a refusal moves the focus to the control
    // at fault, beeps and shows why. True when the choice is taken.
    bool Validate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetMode(int mode);
    void Preselect();

    std::string selection_;
    std::string listName_;
    int mode_ = 0;                        // 0 lists, 1 group symbols
    int range_ = 0;                       // 0 update from the last date of data, 1 all dates, 2 a range
    std::string chosen_;                  // ";name" for each chosen list or group
    short firstDate_ = 0, lastDate_ = 0;  // range mode only
    int computeChildren_ = 1;
    int computeParents_ = 0;

    std::unique_ptr<ListBoxWindow> window_;  // LoadSymbolsForDialog fills IDC_GROUPS through it
    QButtonGroup* modes_;
    QButtonGroup* ranges_;
    QListWidget* lists_;   // IDC_LISTS
    QListWidget* groups_;  // IDC_GROUPS
    QCheckBox* children_;  // IDC_CHILDREN
    QCheckBox* parents_;   // IDC_PARENTS
    CTOVDateEdit* first_;  // IDC_FIRST_DATE
    CTOVDateEdit* last_;   // IDC_LAST_DATE
};
