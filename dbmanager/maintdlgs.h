// The maintenance task dialogs of the source pattern: Change Status Codes
// (with the status to set), Clear User Codes, Change Start Dates (with the
// new first date, checked and confirmed) and Set RS Indices (with the index
// and the task's kind).
#pragma once

#include "dbmanager/tasksourcedlg.h"

#include <string>

class CTOVDateEdit;
class QButtonGroup;
class QComboBox;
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

class CSetRSIndicesDlg : public CTaskSourceDlg {
public:
    // proposed: the index to select ("" for none).
    CSetRSIndicesDlg(TicTaskStruct* task, const std::string& proposed, QWidget* parent);
    // Also fills the index combo: every Index of the master list, with the
    // proposed one, else "SPX", else the first selected ("SPX" added when
    // there is none).
    void OnInitDialog();
    int DoModal();
    int Kind() const { return kind_; }
    std::string Index() const;  // the combo's text, upper-cased

private:
    bool ValidateFirst() override;
    bool NoListAllowed() override { return kind_ == 3; }
    QComboBox* index_;
    QButtonGroup* kinds_;
    std::string proposed_;
    int kind_ = -1;
};
