// Three maintenance task dialogs of the source pattern: Change Status
// Codes (with the status to set), Clear User Codes, and Change Start Dates
// (with the new first date, checked and confirmed).
#pragma once

#include "dbmanager/tasksourcedlg.h"

#include <string>

class CTOVDateEdit;
class QRadioButton;

class CChangeStatusDlg : public CTaskSourceDlg {
public:
    CChangeStatusDlg(TicTaskStruct* task, QWidget* parent);
    int Active() const { return active_; }  // 1: "Change to Active" was on

private:
    bool ValidateMore() override;
    QRadioButton* toActive_;
    int active_ = 1;
};

class CClearUserCodesDlg : public CTaskSourceDlg {
public:
    CClearUserCodesDlg(TicTaskStruct* task, QWidget* parent);
};

class CChangeDatesDlg : public CTaskSourceDlg {
public:
    // remembered: the start-date text the command keeps ("" when none);
    // it becomes the text of the day OK accepts.
    CChangeDatesDlg(TicTaskStruct* task, std::string* remembered, QWidget* parent);
    short StartDate() const { return start_; }

private:
    bool ValidateMore() override;
    CTOVDateEdit* date_;
    std::string* remembered_;
    short start_ = 0;
};
