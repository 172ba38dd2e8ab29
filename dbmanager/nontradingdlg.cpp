// The Delete Non-Trading Stocks dialog and its count.
#include "dbmanager/nontradingdlg.h"

#include "dbmanager/msgbox.h"
#include "market/calendar.h"
#include "market/classtype.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "tasks/masteropen.h"
#include "tasks/utilities.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cstdio>
#include <memory>

namespace {

constexpr int kFewestDays = 5;

}  // namespace

CDeleteNonTradingDlg::CDeleteNonTradingDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("CDeleteNonTradingDlg");
    setWindowTitle("Delete Non-Trading Stocks");
    edit_ = new CTOVDateEdit(this);
    edit_->SubclassEdit(IDC_DATE, this);
    lists_ = new QCheckBox("Remove deleted Stocks from all Lists.", this);
    lists_->setObjectName(ll::ControlName(IDC_REMOVE_FROM_LISTS));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Delete all Stocks from your Master Ticker List which", this), 0, 0, 1, 3);
    layout->addWidget(new QLabel("have not been updated since", this), 1, 0);
    layout->addWidget(edit_, 1, 1);
    layout->addWidget(new QLabel(".", this), 1, 2);
    layout->addWidget(lists_, 2, 0, 1, 3);
    layout->addLayout(DialogButtons(this), 0, 3, 3, 1);
    // Cancel is the default button here.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setDefault(button->objectName() == "2");
    resize(DialogUnits(240, 80));
}

bool CDeleteNonTradingDlg::OnInitDialog() {
    edit_->SetBDate(DateNMonthsBack(GetDosDate(), 1));
    lists_->setChecked(true);
    return true;
}

bool CDeleteNonTradingDlg::Validate() {
    const short today = GetDosDate();
    const short day = edit_->GetBDate();
    if (day == kNoDate || today - day < kFewestDays) {
        const short earliest = static_cast<short>(today - kFewestDays);
        char text[160];
        std::snprintf(text, sizeof text, "The earliest date you may choose is %s (%d days)!", bdate2str(earliest),
                      kFewestDays);
        edit_->SetBDate(earliest);
        RefuseEntry(edit_, text);
        return false;
    }
    date_ = day;
    remove_ = lists_->isChecked() ? 1 : 0;
    char question[200];
    std::snprintf(question, sizeof question,
                  "Are you sure you wish to delete all Stocks\nwhich have not been updated since %s?", bdate2str(day));
    DorvanBeep(MB_ICONQUESTION);
    return DorvanMessageBox(question, MB_YESNO | MB_DEFBUTTON2 | MB_ICONINFORMATION) == IDYES;
}

int CountNonTradingStocks(short date) {
    const char* failure = nullptr;
    std::unique_ptr<MasterList> master;
    {
        QuietErrors quiet;
        master = OpenFirstMasterList(&failure);
    }
    if (!master) {
        DorvanBeep(MB_ICONSTOP);
        DorvanMessageBox(failure, MB_ICONSTOP);
        return 0;
    }
    int index = master->OpenIndex("ticker");
    if (index < 0) index = 0;
    int stocks = 0, old = 0;
    for (int at = master->DbFirst(index); at; at = master->DbNext(index)) {
        if (master->DbGetRecordNumber() < 0) continue;
        SymDesc record{};
        master->GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        if (record.classType != ctStock) continue;
        ++stocks;
        if (record.LastData <= date) ++old;
    }
    master.reset();
    char text[200];
    const char* since = bdate2str(date);
    if (stocks == 0) {
        DorvanMessageBox("No stocks were found in your database.");
        return 0;
    }
    if (old == 0) {
        std::snprintf(text, sizeof text, "All your stocks have been updated since %s!\nNo Stocks to delete.", since);
        DorvanMessageBox(text);
        return 0;
    }
    if (old == stocks) {
        std::snprintf(
            text, sizeof text,
            "All your stocks have NOT been updated since %s!\nUpdate your database and then rerun this function.",
            since);
        DorvanMessageBox(text);
        return 0;
    }
    std::snprintf(text, sizeof text, "%d out of a total of %d stocks will be deleted.\nDo you wish to continue?", old,
                  stocks);
    DorvanBeep(MB_ICONQUESTION);
    return DorvanMessageBox(text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONINFORMATION) == IDYES;
}
