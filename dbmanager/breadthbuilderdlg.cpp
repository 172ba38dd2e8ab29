// The Market Breadth Builder. The radios carry their index as their id in
// their button groups.
#include "dbmanager/breadthbuilderdlg.h"

#include "dbmanager/breadthrequest.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Fills the caller's BreadthRequest from the controls. Opening reduces the proposed symbols to
// markets with computed breadth and picks the matching radio. OK reaches Validate, which has
// CheckEntry test the markets first and the dates after them; MarketKind classifies the symbols in
// both places. The request is written while the checks run, so its contents count once DoModal has
// returned 1 and not before.
constexpr int kEditLimit = 512;
constexpr short kEarliestFirst = -2630;  // 1 December 1969

// Missing also covers a ticker that opens but reports itself bad. Computed is the one kind the
// dialog accepts.
enum class Kind { Missing, NotMarket, Downloaded, Computed };

Kind MarketKind(const char* symbol) {
    QuietErrors quiet;
    std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_READ, ctUndefined));
    if (!t || t->isBad()) return Kind::Missing;
    // This test has to stand before the cast below, which is valid only for an object of class
    // ctMarket.
    if (t->isA() != ctMarket) return Kind::NotMarket;
    return static_cast<Market&>(*t).DownLoad() ? Kind::Downloaded : Kind::Computed;
}

// The format must hold exactly one %s and no other conversion. A result longer than 159 characters
// is cut.
std::string Format(const char* format, const char* value) {
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CBreadthBuilderDlg::CBreadthBuilderDlg(BreadthRequest* request, QWidget* parent) : CDialog(parent), request_(request) {
    setObjectName("CBreadthBuilderDlg");
    setWindowTitle("Market Breadth Builder");
    auto* tickers = new QGroupBox("&Ticker(s)", this);
    which_ = new QButtonGroup(this);
    markets_ = new QLineEdit(tickers);
    markets_->setObjectName(ll::ControlName(IDC_MARKETS));
    markets_->setMaxLength(kEditLimit);
    auto* tickerLayout = new QGridLayout(tickers);
    tickerLayout->addWidget(GroupRadio("&All Markets", IDC_ALL_MARKETS, which_, 0, tickers), 0, 0, 1, 2);
    tickerLayout->addWidget(GroupRadio("&Market(s):", IDC_SOME_MARKETS, which_, 1, tickers), 1, 0);
    tickerLayout->addWidget(markets_, 1, 1);

    auto* range = new QGroupBox("&Range", this);
    ranges_ = new QButtonGroup(this);
    first_ = new CTOVDateEdit(range);
    last_ = new CTOVDateEdit(range);
    first_->SubclassEdit(IDC_FIRST_DATE, this);
    last_->SubclassEdit(IDC_LAST_DATE, this);
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(GroupRadio("Recompute All &Dates", IDC_ALL_DATES, ranges_, 0, range), 0, 0, 1, 4);
    rangeLayout->addWidget(GroupRadio("Compute &From Last Date of Data", IDC_FROM_LAST_DATE, ranges_, 1, range), 1, 0,
                           1, 4);
    rangeLayout->addWidget(GroupRadio("Compute &Range of Dates", IDC_DATE_RANGE, ranges_, 2, range), 2, 0, 1, 4);
    rangeLayout->addWidget(new QLabel("First Date", range), 3, 0);
    rangeLayout->addWidget(first_, 3, 1);
    rangeLayout->addWidget(new QLabel("Last Date", range), 3, 2);
    rangeLayout->addWidget(last_, 3, 3);
    // idToggled comes for the radio going off as well as for the one coming on. Without the test,
    // a move from radio 2 to radio 1 could let the signal for 2 enable the date edits again.
    connect(ranges_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) SetRange(id);
    });

    auto* layout = new QGridLayout(this);
    layout->addWidget(tickers, 0, 0);
    layout->addWidget(range, 1, 0);
    layout->addLayout(DialogButtons(this), 0, 1, 2, 1);
    resize(DialogUnits(254, 165));
}

bool CBreadthBuilderDlg::OnInitDialog() {
    std::string kept;
    // Symbols are joined with ';' between them and none at the end, the form BreadthRequest asks
    // for. Those that are missing, not markets or downloadable drop out without a message.
    for (const std::string& symbol : ll::ListItems(request_->markets))
        if (MarketKind(symbol.c_str()) == Kind::Computed) kept += (kept.empty() ? "" : ";") + symbol;
    request_->markets = kept;
    markets_->setText(QString::fromLatin1(kept));
    const short today = GetDosDate();
    first_->SetBDate(today);
    last_->SetBDate(today);
    // With no proposed symbol left the dialog opens on All Markets, otherwise on the typed list.
    which_->button(kept.empty() ? 0 : 1)->setChecked(true);
    ranges_->button(1)->setChecked(true);
    // Called directly so that the date edits are disabled even if radio 1 was already on and sent
    // no toggle.
    SetRange(1);
    return true;
}

void CBreadthBuilderDlg::SetRange(int range) {
    first_->setEnabled(range == 2);
    last_->setEnabled(range == 2);
}

int CBreadthBuilderDlg::CheckEntry() {
    // Cleared before the checks: a refused market entry leaves the list empty, while a refused
    // date leaves the markets already accepted in place.
    request_->markets.clear();
    if (which_->checkedId() == 0) {
        MasterList master;
        if (master.status) {
            RefuseEntry(nullptr, "Unable to open Master Ticker List");
            // -1 rather than 0, since no other entry in the dialog would open the list; Validate
            // then ends the dialog.
            return -1;
        }
        bool any = false;
        const int index = master.OpenIndex("ticker");
        // Walks the ticker index until DbNext gives 0 or the first market with computed breadth
        // turns up. One is enough, because the request carries just the allMarkets flag and no
        // symbols.
        for (int at = master.DbFirst(index); at && !any; at = master.DbNext(index)) {
            SymDesc record{};
            master.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
            // The raw record is used as a C string next, so its last byte is forced to zero in
            // case the symbol fills the field.
            record.ticker[sizeof record.ticker - 1] = '\0';
            // The class in the record is compared first, which spares opening each ticker that is
            // not a market.
            any = record.classType == ctMarket && MarketKind(record.ticker) == Kind::Computed;
        }
        if (!any) {
            RefuseEntry(nullptr, "You have no Markets which have computed breadth.\nNo Need to use this function!");
            return -1;
        }
        request_->allMarkets = 1;
    } else {
        request_->allMarkets = 0;
        std::string typed = markets_->text().left(kEditLimit - 1).toStdString();
        typed.resize(typed.size() + 2, '\0');
        _tovtokcheck(typed.data(), 8);
        const std::vector<std::string> symbols = ll::ListItems(typed.c_str());
        if (symbols.empty()) {
            RefuseEntry(markets_, "No Valid Market Symbol entered.");
            return 0;
        }
        std::string markets;
        for (const std::string& symbol : symbols) {
            const Kind kind = MarketKind(symbol.c_str());
            // The first symbol at fault refuses the whole entry and is named in the message;
            // nullptr means the symbol is accepted.
            const char* refusal = kind == Kind::Missing     ? "Market Symbol %s does not exist."
                                  : kind == Kind::NotMarket ? "%s is not a Market."
                                  : kind == Kind::Downloaded
                                      ? "Market %s is downloadable symbol.  No need to compute breadth!"
                                      : nullptr;
            if (refusal) {
                RefuseEntry(markets_, Format(refusal, symbol.c_str()).c_str());
                return 0;
            }
            markets += (markets.empty() ? "" : ";") + symbol;
        }
        request_->markets = markets;
    }
    const int range = ranges_->checkedId();
    if (range != 2) {
        // Radio ids and modes are numbered differently: radio 0 gives mode 0, radio 1 gives mode 2
        // and radio 2 gives mode 1. The first two leave the request's dates untouched.
        request_->mode = range == 0 ? 0 : 2;
        return 1;
    }
    request_->mode = 1;
    const short first = first_->GetBDate(), last = last_->GetBDate();
    if (last < first) {
        // The first date is pulled back to the last before the refusal shows. With first 5200 and
        // last 5100 both edits then hold 5100, which passes this test on the next OK.
        first_->SetBDate(last);
        RefuseEntry(first_, "First Date is greater than the Last Date.");
        return 0;
    }
    if (last > GetDosDate()) {
        RefuseEntry(first_, "Last Date is greater than the your DOS date.");
        return 0;
    }
    if (first < kEarliestFirst) {
        first_->SetBDate(kEarliestFirst);
        RefuseEntry(first_, Format("First Date cannot be earlier than %s", bdate2str(kEarliestFirst)).c_str());
        return 0;
    }
    request_->firstDate = first;
    request_->lastDate = last;
    return 1;
}

// Turns the three results into the dialog's two: 1 lets OK close it, 0 keeps it open for a
// correction, and -1 ends it with 2, the Cancel result, so a caller that tests for 1 starts no
// computation.
bool CBreadthBuilderDlg::Validate() {
    const int taken = CheckEntry();
    if (taken < 0) EndDialog(2);
    return taken > 0;
}
