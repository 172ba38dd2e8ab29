// The Check Ticker Data dialog: controls by id, opening and the checks of OK.
#include "dbmanager/checkdatadlg.h"

#include "dbmanager/typedsymbols.h"
#include "market/calendar.h"
#include "market/ticker.h"
#include "tasks/datachk.h"
#include "tasks/everylist.h"
#include "tasks/taskstruct.h"
#include "tasks/utilities.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"
#include "ui/numedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>

namespace {

// Collects the settings of a ticker data check into the caller's CheckStruct and TicTaskStruct.
// The tables below drive the building, the opening state and the reading of the check boxes, while
// focus events switch on the radio that belongs to the entered control. Validate reads the source
// first, then the dates, the tests and the ticker types, and stops at the first refusal. Both
// structures are filled along the way, so they are complete only when it returns true.
constexpr int kSymbolsLength = 900;
// Bounds the list name taken from the combo in Validate; the length of the symbols edit is set by
// kSymbolsLength.
constexpr int kSymbolMax = 8;

using D = CCheckDataDlg;

// The id doubles as the box's object name, by which Box finds it; on is the state the dialog opens
// with.
struct Option {
    int id;
    const char* text;
    bool on;
};
// The tests and repairs, in the order they stand in the dialog.
const Option kOptions[] = {
    {D::IDC_CHECK_OHLC, "Check Open, High, Low, Close", true},
    {D::IDC_FIX_OPEN, "Fix Open Errors", false},
    {D::IDC_CHECK_NO_PRICES, "Check For Days With No Prices", true},
    {D::IDC_FIX_ZERO_PRICES, "Fix Days with Zero Prices", false},
    {D::IDC_CHECK_VARIANCE, "Check For Price Variances ", true},
    {D::IDC_CHECK_ZERO_VOLUME, "Check For Zero Volume", true},
    {D::IDC_CHECK_START_DATES, "Check Start Dates ", true},
    {D::IDC_FIX_START_DATE, "Fix Start Date ", false},
    {D::IDC_FIX_NEGATIVE, "Fix Negative Prices or Volume", false},
    {D::IDC_FIX_END_DATE, "Fix End Date", false},
};
// As Option, with the class bits a ticked box adds to the task's classFilter. One box may stand
// for several bits, as Groups/Sectors does for four.
struct TypeBox {
    int id;
    const char* text;
    bool on;
    uint32_t bits;
};
const TypeBox kTypes[] = {
    {D::IDC_STOCKS, "Stocks", true, TASK_STOCK},
    {D::IDC_INDEXES, "Indexes", true, TASK_INDEX},
    {D::IDC_WARRANTS, "Warrants", true, TASK_WARRANT},
    {D::IDC_MUTUAL_FUNDS, "Mutual Funds", true, TASK_MUTUALFUND},
    {D::IDC_FUTURES, "Futures", true, TASK_FUTURES},
    {D::IDC_GROUPS, "Groups/Sectors", false, TASK_GROUP | TASK_SECTOR | TASK_MFUNDGROUP | TASK_PORTFGROUP},
};
struct Operator {
    const char* text;
    char letter;
};
// The combo is filled in this order and Validate uses its row as the index here, so a new operator
// needs no other change as long as row 1, the opening choice, stays ">".
const Operator kOperators[] = {{">=", 'G'}, {">", 'R'}, {"<=", 'L'}, {"<", 'E'}, {"=", 'Q'}};

}  // namespace

CCheckDataDlg::CCheckDataDlg(CheckStruct* check, TicTaskStruct* task, int singleTicker, QWidget* parent)
    : CDialog(parent), check_(check), task_(task), single_(singleTicker) {
    setObjectName("CCheckDataDlg");
    setWindowTitle("Check Ticker Data");
    auto* source = new QGroupBox("&Source", this);
    auto* sourceLayout = new QGridLayout(source);
    sources_ = new QButtonGroup(this);
    sourceLayout->addWidget(GroupRadio("All Tickers", IDC_ALL_TICKERS, sources_, 0, source), 0, 0);
    sourceLayout->addWidget(GroupRadio("All Tickers in List:", IDC_LIST_TICKERS, sources_, 1, source), 1, 0);
    sourceLayout->addWidget(GroupRadio("Tickers:", IDC_TICKERS, sources_, 2, source), 2, 0);
    lists_ = new QComboBox(source);
    lists_->setObjectName(ll::ControlName(IDC_LIST));
    symbols_ = new QLineEdit(source);
    symbols_->setObjectName(ll::ControlName(IDC_SYMBOLS));
    symbols_->setMaxLength(kSymbolsLength);
    sourceLayout->addWidget(lists_, 1, 1);
    sourceLayout->addWidget(symbols_, 2, 1);

    auto* only = new QGroupBox("&Check Only", this);
    auto* onlyLayout = new QGridLayout(only);
    // Two boxes to a row: index 5 lands in row 2, column 1.
    for (std::size_t i = 0; i < std::size(kTypes); ++i) {
        auto* box = new QCheckBox(kTypes[i].text, only);
        box->setObjectName(QString::number(kTypes[i].id));
        onlyLayout->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }

    ranges_ = new QButtonGroup(this);
    first_ = new CTOVDateEdit(this);
    last_ = new CTOVDateEdit(this);
    first_->SubclassEdit(IDC_FIRST_DATE, this);
    last_->SubclassEdit(IDC_LAST_DATE, this);
    percent_ = new CTOVNumEdit(this);
    percent_->SubclassEdit(IDC_PERCENT, this);
    percent_->SetRange(1, 500);
    price_ = new CTOVNumEdit(this);
    price_->SubclassEdit(IDC_PRICE, this);
    price_->m_cStoreType = '4';
    price_->SetRange(0.0f, 1000000.0f);
    op_ = new QComboBox(this);
    op_->setObjectName(ll::ControlName(IDC_OPERATOR));
    op_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const Operator& o : kOperators) op_->addItem(o.text);

    auto* layout = new QGridLayout(this);
    layout->addWidget(source, 0, 0, 1, 4);
    layout->addWidget(only, 1, 0, 1, 4);
    layout->addWidget(GroupRadio("All Dates", IDC_ALL_DATES, ranges_, 0, this), 2, 0);
    layout->addWidget(GroupRadio("Date Range", IDC_DATE_RANGE, ranges_, 1, this), 2, 1);
    layout->addWidget(new QLabel("From", this), 3, 0);
    layout->addWidget(first_, 3, 1);
    layout->addWidget(new QLabel("To", this), 3, 2);
    layout->addWidget(last_, 3, 3);
    int row = 4;
    for (std::size_t i = 0; i < std::size(kOptions); ++i) {
        auto* box = new QCheckBox(kOptions[i].text, this);
        box->setObjectName(QString::number(kOptions[i].id));
        // Each box spans two grid columns, so the second of a pair starts at column 2.
        layout->addWidget(box, row + static_cast<int>(i / 2), static_cast<int>(i % 2) * 2, 1, 2);
    }
    // Rounds up so that an odd last box keeps its row. Ten options take 5 rows, which moves row
    // from 4 to 9.
    row += static_cast<int>((std::size(kOptions) + 1) / 2);
    layout->addWidget(new QLabel("Greater Than or Equal To:", this), row, 0);
    layout->addWidget(percent_, row, 1);
    layout->addWidget(new QLabel("%  For Prices", this), row, 2);
    layout->addWidget(op_, row + 1, 2);
    layout->addWidget(price_, row + 1, 3);
    // The button column spans every row used so far: with row at 9 that is 11 rows, 0 to 10, the
    // price being in row 10.
    layout->addLayout(DialogButtons(this), 0, 4, row + 2, 1);
    // Only these controls are watched by eventFilter; the operator and the price switch nothing on
    // when entered.
    for (QWidget* w : std::initializer_list<QWidget*>{symbols_, lists_, first_, last_, percent_})
        w->installEventFilter(this);
    connect(Box(IDC_CHECK_VARIANCE), &QCheckBox::toggled, this, [this] { EnableVariance(); });
    resize(DialogUnits(316, 238));
}

// Gives null for an id that names no check box, and the callers use the result unchecked. An id
// passed here must therefore be in kOptions or kTypes.
QCheckBox* CCheckDataDlg::Box(int id) const { return findChild<QCheckBox*>(QString::number(id)); }

bool CCheckDataDlg::OnInitDialog() {
    op_->setCurrentIndex(1);
    *percent_ = 25;
    price_->SetNumber(0);
    symbols_->setText(QString::fromLatin1(task_->symbols).left(kSymbolsLength));
    // The combo has to be filled before the task's list is looked up in it.
    ForEachList([this](const ListFile& list) {
        lists_->addItem(QString::fromLatin1(list.stem));
        return true;
    });
    // The match ignores case. When nothing matches, the index is left as it is and no message is
    // shown.
    const int shown = lists_->findText(QString::fromLatin1(task_->lists), Qt::MatchFixedString);
    if (shown >= 0) lists_->setCurrentIndex(shown);
    // The single-ticker flag decides just the opening source, typed symbols instead of all
    // tickers; the user can still change it.
    sources_->button(single_ ? 2 : 0)->setChecked(true);
    sources_->checkedButton()->setFocus();  // no list or edit takes the focus and turns its radio on
    ranges_->button(0)->setChecked(true);
    const short today = GetDosDate();
    last_->SetBDate(today);
    // Both dates are set although All Dates is chosen, so that a switch to Date Range starts with
    // a usable span: three months back up to today.
    first_->SetBDate(DateNMonthsBack(today, 3));
    for (const Option& o : kOptions) Box(o.id)->setChecked(o.on);
    for (const TypeBox& t : kTypes) Box(t.id)->setChecked(t.on);
    // toggled is sent only on a change, so the direct call covers a box that already had the
    // wanted state.
    EnableVariance();
    return true;
}

void CCheckDataDlg::EnableVariance() {
    const bool on = Box(IDC_CHECK_VARIANCE)->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{percent_, op_, price_}) w->setEnabled(on);
}

// Entering a control chooses the option it belongs to, so the user need not click the radio as
// well. The event is then passed on to the base, as the control still needs its focus handling.
bool CCheckDataDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == symbols_) sources_->button(2)->setChecked(true);
        if (watched == lists_) sources_->button(1)->setChecked(true);
        if (watched == first_ || watched == last_) ranges_->button(1)->setChecked(true);
        if (watched == percent_) Box(IDC_CHECK_VARIANCE)->setChecked(true);
    }
    return CDialog::eventFilter(watched, event);
}

bool CCheckDataDlg::Validate() {
    CheckStruct& c = *check_;
    // These two repairs are read before the other boxes because they decide below whether typed
    // tickers are opened for writing.
    c.fixOpens = Box(IDC_FIX_OPEN)->isChecked();
    c.fixFirstDate = Box(IDC_FIX_START_DATE)->isChecked();
    const int source = sources_->checkedId();
    // Radios and task modes run in opposite order: All Tickers is radio 0 and mode 2, a list is 1
    // in both, and typed symbols are radio 2 and mode 0.
    task_->mode = source == 0 ? 2 : source == 1 ? 1 : 0;
    if (task_->mode == 0) {
        task_->symbols = CleanSymbols(symbols_->text());
        if (task_->symbols.empty()) {
            RefuseEntry(symbols_, "Error - No Ticker Symbols Entered!");
            return false;
        }
        const bool repair = c.fixOpens || c.fixFirstDate;
        // Each typed symbol is tried now, so a missing or read-only ticker is refused in the
        // dialog and not met during the run. Without a repair, read access is enough and the
        // read-only test is skipped.
        const std::string refusal = FirstRefusal(
            task_->symbols, repair ? TICKER_READWRITE : TICKER_READ, [&](const std::string& symbol, Ticker* ticker) {
                char text[200] = "";
                if (!ticker) {
                    std::snprintf(text, sizeof text, "Error - %s Not Found!", symbol.c_str());
                } else if (repair && ticker->IsReadOnly()) {
                    // With both repairs ticked the message speaks of the opens.
                    std::snprintf(text, sizeof text,
                                  c.fixOpens ? "Cannot fix opens for %s.\nSymbol is read only!"
                                             : "Cannot fix start dates for %s.\nSymbol is read only!",
                                  symbol.c_str());
                }
                // An empty text accepts the symbol.
                return std::string(text);
            });
        if (!refusal.empty()) {
            // The cleaned text replaces what was typed, so the edit shows the symbols as they were
            // tested.
            symbols_->setText(QString::fromLatin1(task_->symbols));
            RefuseEntry(symbols_, refusal.c_str());
            return false;
        }
    }
    if (task_->mode == 1) {
        task_->lists = lists_->currentText().left(kSymbolMax).toLatin1().toStdString();
        if (task_->lists.empty()) {
            RefuseEntry(lists_, "Error - No List Selected!");
            return false;
        }
    }
    c.useRange = ranges_->checkedId() == 1;
    if (c.useRange) {
        c.rangeStart = first_->GetBDate();
        c.rangeEnd = last_->GetBDate();
        const short today = GetDosDate();
        if (c.rangeEnd > today) {
            // The edit is corrected to today and the entry still refused, so the user sees the new
            // date before it is used. Today itself is accepted.
            last_->SetBDate(today);
            RefuseEntry(last_, "Error - Last Date is Greater Than Market Date");
            return false;
        }
        // Equal dates pass and give a range of one day.
        if (c.rangeEnd < c.rangeStart) {
            RefuseEntry(first_, "Error - First Date is Greater Than Last Date");
            return false;
        }
    }
    c.checkRanges = Box(IDC_CHECK_OHLC)->isChecked();
    c.fixZeroFields = Box(IDC_FIX_ZERO_PRICES)->isChecked();
    c.reportMissing = Box(IDC_CHECK_NO_PRICES)->isChecked();
    c.checkVariance = Box(IDC_CHECK_VARIANCE)->isChecked();
    // Fix Negative Prices or Volume and Fix End Date are stored in fields named as checks, so look
    // for checkNegative and checkEndDate when following these two repairs.
    c.checkNegative = Box(IDC_FIX_NEGATIVE)->isChecked();
    c.checkEndDate = Box(IDC_FIX_END_DATE)->isChecked();
    if (c.checkVariance) {
        c.variancePercent = static_cast<int>(*percent_);
        if (c.variancePercent <= 0) {
            RefuseEntry(percent_, "Error - No Value Entered for Variance!");
            return false;
        }
        c.varianceLimit = static_cast<float>(*price_);
        // currentIndex is -1 when nothing is selected; max turns that into row 0, ">=".
        c.varianceOp = kOperators[std::max(0, op_->currentIndex())].letter;
        // A limit of 0 is accepted with ">" alone. The opening values, ">" and 0, therefore pass,
        // while ">=" and 0 is refused.
        if (c.varianceLimit == 0 && c.varianceOp != 'R') {
            RefuseEntry(price_, "Error - You must have a variance price greater than zero!");
            return false;
        }
    }
    c.checkVolume = Box(IDC_CHECK_ZERO_VOLUME)->isChecked();
    c.checkFirstDate = Box(IDC_CHECK_START_DATES)->isChecked();
    // All ten tests and repairs must have been read by this point. The percentage and price are
    // settings of the variance test and do not count as a task of their own.
    if (!(c.checkRanges || c.fixOpens || c.reportMissing || c.fixZeroFields || c.checkVariance || c.checkVolume ||
          c.checkFirstDate || c.fixFirstDate || c.checkNegative || c.checkEndDate)) {
        RefuseEntry(Box(IDC_CHECK_OHLC), "Error - You Must Choose a Task!");
        return false;
    }
    // Stays 0 for typed symbols, where the type boxes are ignored. For all tickers or a list,
    // ticking Stocks and Futures gives TASK_STOCK | TASK_FUTURES, and no tick at all is refused.
    task_->classFilter = 0;
    if (task_->mode != 0) {
        for (const TypeBox& t : kTypes)
            if (Box(t.id)->isChecked()) task_->classFilter |= t.bits;
        if (!task_->classFilter) {
            RefuseEntry(Box(IDC_STOCKS), "Error - You must choose a Ticker Type!");
            return false;
        }
    }
    return true;
}
