/*
 * Builds two dialogs and answers questions about their buttons. One table of texts, ids and
 * classes drives the master list dialog: the constructor makes a check box for each row, and a
 * class query searches the same rows and reads the box at the matching position. The answers come
 * from the live buttons, so a dialog that was not shown answers with its opening state.
 */
#include "dbmanager/printmasterdlg.h"

#include "market/classtype.h"
#include "ui/dialogkit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

struct ClassBox {
    const char* text;
    int id;
    int classes[2];  // the classes the box selects; 0 ends
};

const ClassBox kBoxes[] = {
    {"All Futures", CPrintMasterDlg::IDC_FUTURES, {ctFutures, 0}},
    {"All Groups/Sectors", CPrintMasterDlg::IDC_GROUPS, {ctGroup, ctSector}},
    {"All Indices", CPrintMasterDlg::IDC_INDICES, {ctIndex, 0}},
    {"All Mutual Fund Groups", CPrintMasterDlg::IDC_MFUND_GROUPS, {ctMFundGroup, 0}},
    {"All Portfolio Groups", CPrintMasterDlg::IDC_PORTFOLIO_GROUPS, {ctPortFGroup, 0}},
    {"All Mutual Funds", CPrintMasterDlg::IDC_MUTUAL_FUNDS, {ctMutualFund, 0}},
    {"All Stocks", CPrintMasterDlg::IDC_STOCKS, {ctStock, 0}},
    {"All Warrants", CPrintMasterDlg::IDC_WARRANTS, {ctWarrant, 0}},
    {"All Markets", CPrintMasterDlg::IDC_MARKETS, {ctMarket, 0}},
};

}  // namespace

CPrintMasterDlg::CPrintMasterDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("CPrintMasterDlg");
    setWindowTitle("Print Master List");
    // Boxes and table rows are matched by position, so a row added to the table without a larger
    // boxes_ stops the build here.
    static_assert(std::size(kBoxes) == std::size(decltype(boxes_){}));
    auto* boxes = new QVBoxLayout;
    for (size_t at = 0; at < std::size(kBoxes); ++at) {
        auto* box = new QCheckBox(kBoxes[at].text, this);
        box->setObjectName(ll::ControlName(kBoxes[at].id));
        box->setChecked(true);
        boxes->addWidget(box);
        boxes_[at] = box;
    }
    auto* layout = new QGridLayout(this);
    layout->addLayout(boxes, 0, 0);
    layout->addLayout(DialogButtons(this), 0, 1);
}

bool CPrintMasterDlg::Validate() {
    for (QCheckBox* box : boxes_)
        if (box->isChecked()) return true;
    RefuseEntry(findChild<QCheckBox*>(ll::ControlName(IDC_STOCKS)), "Error - No items chosen!");
    return false;
}

// Finds the class in the table and reports the box at the same position: ctSector stands second in
// row 1, so boxes_[1] decides. The test on type keeps a filler 0 from matching a class of 0, and a
// class in no row gives 0.
int CPrintMasterDlg::IncludesClass(int classType) const {
    for (size_t at = 0; at < std::size(kBoxes); ++at)
        for (int type : kBoxes[at].classes)
            if (type && type == classType) return boxes_[at]->isChecked() ? 1 : 0;
    return 0;
}

CPrintExceptionDlg::CPrintExceptionDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("CPrintExceptionDlg");
    setWindowTitle("Print Expection List");
    first_ = new QRadioButton("Print all Tickers from the Master List which are not in your List", this);
    first_->setObjectName(ll::ControlName(IDC_NOT_IN_LIST));
    auto* second = new QRadioButton("Print all Tickers in your List which are not in the Master List", this);
    second->setObjectName(ll::ControlName(IDC_NOT_IN_MASTER));
    // The two radio buttons share a parent, so Qt keeps them exclusive. One is on from the start,
    // and first_ alone tells the choice.
    first_->setChecked(true);
    auto* radios = new QVBoxLayout;
    radios->addWidget(first_);
    radios->addWidget(second);
    auto* layout = new QGridLayout(this);
    layout->addLayout(radios, 0, 0);
    layout->addLayout(DialogButtons(this), 0, 1);
}

int CPrintExceptionDlg::NotInList() const { return first_->isChecked() ? 1 : 0; }
