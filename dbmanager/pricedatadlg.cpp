// The price data editor: cells formed from the scratch copy's cache as they
// are drawn, commits written straight back into it, and the finish on OK.
#include "dbmanager/pricedatadlg.h"

#include "dbmanager/checkdatadlg.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/splitdlgs.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/numtext.h"
#include "market/tempticker.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/message.h"
#include "series/beltro/adjust.h"
#include "tasks/datachk.h"
#include "tasks/taskstruct.h"
#include "ui/dialogkit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int kTextLimit = 64;
constexpr float kZero = 0.00005f;

const char* const kFundHeaders[] = {"Date", "Adjusted Price", "Unadjusted Price", "Dividend Distribution"};
const char* const kHeaders[] = {"Date", "Open", "High", "Low", "Close", "Volume (X100)", "Open Int."};

// A count typed as a double, held inside the 32-bit field (truncated).
int32_t ClampCount(double value) {
    if (!(value == value)) return 0;
    value = std::trunc(value);
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A fund's distribution per share as its stored volume: thousandths, rounded.
int32_t DistributionVolume(double value) { return ClampCount(std::round(value * 1000.0)); }

void Format(char* text, float value, char type) {
    char buffer[kTextLimit + 1];
    dbl2str(value, type, buffer, kTextLimit);
    std::snprintf(text, kTextLimit + 1, "%s", buffer);
}

}  // namespace

CPriceDataDlg::CPriceDataDlg(const char* symbol, int editable, QWidget* parent)
    : CDialog(parent), symbol_(symbol), editable_(editable), today_(GetDosDate()) {
    setObjectName("CPriceDataDlg");
    std::unique_ptr<TempTicker> copy(new TempTicker(symbol, 0));
    if (copy && !copy->isBad()) {
        scratch_ = std::move(copy);
        class_ = scratch_->isA();
        attributes_ = scratch_->GetAttributes();
        display_ = static_cast<char>(scratch_->GetDisplayType());
        first_ = scratch_->GetFirstData();
        last_ = scratch_->GetLastData();
        interday_ = scratch_->GetInterdayDate();
        hasData_ = last_ >= first_;
    }
    cols_ = class_ == ctMutualFund ? 4 : (attributes_ & ATTR_OPENINT) ? 7 : 6;

    grid_ = new CColRowEdit(this, kDorvanTitle, this);
    grid_->setObjectName(ll::ControlName(IDC_GRID));
    grid_->EditBox()->installEventFilter(this);
    auto* ok = IdButton("OK", IDC_OK, this);
    auto* cancel = IdButton("Cancel", 2, this);
    auto* help = IdButton("Help", 57670, this);
    help->setEnabled(false);
    auto* box = new QGroupBox("Data", this);
    box->setObjectName(ll::ControlName(IDC_ACTIONS));
    checkData_ = IdButton("&Check Data...", IDC_CHECK_DATA, box);
    split_ = IdButton(class_ == ctMutualFund ? "&Distribution..." : "&Split...", IDC_SPLIT, box);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(checkData_);
    boxLayout->addWidget(split_);
    auto* buttons = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel), static_cast<QWidget*>(help)})
        buttons->addWidget(w);
    buttons->addWidget(box);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(split_, &QPushButton::clicked, this, &CPriceDataDlg::OnSplit);
    connect(checkData_, &QPushButton::clicked, this, &CPriceDataDlg::OnCheckData);
    resize(DialogUnits(class_ == ctMutualFund ? 360 : 420, 220));
}

CPriceDataDlg::~CPriceDataDlg() = default;

void CPriceDataDlg::SetCheckData(CheckStruct* check, TicTaskStruct* task) {
    check_ = check;
    task_ = task;
}

bool CPriceDataDlg::OnInitDialog() {
    if (!scratch_) return false;
    const char* description = scratch_->GetDescription();
    char title[128];
    std::snprintf(title, sizeof title, "%s Data", description[0] ? description : symbol_.c_str());
    if (!editable_) ll::CopyText(title, std::string(title) + " (read only)");
    setWindowTitle(QString::fromLatin1(title));
    if (IsAGroupClass(class_)) {
        findChild<QGroupBox*>(ll::ControlName(IDC_ACTIONS))->hide();
    } else if (!editable_) {
        split_->setEnabled(false);
        checkData_->setEnabled(false);
    }
    SetGridLayout();
    return true;
}

void CPriceDataDlg::SetGridLayout() {
    if (today_ >= first_) grid_->SetLayout(class_ == ctMutualFund ? 22 : 15, cols_, Rows());
}

tagPriceData& CPriceDataDlg::Record(short day) { return scratch_->GetPriceArray().MarkDate(day); }

void CPriceDataDlg::CellText(ColRowCell& cell) {
    const short day = DayOfRow(cell.row);
    if (!scratch_ || day < first_ || cell.col >= cols_) return;
    const bool fund = class_ == ctMutualFund;
    const bool volumeFixed = class_ == ctMFundGroup && !fund && cell.col == 5;
    cell.readOnly = !editable_ || cell.col == 0 || volumeFixed;
    if (cell.col == 0) {
        std::snprintf(cell.text, sizeof cell.text, "%s%s", jdate2str(cfbday(day)), isBdayHoliday(day) ? " (H)" : "");
        return;
    }
    const tagPriceData& r = Record(day);
    if (fund) {
        if (cell.col == 1)
            Format(cell.text, r.close, display_);
        else if (cell.col == 2)
            Format(cell.text, r.high, display_);
        else
            Format(cell.text, static_cast<float>(r.volume * 0.001), '4');
        return;
    }
    switch (cell.col) {
    case 1:
        Format(cell.text, r.open, display_);
        break;
    case 2:
        Format(cell.text, r.high, display_);
        break;
    case 3:
        Format(cell.text, r.low, display_);
        break;
    case 4:
        Format(cell.text, r.close, display_);
        break;
    case 5:
        if (class_ == ctMFundGroup)
            std::snprintf(cell.text, sizeof cell.text, "0");
        else
            std::snprintf(cell.text, sizeof cell.text, "%d", r.volume);
        break;
    default:
        Format(cell.text, static_cast<float>(r.openInterest), 'I');
        break;
    }
}

void CPriceDataDlg::HeaderText(int col, char* text) {
    const char* name = "";
    if (class_ == ctMutualFund) {
        if (col >= 0 && col < 4) name = kFundHeaders[col];
    } else if (col >= 0 && col < cols_) {
        name = kHeaders[col];
    }
    std::snprintf(text, kTextLimit + 1, "%s", name);
}

int CPriceDataDlg::Commit() {
    const uint32_t cur = grid_->CurrentCell();
    const int col = static_cast<int>(cur & 0xFFFF), row = static_cast<int>(cur >> 16);
    if (!scratch_ || col < 1 || col > cols_ - 1) return 1;
    const std::string typed = grid_->Text().left(kTextLimit).toLatin1().toStdString();
    const double value = str2dbl(typed.c_str());
    const short day = DayOfRow(row);
    tagPriceData copy = Record(day);
    const bool fund = class_ == ctMutualFund;
    if (fund) {
        if (col == 1)
            copy.open = copy.low = copy.close = static_cast<float>(value);
        else if (col == 2)
            copy.high = static_cast<float>(value);
        else
            copy.volume = DistributionVolume(value);
    } else {
        switch (col) {
        case 1:
            copy.open = static_cast<float>(value);
            break;
        case 2:
            copy.high = static_cast<float>(value);
            break;
        case 3:
            copy.low = static_cast<float>(value);
            break;
        case 4:
            copy.close = static_cast<float>(value);
            break;
        case 5:
            copy.volume = ClampCount(value);
            break;
        default:
            copy.openInterest = ClampCount(value);
            break;
        }
    }
    if (day > last_) {
        // The days between the old last date and this one become empty days.
        const short from = hasData_ ? static_cast<short>(last_ + 1) : first_;
        for (short d = from; d <= day; ++d) {
            tagPriceData& r = Record(d);
            r.open = r.high = r.low = r.close = 0.0f;
            r.volume = r.openInterest = 0;
        }
        last_ = day;
        scratch_->SetLastData(day);
    }
    Record(day) = copy;
    scratch_->GetPriceArray().Flush();
    grid_->SetPendingError(-1);
    if (fund) {
        hasData_ = modified_ = 1;
        return 1;
    }
    const tagPriceData& r = Record(day);
    int kind = -1, errCol = 0;
    if ((attributes_ & ATTR_OPEN) && r.open > r.high) kind = 0, errCol = 1;
    if (attributes_ & ATTR_HIGHLOW) {
        if (r.high < r.low)
            kind = 1, errCol = 2;
        else if (r.low > r.close)
            kind = 2, errCol = 3;
        else if (r.high < r.close)
            kind = 3, errCol = 4;
    }
    if (kind >= 0) {
        grid_->SetPendingError(kind, errCol, row, bdate2str(day));
        return 1;
    }
    if (value > 0) hasData_ = 1;
    modified_ = 1;
    if (day == today_) todayEdited_ = 1;
    return 1;
}

bool CPriceDataDlg::IsEmpty(const tagPriceData& r) const {
    return (!(attributes_ & ATTR_OPEN) || r.open <= kZero) &&
           (!(attributes_ & ATTR_HIGHLOW) || (r.high <= kZero && r.low <= kZero)) && r.close <= kZero;
}

void CPriceDataDlg::OnEnter() {
    const uint32_t cur = grid_->CurrentCell();
    const int col = static_cast<int>(cur & 0xFFFF), row = static_cast<int>(cur >> 16);
    if (col < cols_ - 1) {
        grid_->Navigate(CColRowEdit::kRight);
        return;
    }
    int next = row + 1;
    while (next < Rows() && isBdayHoliday(DayOfRow(next))) ++next;
    grid_->Navigate(CColRowEdit::kGoTo, 1, next);
}

bool CPriceDataDlg::CommitForAction() {
    grid_->Navigate(CColRowEdit::kStay);
    if (grid_->PendingError() >= 0) {
        grid_->ShowPendingError();
        return false;
    }
    return true;
}

bool CPriceDataDlg::Validate() {
    if (!CommitForAction()) return false;
    if (editable_) Finish();
    return true;
}

void CPriceDataDlg::Finish() {
    bool saved = false;
    if (modified_) {
        if (hasData_) {
            scratch_->SetLastData(last_);
            if (todayEdited_) {
                if (IsEmpty(Record(today_))) {
                    if (interday_ == today_) {
                        short d = static_cast<short>(today_ - 1);
                        while (d >= first_ && (isBdayHoliday(d) || IsEmpty(Record(d)))) --d;
                        scratch_->SetInterdayDate(d >= first_ ? d : static_cast<short>(first_ - 1));
                    }
                } else if (interday_ < today_) {
                    char question[160];
                    std::snprintf(question, sizeof question, "Is the information for\n         %s\n  END OF DAY data?",
                                  bdate2str(today_));
                    if (DorvanMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
                        scratch_->SetInterdayDate(today_);
                }
            }
        } else {
            scratch_->SetLastData(static_cast<short>(first_ - 1));
            scratch_->SetInterdayDate(static_cast<short>(first_ - 1));
        }
        saved = scratch_->Save() != 0;
    }
    scratch_.reset();
    // Other programs hear of a change only once it reached the real file.
    if (saved) PostTOVMessage(TickerChanged, symbol_.c_str());
}

void CPriceDataDlg::RecomputeGroups(short date) {
    scratch_->Save();
    CompSplit groups(nullptr, scratch_.get(), date, 1.0f);
    groups.RedoGroups();
}

void CPriceDataDlg::ApplyDistribution(short date, float amount) {
    short d = static_cast<short>(std::min<int>(date - 1, last_));
    while (d >= first_ && isBdayHoliday(d)) --d;
    for (; d >= first_; --d) {
        if (isBdayHoliday(d)) continue;
        tagPriceData& r = Record(d);
        float* prices[] = {&r.open, &r.high, &r.low, &r.close};
        for (float* p : prices) *p = std::max(0.0f, *p - amount);
        if (r.open == 0.0f && r.high == 0.0f && r.low == 0.0f && r.close == 0.0f) r.volume = r.openInterest = 0;
    }
    scratch_->GetPriceArray().Flush();
    modified_ = 1;
}

void CPriceDataDlg::OnSplit() {
    if (!CommitForAction() || !hasData_) return;
    if (class_ == ctMutualFund) {
        CFundDistributionDlg dialog(this);
        if (dialog.DoModal() == 1) {
            CompDistribution distribution(nullptr, scratch_.get(), kNoDate, 0.0f);
            if (distribution.DoIt(0)) {
                modified_ = 1;
                if (dialog.m_bRecompute) {
                    scratch_->Save();
                    distribution.RedoGroups();
                }
            }
        }
        SetGridLayout();
        return;
    }
    const uint32_t cur = grid_->CurrentCell();
    CSplitTickerDlg dialog(this);
    dialog.m_strSymbol = symbol_;
    dialog.m_nDate = DayOfRow(static_cast<int>(cur >> 16));
    if (dialog.DoModal() == 1) {
        if (dialog.m_nType == 0) {
            CompSplit split(nullptr, scratch_.get(), dialog.m_nDate, dialog.m_fFactor);
            if (split.DoIt()) {
                modified_ = 1;
                if (dialog.m_bRecompute) {
                    scratch_->Save();
                    split.RedoGroups();
                }
            }
        } else {
            ApplyDistribution(dialog.m_nDate, dialog.m_fAmount);
            if (dialog.m_bRecompute) RecomputeGroups(dialog.m_nDate);
        }
    }
    SetGridLayout();
}

void CPriceDataDlg::OnCheckData() {
    if (!CommitForAction() || !hasData_ || !check_ || !task_) return;
    const std::string lists = task_->lists;
    { DataChk reset(task_, 1, 0); }
    task_->lists = lists;
    task_->symbols = symbol_;
    CCheckDataDlg dialog(check_, task_, 1, this);
    if (dialog.DoModal() == 1) {
        scratch_->SetLastData(last_);
        scratch_->Save();
        EndDialog(1201);
        return;
    }
    SetGridLayout();
}

void CPriceDataDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnEnter();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CPriceDataDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->EditBox() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
