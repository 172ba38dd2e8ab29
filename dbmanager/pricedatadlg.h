// The price data editor (template 111): one ticker's daily records in the
// grid, newest day first, edited on a scratch copy of its data file. OK
// installs the copy over the real file and tells the other programs; Cancel
// throws it away. Split, distribution and the data check work on the copy.
#pragma once

#include "market/classtype.h"
#include "ui/colrowedit.h"

#include "ui/dialog.h"

#include <memory>
#include <string>

class QPushButton;
class TempTicker;
struct CheckStruct;
struct TicTaskStruct;
struct tagPriceData;

class CPriceDataDlg : public CDialog, public ColRowClient {
public:
    enum : int {
        IDC_SPLIT = 1016,
        IDC_CHECK_DATA = 1018,
        IDC_GRID = 1019,
        IDC_OK = 1164,
        IDC_ACTIONS = 1318,
    };

    // Makes the scratch copy of the symbol's data file; editable 0 shows it read only.
    CPriceDataDlg(const char* symbol, int editable, QWidget* parent);
    ~CPriceDataDlg() override;
    // Whether the scratch copy was made; without it the dialog is not shown.
    bool IsGood() const { return scratch_ != nullptr; }
    // The owner's data-check settings and task record, for "&Check Data...".
    void SetCheckData(CheckStruct* check, TicTaskStruct* task);
    // DoModal: 1 OK, 2 Cancel (also without a copy), 1201 when the data
    // check was set up and the copy saved.
    bool OnInitDialog() override;
    // OK (IDC_OK): commits the grid's edit and, when editable, installs the copy.
    bool Validate() override;

    // The buttons' actions, for the tests as for the clicks.
    void OnSplit();      // IDC_SPLIT: split or distribution
    void OnCheckData();  // IDC_CHECK_DATA
    void OnEnter();      // the dialog's default action: along the row, then the next business day

    CColRowEdit* Grid() const { return grid_; }
    int Rows() const { return today_ - first_ + 1; }
    int Columns() const { return cols_; }
    short DayOfRow(int row) const { return static_cast<short>(today_ - row); }

    // ColRowClient
    void CellText(ColRowCell& cell) override;
    void HeaderText(int col, char* text) override;
    int Commit() override;
    void CellNotice(int, int) override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetGridLayout();
    tagPriceData& Record(short day);
    bool IsEmpty(const tagPriceData& record) const;
    // Commits the grid's edit; false (with the message shown) while an error is pending.
    bool CommitForAction();
    void Finish();
    void ApplyDistribution(short date, float amount);
    // Saves the copy and recomputes the groups above it from the date.
    void RecomputeGroups(short date);

    std::string symbol_;
    int editable_;
    short today_;
    std::unique_ptr<TempTicker> scratch_;
    ClassType class_ = ctUndefined;
    int attributes_ = 0;
    char display_ = 'D';
    short first_ = 0;
    short last_ = 0;
    short interday_ = 0;
    int hasData_ = 0;
    int modified_ = 0;
    int todayEdited_ = 0;
    int cols_ = 6;
    CheckStruct* check_ = nullptr;
    TicTaskStruct* task_ = nullptr;
    CColRowEdit* grid_;
    QPushButton* split_;
    QPushButton* checkData_;
};
