// The tables and own controls of the source-pattern dialogs.
#include "dbmanager/maintdlgs.h"

#include "dbmanager/dialogkit.h"
#include "dbmanager/msgbox.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "tasks/taskstruct.h"
#include "tasks/utilities.h"
#include "ui/dateedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

const SourceDialogSpec kChangeStatus = {
    "CChangeStatusDlg", "Change Status Codes", 250, 210, 1374, 1375, 1376, 1377, 1387,
    {1382, 1383, 1384, 1386, 1385, 1380, 1381, 0, 1388}, true,
    "Error - No List Selected!", "Error - No Symbols Selected!",
    "Symbol is Read Only!\nCannot cannot change status codes for %s.", "Error - %s Not Found!"};

const SourceDialogSpec kClearUserCodes = {
    "CClearUserCodesDlg", "Clear User Codes", 250, 190, 1402, 1403, 1404, 1405, 1413,
    {1406, 1407, 1408, 1410, 1409, 1411, 1412, 0, 0}, true,
    "Error - No List Selected!", "Error - No Valid Symbols Entered!",
    "Cannot cannot change status codes for %s.\nSymbol is Read Only!", "Error - %s Not Found!"};

const SourceDialogSpec kChangeDates = {
    "CChangeDatesDlg", "Change Start Dates", 250, 210, 1389, 1390, 1391, 1392, 1393,
    {1394, 1395, 1396, 1398, 1397, 1399, 1400, 0, 0}, false,
    "Error - No List Selected!", "Error - No Valid Symbols Selected!",
    "Cannot cannot change start dates for %s.\nSymbol is Read Only!", "Error - %s Not Found!"};

}  // namespace

CChangeStatusDlg::CChangeStatusDlg(TicTaskStruct* task, QWidget* parent)
    : CTaskSourceDlg(kChangeStatus, task, parent) {
    toActive_ = new QRadioButton("Change to Active", this);
    toActive_->setObjectName("ChangeToActive");
    auto* toInactive = new QRadioButton("Change to Inactive", this);
    toInactive->setObjectName("ChangeToInactive");
    toActive_->setChecked(true);
    extras()->addWidget(toActive_, 0, 0);
    extras()->addWidget(toInactive, 0, 1);
}

bool CChangeStatusDlg::ValidateMore() {
    active_ = toActive_->isChecked() ? 1 : 0;
    return true;
}

CClearUserCodesDlg::CClearUserCodesDlg(TicTaskStruct* task, QWidget* parent)
    : CTaskSourceDlg(kClearUserCodes, task, parent) {}

CChangeDatesDlg::CChangeDatesDlg(TicTaskStruct* task, std::string* remembered, QWidget* parent)
    : CTaskSourceDlg(kChangeDates, task, parent), remembered_(remembered) {
    date_ = new CTOVDateEdit(this);
    date_->SubclassEdit(1401, this);
    if (remembered_->empty()) *remembered_ = bdate2str(DateNMonthsBack(GetDosDate(), 24));
    date_->SetBDate(str2bdate(remembered_->c_str()));
    extras()->addWidget(new QLabel("New Start Date:", this), 0, 0);
    extras()->addWidget(date_, 0, 1);
    if (!task->symbols.empty()) SetSource(2);
}

bool CChangeDatesDlg::ValidateMore() {
    const short today = GetDosDate();
    const short earliest = str2bdate("01/01/70");
    const short day = date_->GetBDate();
    const char* refusal = nullptr;
    if (day == kNoDate) {
        refusal = "Error - Invalid Start Date!";
    } else if (day > today) {
        date_->SetBDate(today);
        refusal = "Error - New Start Date is Greater than Market Date!";
    } else if (day < earliest) {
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
    start_ = day;
    *remembered_ = bdate2str(day);
    DorvanBeep(MB_ICONQUESTION);
    return DorvanMessageBox("Are you sure you wish to change your start dates?",
                            MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}
