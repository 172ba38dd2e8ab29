// The tables and own controls of the source-pattern dialogs.
#include "dbmanager/maintdlgs.h"

#include "dbmanager/msgbox.h"
#include "dbmanager/typedsymbols.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "tasks/taskstruct.h"
#include "tasks/utilities.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Builds four task dialogs on CTaskSourceDlg, each described to it by a record of control ids and
// refusal texts. The constructors add their own controls through extras(), and an override of
// ValidateFirst or ValidateMore checks them and copies the answers into members. Active, StartDate
// and Kind return those members, which hold only their initial values until validation has run, so
// a caller reads them after DoModal has returned 1. Index differs: it reads the combo itself.
// CClearUserCodesDlg adds no controls and no checks.
const SourceDialogForm kChangeStatus = {
    "CChangeStatusDlg",
    "Change Status Codes",
    250,
    210,
    CChangeStatusDlg::IDC_ALL_TICKERS,
    CChangeStatusDlg::IDC_LIST_TICKERS,
    CChangeStatusDlg::IDC_TICKERS,
    CChangeStatusDlg::IDC_LIST,
    CChangeStatusDlg::IDC_SYMBOLS,
    {CChangeStatusDlg::IDC_STOCKS, CChangeStatusDlg::IDC_INDEXES, CChangeStatusDlg::IDC_MUTUAL_FUNDS,
     CChangeStatusDlg::IDC_FUTURES, CChangeStatusDlg::IDC_WARRANTS, CChangeStatusDlg::IDC_GROUPS,
     CChangeStatusDlg::IDC_FUND_GROUPS, 0, CChangeStatusDlg::IDC_MARKETS},
    true,
    "Error - No List Selected!",
    "Error - No Symbols Selected!",
    "Symbol is Read Only!\nCannot cannot change status codes for %s.",
    "Error - %s Not Found!"};

// The ids in braces go by position, and 0 fills a place for which the dialog has no control. The
// last two places are portfolio groups, given only in kSetRSIndices, and markets, given only in
// kChangeStatus.
const SourceDialogForm kClearUserCodes = {
    "CClearUserCodesDlg",
    "Clear User Codes",
    250,
    190,
    CClearUserCodesDlg::IDC_ALL_TICKERS,
    CClearUserCodesDlg::IDC_LIST_TICKERS,
    CClearUserCodesDlg::IDC_TICKERS,
    CClearUserCodesDlg::IDC_LIST,
    CClearUserCodesDlg::IDC_SYMBOLS,
    {CClearUserCodesDlg::IDC_STOCKS, CClearUserCodesDlg::IDC_INDEXES, CClearUserCodesDlg::IDC_MUTUAL_FUNDS,
     CClearUserCodesDlg::IDC_FUTURES, CClearUserCodesDlg::IDC_WARRANTS, CClearUserCodesDlg::IDC_GROUPS,
     CClearUserCodesDlg::IDC_FUND_GROUPS, 0, 0},
    true,
    "Error - No List Selected!",
    "Error - No Valid Symbols Entered!",
    "Cannot cannot change status codes for %s.\nSymbol is Read Only!",
    "Error - %s Not Found!"};

const SourceDialogForm kChangeDates = {
    "CChangeDatesDlg",
    "Change Start Dates",
    250,
    210,
    CChangeDatesDlg::IDC_ALL_TICKERS,
    CChangeDatesDlg::IDC_LIST_TICKERS,
    CChangeDatesDlg::IDC_TICKERS,
    CChangeDatesDlg::IDC_LIST,
    CChangeDatesDlg::IDC_SYMBOLS,
    {CChangeDatesDlg::IDC_STOCKS, CChangeDatesDlg::IDC_INDEXES, CChangeDatesDlg::IDC_MUTUAL_FUNDS,
     CChangeDatesDlg::IDC_FUTURES, CChangeDatesDlg::IDC_WARRANTS, CChangeDatesDlg::IDC_GROUPS,
     CChangeDatesDlg::IDC_FUND_GROUPS, 0, 0},
    false,
    "Error - No List Selected!",
    "Error - No Valid Symbols Selected!",
    "Cannot cannot change start dates for %s.\nSymbol is Read Only!",
    "Error - %s Not Found!"};

const SourceDialogForm kSetRSIndices = {
    "CSetRSIndicesDlg",
    "Set RS Indices",
    300,
    240,
    CSetRSIndicesDlg::IDC_ALL_TICKERS,
    CSetRSIndicesDlg::IDC_LIST_TICKERS,
    CSetRSIndicesDlg::IDC_TICKERS,
    CSetRSIndicesDlg::IDC_LIST,
    CSetRSIndicesDlg::IDC_SYMBOLS,
    {CSetRSIndicesDlg::IDC_STOCKS, CSetRSIndicesDlg::IDC_INDEXES, CSetRSIndicesDlg::IDC_MUTUAL_FUNDS,
     CSetRSIndicesDlg::IDC_FUTURES, CSetRSIndicesDlg::IDC_WARRANTS, CSetRSIndicesDlg::IDC_GROUPS,
     CSetRSIndicesDlg::IDC_FUND_GROUPS, CSetRSIndicesDlg::IDC_PORTFOLIO_GROUPS, 0},
    true,
    "Error - No List was selected!",
    "No Valid Symbols Selected!",
    "Symbol is Read Only!  Cannot cannot set RS Index for %s.",
    "Error - %s Not Found!",
    true,
    false};

}  // namespace

CChangeStatusDlg::CChangeStatusDlg(TicTaskStruct* task, QWidget* parent) : CTaskSourceDlg(kChangeStatus, task, parent) {
    // Only this button is kept as a member. The two share a parent and belong to no button group,
    // so Qt makes them exclusive, and this one being off means the other is on.
    toActive_ = new QRadioButton("Change to Active", this);
    toActive_->setObjectName("ChangeToActive");
    auto* toInactive = new QRadioButton("Change to Inactive", this);
    toInactive->setObjectName("ChangeToInactive");
    toActive_->setChecked(true);
    extras()->addWidget(toActive_, 0, 0);
    extras()->addWidget(toInactive, 0, 1);
}

// Copies the choice into active_ so that Active() does not depend on the control; there is nothing
// to refuse.
bool CChangeStatusDlg::ValidateMore() {
    active_ = toActive_->isChecked() ? 1 : 0;
    return true;
}

CClearUserCodesDlg::CClearUserCodesDlg(TicTaskStruct* task, QWidget* parent)
    : CTaskSourceDlg(kClearUserCodes, task, parent) {}

CChangeDatesDlg::CChangeDatesDlg(TicTaskStruct* task, std::string* remembered, QWidget* parent)
    : CTaskSourceDlg(kChangeDates, task, parent), remembered_(remembered) {
    date_ = new CTOVDateEdit(this);
    date_->SubclassEdit(IDC_START_DATE, this);
    // The proposal, 24 months before today, is written into the caller's string at once, so it is
    // remembered even when the dialog is cancelled. The string must outlive the dialog.
    if (remembered_->empty()) *remembered_ = bdate2str(DateNMonthsBack(GetDosDate(), 24));
    date_->SetBDate(str2bdate(remembered_->c_str()));
    extras()->addWidget(new QLabel("New Start Date:", this), 0, 0);
    extras()->addWidget(date_, 0, 1);
    // Symbols handed over by the command change the source selected at the start; without them the
    // base class's choice stands.
    if (!task->symbols.empty()) SetSource(2);
}

// Dates are day numbers, so plain comparison orders them. The first failing check decides the
// message, and the day is stored only when none fails.
bool CChangeDatesDlg::ValidateMore() {
    const short today = GetDosDate();
    const short earliest = str2bdate("01/01/70");
    const short day = date_->GetBDate();
    const char* refusal = nullptr;
    // Tested first because kNoDate is a marker, not a day, and must not reach the comparisons
    // below.
    if (day == kNoDate) {
        refusal = "Error - Invalid Start Date!";
    } else if (day > today) {
        date_->SetBDate(today);
        refusal = "Error - New Start Date is Greater than Market Date!";
    } else if (day < earliest) {
        // The field gets the nearest allowed day: 31 December 1969 becomes 01/01/70, which passes
        // these checks at the next OK.
        date_->SetBDate(earliest);
        refusal = "Error - New Start Date must be greater than or equal to 01/01/70!";
    } else if (day != earliest && isBdayHoliday(day)) {
        // The earliest day is New Year's Day; the date it is moved to must pass.
        date_->SetBDate(today);
        refusal = "Error - New Start Date is a Holiday!";
    }
    if (refusal) {
        RefuseEntry(date_, refusal);
        return false;
    }
    // The day is stored before the question is asked, so after a No the date is still remembered
    // although the dialog is not accepted.
    start_ = day;
    *remembered_ = bdate2str(day);
    DorvanBeep(MB_ICONQUESTION);
    return DorvanMessageBox("Are you sure you wish to change your start dates?",
                            MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}

CSetRSIndicesDlg::CSetRSIndicesDlg(TicTaskStruct* task, const std::string& proposed, QWidget* parent)
    : CTaskSourceDlg(kSetRSIndices, task, parent), proposed_(proposed) {
    index_ = new QComboBox(this);
    index_->setObjectName(ll::ControlName(IDC_INDEX));
    index_->setEditable(true);
    // lineEdit() is null until the combo has been made editable, so this has to follow
    // setEditable.
    index_->lineEdit()->setMaxLength(8);
    kinds_ = new QButtonGroup(this);
    const char* texts[] = {"Set Relative Strength Relationships.\n(Overwrite Existing Relationships)",
                           "Set Relative Strength Relationships.\n(Do Not Overwrite Existing Relationships)",
                           "Clear All RS Indices in Master Ticker List.",
                           "Clear All RS Indices in Master Ticker List."};
    extras()->addWidget(new QLabel("Relative Strength Index:", this), 0, 0);
    extras()->addWidget(index_, 0, 1);
    // The position i doubles as the button's id in the group, so checkedId() gives the kind, 0 to
    // 3, directly. The control ids run from 1430 to 1433, and rows 1 to 4 lie below the combo in
    // row 0.
    for (int i = 0; i < 4; ++i)
        extras()->addWidget(GroupRadio(texts[i], IDC_FIRST_KIND + i, kinds_, i, this), 1 + i, 0, 1, 2);
}

bool CSetRSIndicesDlg::OnInitDialog() {
    CTaskSourceDlg::OnInitDialog();
    for (const std::string& symbol : MasterSymbolsOfClass(ctIndex)) index_->addItem(QString::fromLatin1(symbol));
    // This guarantees at least one entry, so that index 0 is valid as the last resort below.
    if (index_->count() == 0) index_->addItem("SPX");
    // MatchFixedString compares whole entries without regard to case, so "spx" finds SPX. With
    // only DJI and NDX listed and ABC proposed, both searches give -1 and the first entry, DJI, is
    // selected.
    int chosen = proposed_.empty() ? -1 : index_->findText(QString::fromLatin1(proposed_), Qt::MatchFixedString);
    if (chosen < 0) chosen = index_->findText("SPX", Qt::MatchFixedString);
    index_->setCurrentIndex(chosen < 0 ? 0 : chosen);
    return true;
}

// Reads the live combo, so it also works after a Cancel, as OnSetRSIndices needs, but only while
// the dialog object exists.
std::string CSetRSIndicesDlg::Index() const { return index_->currentText().toUpper().toLatin1().toStdString(); }

bool CSetRSIndicesDlg::ValidateFirst() {
    const std::string index = Index();
    const char* refusal = nullptr;
    if (index.empty()) {
        refusal = "Error - No Relative Strength Index Selected!";
    } else {
        QuietErrors quiet;
        // The combo is editable, so its text may name no ticker at all; opening it for reading
        // settles that. Null means it was not found, isBad() that it was found but did not open.
        // The pointer closes it again at the end of this block, before a task starts.
        std::unique_ptr<Ticker> ticker(GetTicker(index.c_str(), TICKER_READ, ctUndefined));
        if (!ticker)
            refusal = "Error - Ticker For Relative Strength Not Found!";
        else if (ticker->isBad())
            refusal = "Error - Unable to open Ticker For Relative Strength!";
    }
    if (refusal) {
        RefuseEntry(index_, refusal);
        return false;
    }
    index_->setCurrentText(QString::fromLatin1(index));
    // NoListAllowed compares kind_ with 3, so its answer means something only after this
    // assignment. checkedId() is -1 while no button is on.
    kind_ = kinds_->checkedId();
    if (kind_ < 0) {
        RefuseEntry(kinds_->button(0), "Error - No Task Was Chosen!");
        return false;
    }
    return true;
}
