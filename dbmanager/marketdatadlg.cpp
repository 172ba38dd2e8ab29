// The Market Data Maintenance dialog.
#include "dbmanager/marketdatadlg.h"

#include "dbmanager/breadthbuilderdlg.h"
#include "dbmanager/breadthrequest.h"
#include "dbmanager/msgbox.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "market/tempticker.h"
#include "market/ticker.h"
#include "platform/suiteio/message.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"
#include "ui/numedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Puts a day's index prices and market breadth into edit fields and writes them back, with day_
// naming the day on screen. MoveTo picks that day and ShowDay loads it. The Previous, Next,
// Compute and OK handlers call StoreDay first, and a refusal there keeps the user on the day.
// market_ and copy_ stay open between these steps, except while Compute hands the files to the
// builder. Closing runs through done, or the destructor, into Finish, which finished_ holds to a
// single run.
constexpr long kMaxCount = 32767;
// Both limits keep a clamped entry inside its record field: counts are stored as int16_t, which
// ends at 32767, and volumes as uint32_t, which has room for nine digits.
constexpr long kMaxVolume = 999999999;

// The display letter of a price edit: D and 4 show as D, F as 32nds, I whole.
char PriceLetter(int displayType) { return displayType == 'F' ? 'F' : displayType == 'I' ? 'I' : 'D'; }

// Steps back over the days isBdayHoliday reports, so the result is a day that can be edited: if
// day 200 is a holiday and 199 is not, the result is 199. MoveTo uses it as the upper limit.
short Today() {
    short day = GetDosDate();
    while (isBdayHoliday(day)) --day;
    return day;
}

// Writes empty records over days [from, to] of a cache's file, whatever the
// cache holds for them (a day past the last date reads as empty, so a write
// through the cache would leave the file's old bytes).
template <class Array, class Record>
void ClearDays(Array& records, int from, int to) {
    // An empty range is normal: storing the day right after the last date, say 101 after 100, asks
    // for days 101 to 100.
    if (to < from) return;
    // Pending cache writes go out first, so that they cannot land on top of the blank records
    // later.
    records.Flush();
    std::vector<Record> empty(static_cast<size_t>(to - from + 1), Record{});
    records.WriteBlock(empty.data(), static_cast<short>(from), static_cast<short>(empty.size()));
}

}  // namespace

// Builds the controls even when opening fails, then stops before anything that reads market_ or
// copy_. OpenFiles has to run first because the price edits take their display letter from the
// copy.
CMarketDataDlg::CMarketDataDlg(int writable, const char* symbol, BreadthRequest* request, QWidget* parent)
    : CDialog(parent), symbol_(symbol ? symbol : ""), request_(request), writable_(writable) {
    setObjectName("CMarketDataDlg");
    opened_ = OpenFiles();

    date_ = new CTOVDateEdit(this);
    date_->SubclassEdit(IDC_DATE, this);
    priceBox_ = new QGroupBox(this);
    priceBox_->setObjectName(ll::ControlName(IDC_PRICE_BOX));
    auto* priceLayout = new QGridLayout(priceBox_);
    const char* priceNames[] = {"Open", "High", "Low", "Close"};
    const char letter = opened_ ? PriceLetter(copy_->GetDisplayType()) : 'D';
    for (int i = 0; i < 4; ++i) {
        prices_[i] = new CTOVNumEdit(priceBox_);
        // The control IDs run on from IDC_OPEN in the order of priceNames, 1126 to 1129. StoreDay
        // and ShowDay rely on the same order in the array.
        prices_[i]->SubclassEdit(IDC_OPEN + i, this);
        prices_[i]->m_cStoreType = letter;
        prices_[i]->SetRange(0.0f, 99999.99f);
        priceLayout->addWidget(new QLabel(priceNames[i], priceBox_), 0, i);
        priceLayout->addWidget(prices_[i], 1, i);
    }
    breadthBox_ = new QGroupBox(this);
    breadthBox_->setObjectName(ll::ControlName(IDC_BREADTH_BOX));
    auto* breadthLayout = new QGridLayout(breadthBox_);
    const char* rows[] = {"Advancing Issues:", "Declining Issues:",        "Unchanged Issues:",
                          "Total Issues:",     "Issues Making New Highs:", "Issues Making New Lows:"};
    breadthLayout->addWidget(new QLabel("Number", breadthBox_), 0, 1);
    breadthLayout->addWidget(new QLabel("Volume", breadthBox_), 0, 2);
    for (int i = 0; i < 6; ++i) {
        breadthLayout->addWidget(new QLabel(rows[i], breadthBox_), i + 1, 0);
        counts_[i] = new CTOVNumEdit(breadthBox_);
        counts_[i]->SubclassEdit(IDC_ADVANCES + i, this);
        counts_[i]->SetRange(0, 32767);
        breadthLayout->addWidget(counts_[i], i + 1, 1);
        // Only the first four rows have a volume; new highs and new lows are counts alone, so
        // volumes_ has four entries against six in counts_.
        if (i < 4) {
            volumes_[i] = new CTOVNumEdit(breadthBox_);
            volumes_[i]->SubclassEdit(IDC_UP_VOLUME + i, this);
            volumes_[i]->SetRange(0L, 999999999L);
            breadthLayout->addWidget(volumes_[i], i + 1, 2);
        }
    }
    previous_ = new QPushButton("&Previous Day <<", this);
    previous_->setObjectName(ll::ControlName(IDC_PREVIOUS_DAY));
    next_ = new QPushButton("&Next Day >>", this);
    next_->setObjectName(ll::ControlName(IDC_NEXT_DAY));
    compute_ = new QPushButton("&Compute...", this);
    compute_->setObjectName(ll::ControlName(IDC_COMPUTE));
    connect(previous_, &QPushButton::clicked, this, [this] {
        if (!StoreDay()) return;
        int d = day_ - 1;
        while (isBdayHoliday(static_cast<short>(d))) --d;
        MoveTo(d);
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        if (!StoreDay()) return;
        // The walk cannot pass today: the button is enabled only while day_ is before Today(),
        // which is itself not a holiday.
        int d = day_ + 1;
        while (isBdayHoliday(static_cast<short>(d))) ++d;
        MoveTo(d);
    });
    connect(compute_, &QPushButton::clicked, this, [this] { Compute(); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Date:", this), 0, 0);
    layout->addWidget(date_, 0, 1);
    layout->addWidget(priceBox_, 1, 0, 1, 2);
    layout->addWidget(breadthBox_, 2, 0, 1, 2);
    auto* moves = new QHBoxLayout;
    moves->addWidget(previous_);
    moves->addWidget(next_);
    layout->addLayout(moves, 3, 0, 1, 2);
    QBoxLayout* buttons = DialogButtons(this);
    buttons->insertWidget(3, compute_);
    layout->addLayout(buttons, 0, 2, 4, 1);
    resize(DialogUnits(337, 203));
    if (!opened_) return;

    char text[96];
    std::snprintf(text, sizeof text, "%s prices", index_.c_str());
    priceBox_->setTitle(text);
    const char* source = download_ ? market_->GetMktFileName() : market_->GetGrpFileName();
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, download_ ? "%%s for %s" : "%%s for Symbol %s", source);
    std::snprintf(text, sizeof text, pattern, "Breadth");
    breadthBox_->setTitle(text);
    compute_->setVisible(!download_);
    char caption[160];
    std::snprintf(caption, sizeof caption, "Market Data Maintenance for %s %s", symbol_.c_str(),
                  description_.empty() ? symbol_.c_str() : description_.c_str());
    // strncat takes the number of characters to append without the terminator, hence the extra 1:
    // a caption of 50 characters in the 160-byte buffer leaves 109.
    if (!writable_) std::strncat(caption, " (read only)", sizeof caption - std::strlen(caption) - 1);
    setWindowTitle(caption);
    if (!writable_) {
        for (CTOVNumEdit* e : prices_) e->setEnabled(false);
        for (CTOVNumEdit* e : counts_) e->setEnabled(false);
        for (CTOVNumEdit* e : volumes_) e->setEnabled(false);
        compute_->setEnabled(false);
    }
    MoveTo(Today());
}

// Covers a dialog destroyed without passing through done; it closes as a cancel does.
CMarketDataDlg::~CMarketDataDlg() {
    if (opened_ && !finished_) Finish(false);
}

// Opens the market, then a copy of the index ticker it names, and records the dates both had at
// that moment. Compute calls it again after a cancelled builder, so those starting values are then
// read afresh.
bool CMarketDataDlg::OpenFiles() {
    QuietErrors quiet;
    Ticker* t = GetTicker(symbol_.c_str(), writable_ ? TICKER_READWRITE : TICKER_READ, ctMarket);
    // The class is checked before the static_cast below, which would be invalid for a ticker of
    // another class.
    if (!t || t->isBad() || t->isA() != ctMarket) {
        delete t;
        return false;
    }
    market_.reset(static_cast<Market*>(t));
    index_ = market_->GetNdxFileName();
    description_ = market_->GetDescription();
    download_ = market_->DownLoad() != 0;
    marketInterday_ = market_->GetMktInterdayDate();
    // The latest day starts equal to the opening last date, so Finish can tell by comparing the
    // two whether a later day was stored.
    marketLast_ = latestBreadth_ = market_->GetMktLastData();
    copy_.reset(new TempTicker(index_.c_str(), 0));
    if (!copy_ || copy_->isBad()) return false;
    copyInterday_ = copy_->GetInterdayDate();
    copyLast_ = latestPrice_ = copy_->GetLastData();
    return true;
}

void CMarketDataDlg::MoveTo(int day) {
    const short today = Today();
    // The later of the two first dates is the limit, because a day needs both a price and a
    // breadth record.
    const int earliest = std::max<int>(market_->GetMktFirstData(), copy_->GetFirstData());
    if (day >= today) day = today;
    // The lower limit is applied last and wins if the two cross: with today 500 and earliest 510,
    // any request ends at 510 and both buttons are disabled.
    if (day <= earliest) day = earliest;
    next_->setEnabled(day < today);
    previous_->setEnabled(day > earliest);
    day_ = static_cast<short>(day);
    ShowDay();
}

void CMarketDataDlg::ShowDay() {
    VPriceArray& prices = copy_->GetPriceArray();
    VMarketArray& breadth = market_->GetMarketArray();
    prices.set_skew(day_);
    breadth.set_skew(day_);
    const tagPriceData p = prices[day_];
    const tagMarketData b = breadth[day_];
    // Keeps the date field equal to day_. In accept, a difference between them means that the user
    // typed another date.
    date_->SetBDate(day_);
    const float priceValues[] = {p.open, p.high, p.low, p.close};
    for (int i = 0; i < 4; ++i) prices_[i]->SetNumber(priceValues[i]);
    const int countValues[] = {b.advances, b.declines, b.unchanged, b.totalIssues, b.newHighs, b.newLows};
    for (int i = 0; i < 6; ++i) *counts_[i] = countValues[i];
    const long volumeValues[] = {static_cast<long>(b.upVolume), static_cast<long>(b.downVolume),
                                 static_cast<long>(b.unchangedVolume), static_cast<long>(b.totalVolume)};
    for (int i = 0; i < 4; ++i) *volumes_[i] = volumeValues[i];
}

// Reads the fields, completes missing totals, checks the prices and only then writes, so a refused
// day leaves both files as they were. A read-only dialog reports success without storing, which
// lets the user keep moving between days.
bool CMarketDataDlg::StoreDay() {
    if (!writable_) return true;
    long c[6], v[4];
    for (int i = 0; i < 6; ++i) c[i] = std::clamp<long>(static_cast<int>(*counts_[i]), 0, kMaxCount);
    for (int i = 0; i < 4; ++i) v[i] = std::clamp<long>(static_cast<long>(volumes_[i]->GetNumber()), 0, kMaxVolume);
    // Completing the breadth, in 64 bits and within the fields' ranges.
    if (v[2] == 0 && v[0] + v[1] < v[3]) v[2] = v[3] - v[0] - v[1];
    if (c[2] <= 0 && c[0] + c[1] < c[3]) c[2] = c[3] - c[0] - c[1];
    // The sum can exceed the field: 20000 advances and 15000 declines make 35000, which is stored
    // as 32767.
    if (c[3] <= 0) c[3] = std::min(c[0] + c[1] + c[2], kMaxCount);
    if (v[3] == 0) v[3] = std::min(v[0] + v[1] + v[2], kMaxVolume);
    const float open = *prices_[0], high = *prices_[1], low = *prices_[2], close = *prices_[3];
    // Open and close must lie between low and high: a high of 12 with a close of 13 is refused.
    // Four zeros pass, so a day may be stored without prices.
    if (!(low <= open && open <= high && low <= close && close <= high && low <= high)) {
        RefuseEntry(prices_[3], "Error - One of your entries\nfor open, high, low,\nor close is incorrect.");
        return false;
    }
    const bool noPrices = open == 0 && high == 0 && low == 0 && close == 0;
    bool noBreadth = true;
    for (long n : c) noBreadth = noBreadth && n == 0;
    for (long n : v) noBreadth = noBreadth && n == 0;
    // Only days with figures count here. A blank day is still written below, but does not move the
    // last dates that Finish carries over.
    if (!noBreadth) latestBreadth_ = std::max(latestBreadth_, day_);
    if (!noPrices) latestPrice_ = std::max(latestPrice_, day_);
    const short today = Today();
    // Until both files are marked with today's date, a blank today is left unwritten, so merely
    // looking at it does not extend the data. Figures for today raise the end-of-day question at
    // OK.
    if (day_ == today && !(market_->GetMktInterdayDate() == today && copy_->GetInterdayDate() == today)) {
        if (noPrices && noBreadth) return true;
        askEndOfDay_ = true;
    }

    VMarketArray& breadth = market_->GetMarketArray();
    VPriceArray& prices = copy_->GetPriceArray();
    if (day_ > market_->GetMktLastData()) {
        // The gap is cleared before SetLastData, since the old last date is where it starts. With
        // data to day 100 and day 103 being stored, days 101 and 102 are blanked.
        ClearDays<VMarketArray, tagMarketData>(breadth, market_->GetMktLastData() + 1, day_ - 1);
        market_->SetLastData(day_);
    }
    if (day_ > copy_->GetLastData()) {
        ClearDays<VPriceArray, tagPriceData>(prices, copy_->GetLastData() + 1, day_ - 1);
        copy_->SetLastData(day_);
    }
    tagPriceData& p = prices[day_];
    p.open = open;
    p.high = high;
    p.low = low;
    p.close = close;
    prices.Flush();
    tagMarketData& b = breadth[day_];
    b.advances = static_cast<int16_t>(c[0]);
    b.declines = static_cast<int16_t>(c[1]);
    b.unchanged = static_cast<int16_t>(c[2]);
    b.totalIssues = static_cast<int16_t>(c[3]);
    b.newHighs = static_cast<int16_t>(c[4]);
    b.newLows = static_cast<int16_t>(c[5]);
    b.upVolume = static_cast<uint32_t>(v[0]);
    b.downVolume = static_cast<uint32_t>(v[1]);
    b.unchangedVolume = static_cast<uint32_t>(v[2]);
    b.totalVolume = static_cast<uint32_t>(v[3]);
    breadth.Flush();
    return true;
}

// Sets the interday date of both files to today after a Yes. After a No, or when the question was
// not due, both get the date they had at opening. It must run while market_ and copy_ are still
// open.
void CMarketDataDlg::AskEndOfDay() {
    bool endOfDay = false;
    if (askEndOfDay_) {
        char text[128];
        std::snprintf(text, sizeof text, "Is the information for\n         %s\n  END OF DAY data?",
                      jdate2str(GetRealDosDate()));
        DorvanBeep(MB_ICONQUESTION);
        endOfDay = DorvanMessageBox(text, MB_YESNO | MB_ICONQUESTION, 165) == IDYES;
    }
    const short today = Today();
    market_->SetInterdayDate(endOfDay ? today : marketInterday_);
    copy_->SetInterdayDate(endOfDay ? today : copyInterday_);
}

void CMarketDataDlg::accept() {
    // OK closes the dialog only if the date field still shows the current day. With another date
    // typed in, it stores the current day, goes to the typed one and stays open.
    if (date_->GetBDate() == day_) {
        if (!StoreDay()) return;
        AskEndOfDay();
        EndDialog(1);
        return;
    }
    short typed = date_->GetBDate();
    if (typed == kNoDate) typed = Today();
    if (!StoreDay()) return;
    // A typed holiday moves forward to the next business day, and MoveTo then brings the result
    // within the limits.
    int d = typed;
    while (isBdayHoliday(static_cast<short>(d))) ++d;
    MoveTo(d);
    date_->setFocus();
}

// Stores the day and closes both files before the builder runs. The copy is saved here, so prices
// entered up to this point are in the index's file even if the dialog is later cancelled.
void CMarketDataDlg::Compute() {
    if (!StoreDay()) return;
    market_->GetMarketArray().Flush();
    copy_->GetPriceArray().Flush();
    market_.reset();
    if (writable_) copy_->Save();
    copy_.reset();
    PostTOVMessage(TickerChanged, symbol_.c_str());
    PostTOVMessage(TickerChanged, index_.c_str());
    request_->markets = symbol_;
    CBreadthBuilderDlg builder(request_, this);
    if (builder.DoModal() == 1) {
        // market_ and copy_ are already released, so done must not call Finish, which would use
        // them. The result 1165 leaves the computing to the caller, which holds the request.
        finished_ = true;
        EndDialog(1165);
        return;
    }
    if (!OpenFiles()) {
        finished_ = true;
        EndDialog(2);
        return;
    }
    ShowDay();
}

void CMarketDataDlg::done(int result) {
    if (opened_ && !finished_) Finish(result == 1);
    CDialog::done(result);
}

// Saves the prices only after OK, but carries a later breadth date over in either case, because
// StoreDay has already written the breadth to its file.
void CMarketDataDlg::Finish(bool ok) {
    finished_ = true;
    if (ok) {
        market_->GetMarketArray().Flush();
        copy_->GetPriceArray().Flush();
    }
    // Fetched while the market is still open; the comparison with the other markets below needs it
    // after the release.
    const std::string breadthFile = market_->DetermineBreadthFile();
    market_.reset();
    if (ok && writable_) copy_->Save();
    copy_.reset();
    QuietErrors quiet;
    if (ok && latestPrice_ != copyLast_) {
        std::unique_ptr<Ticker> index(GetTicker(index_.c_str(), TICKER_READWRITE, ctUndefined));
        if (index && !index->isBad()) index->SetLastData(latestPrice_);
    }
    if (latestBreadth_ != marketLast_) {
        // Every market over the same breadth file takes the new last date.
        std::vector<std::string> markets;
        {
            // The symbols are collected first and the master list is closed at the end of this
            // block, before the tickers are opened for writing.
            MasterList master;
            const int at = master.status ? -1 : master.OpenIndex("ticker");
            for (int more = at > 0 && master.DbFirst(at); more; more = master.DbNext(at)) {
                SymDesc record{};
                master.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
                record.ticker[sizeof record.ticker - 1] = '\0';
                if (record.classType == ctMarket) markets.emplace_back(record.ticker);
            }
        }
        for (const std::string& symbol : markets) {
            Ticker* t = GetTicker(symbol.c_str(), TICKER_READWRITE, ctMarket);
            std::unique_ptr<Ticker> owner(t);
            if (!t || t->isBad() || t->isA() != ctMarket) continue;
            Market& m = static_cast<Market&>(*t);
            // A market shares the breadth only if both the download kind and the file match.
            if ((m.DownLoad() != 0) != download_ || breadthFile != m.DetermineBreadthFile()) continue;
            m.SetLastData(latestBreadth_);
            // Closes this ticker before the message about it goes out. The dialog's own market is
            // announced in the OK branch below.
            owner.reset();
            if (symbol != symbol_) PostTOVMessage(TickerChanged, symbol.c_str());
        }
    }
    if (ok) {
        PostTOVMessage(TickerChanged, index_.c_str());
        PostTOVMessage(TickerChanged, symbol_.c_str());
    }
}
