// CTickerMaintDlg (template 113, "Ticker Maintenance"): creates a ticker of
// a chosen class or edits an existing one (description, market code,
// alias, active status, relative-strength symbols, user code, first date,
// the display and store formats). "&Data..." saves and opens the price data
// editor; "&Notes..." opens the ticker's note file in the editor. Markets
// have a dialog of their own.
#pragma once

#include "market/classtype.h"

#include "ui/dialog.h"

#include <string>

class CMasterList;
class CTOVDateEdit;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class WinApp;
struct CheckStruct;
struct TicTaskStruct;

class CTickerMaintDlg : public CDialog {
public:
    // The four display formats' buttons follow IDC_DISPLAY_FIRST, the store
    // formats' IDC_STORE_FIRST.
    enum : int {
        IDC_TYPE = 1021,
        IDC_SYMBOL = 1022,
        IDC_DESCRIPTION = 1023,
        IDC_MARKET = 1024,
        IDC_ALIAS = 1026,
        IDC_ACTIVE = 1027,
        IDC_DATE_RANGES = 1030,
        IDC_FIRST = 1031,
        IDC_LAST = 1032,
        IDC_DISPLAY_AS = 1033,
        IDC_DISPLAY_FIRST = 1034,
        IDC_STORE_AS = 1038,
        IDC_STORE_FIRST = 1039,
        IDC_DATA = 1043,
        IDC_NOTES = 1045,
        IDC_OK = 1068,
        IDC_LAST_LABEL = 1161,
        IDC_RS_INDEX = 1319,
        IDC_RS_TICKER = 1320,
        IDC_USER_CODE = 1321,
        IDC_MARKET_LABEL = 1347,
        IDC_ALIAS_LABEL = 1348,
    };

    CTickerMaintDlg(ClassType type, CMasterList* view, const char* symbol, QWidget* parent);
    ~CTickerMaintDlg() override;  // ends the editor "&Notes..." started
    // The data-check settings and task record handed to the price editor.
    void SetCheckData(CheckStruct* check, TicTaskStruct* task);
    // DoModal: 1 OK, 2 Cancel, 1201 when the price editor set up a data
    // check (the caller runs it).
    bool OnInitDialog() override;
    // OK (IDC_OK): the save; closes when it succeeds.
    bool Validate() override;

    void OnData();   // IDC_DATA
    void OnNotes();  // IDC_NOTES

    int Writable() const { return m_bWritable; }
    int ListsChanged() const { return m_bListsChanged; }
    int IsNew() const { return m_bNew; }

protected:
    // Leaving the first date of a ticker without data: not after today.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void EnableControls();
    bool Save();
    void FirstDateLeft();
    QLineEdit* Edit(int id) const;

    int m_bGroup;
    int m_bActive = 1;
    char m_cDisplay = 'F';
    char m_cDisplaySaved = 'F';
    std::string m_strRSIndex;
    WinApp* m_pNotepad = nullptr;
    CMasterList* m_pView;
    ClassType m_Class;
    int m_bHasData = 0;
    int m_bNew = 0;
    std::string m_strSymbol;
    CheckStruct* m_pCheck = nullptr;
    TicTaskStruct* m_pTask = nullptr;
    int m_bWritable = 1;
    int m_bListsChanged = 0;
    short firstAtOpen_ = 0;
    CTOVDateEdit* first_;
    QCheckBox* active_;
    QButtonGroup* display_;
    QButtonGroup* store_;
    QGroupBox* displayBox_;
    QGroupBox* storeBox_;
    QLabel* last_;
    QLabel* lastLabel_;
};
