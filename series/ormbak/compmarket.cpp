// CompMarket's setup, its lists of markets and passes of up to seven markets,
// the cancel question and the closing pass that rewrites every computed
// market's dates.
#include "series/ormbak/compmarket.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/message.h"
#include "series/jobring/jobring.h"
#include "series/ormbak/internal/work.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

short LastBusinessDay() { return BackOverHolidays(GetDosDate()); }

namespace {

// Weekends, holidays and the hours outside [mktopen, mktclose) of "SENDAR".
int MarketClosedNow() {
    const int weekday = daywk(static_cast<short>(GetRealDosDate()));
    if (weekday >= 5) return 1;
    const int open = GetPrivateProfileInt("config", "mktopen", 800, "SENDAR");
    const int close = GetPrivateProfileInt("config", "mktclose", 1600, "SENDAR");
    const int now = GetDosTime();
    // The settings are hours and minutes in one number: 1630 splits into 16 and 30. An open at or
    // after the close leaves no open hours, so the answer is then 1 all day.
    const int from = hms_to_t(open / 100, open % 100, 0), to = hms_to_t(close / 100, close % 100, 0);
    return from <= now && now < to ? 0 : 1;
}

}  // namespace

// A failed setup throws nothing here: it logs, counts an error and clears running, so that Cancel
// answers 1 and the loops that test it do no work. Outside Range mode the end is today whatever
// was passed, while the start stays as given.
CompMarket::CompMarket(HWND ownerWindow, int compMode, short first, short last)
    : owner(ownerWindow), start(first), end(last), mode(compMode) {
    const short today = LastBusinessDay();
    if (mode == Range) {
        if (start == kNoDate) start = today;
        if (end == kNoDate) end = today;
    } else {
        end = today;
    }
    marketClosed = MarketClosedNow();
    master = new (std::nothrow) MasterList();
    // A negative result is held at 0, so 0 alone stands for an index that did not open.
    if (master && !master->status) masterIndex = std::max(0, master->OpenIndex("ticker"));
    if (!master || master->status || masterIndex == 0) {
        LogMessage<Ormbak>(kTextMasterOpen);
        running = 0;
        errors = 1;
    }
    dialog = new (std::nothrow) ModelessDlg<Ormbak>(owner);
    if (dialog) {
        dialog->SetTitle("Computing Market Breadth");
    } else {
        LogMessage<Ormbak>(kTextNoWindow);
        running = 0;
        ++errors;
    }
    // The default of 101 lies above the valid range, so a missing entry takes the same path as one
    // that is too large: 50 is written to the profile and used.
    percent = GetPrivateProfileInt("ComputeMarketBreadth", "Percent", 101, GetProfileName());
    if (percent > 100) {
        WritePrivateProfileString("ComputeMarketBreadth", "Percent", "50", GetProfileName());
        percent = 50;
    }
}

CompMarket::~CompMarket() {
    FreeWork();
    delete dialog;
    delete master;
    // rmdir removes only an empty directory, so whatever was put there has to be gone by now.
    if (!scratchDir_.empty()) rmdir(scratchDir_.c_str());
}

// SetHelpers hands its value on unchanged, so both classes must use the same number for this
// choice.
static_assert(CompMarket::kByCores == ll::JobRing::kByCores);

// The setting is shared by the library's rings, not kept per object. A ring reads it once, when it
// starts its helpers, so a ring already started keeps the helpers it has.
void CompMarket::SetHelpers(int helpers) { ll::JobRing::SetHelpers(helpers); }

// One walk of the master list serves twice: stocksFresh_ lets the first pass use its stocks, and
// marketsRead_ lets SettingDates use its markets.
int CompMarket::ComputeAllMarkets() {
    ReadMaster(true);
    stocksFresh_ = marketsRead_ = true;
    const std::vector<std::string> markets = markets_;
    for (size_t from = 0; from < markets.size() && !Cancel(); from += kBatch) {
        std::string list;
        for (size_t i = from; i < std::min(markets.size(), from + kBatch); ++i)
            list += (list.empty() ? "" : ";") + markets[i];
        ComputeList(list);
    }
    // Without markets, or after an early cancel, no pass has used up the flag; left set, it would
    // make a later call compute from this old stock list.
    stocksFresh_ = false;
    SettingDates();
    return 1;
}

// A null list counts as empty. The dates are set even then, for the symbols taken by earlier
// calls.
int CompMarket::ComputeAListOfMarkets(const char* markets) {
    const int result = ComputeList(markets ? markets : "");
    SettingDates();
    return result;
}

// A press of Cancel asks the user, who may take it back; once confirmed (or
// after a fatal error) every later test answers yes without asking.
int CompMarket::Cancel() {
    // This test must come first: the dialog may be null, and running is 0 in that case.
    if (!running) return 1;
    if (!dialog->Canceled()) return 0;
    GetDialogHost().messageBeep(MB_ICONQUESTION);
    if (ShowMessage<Ormbak>(owner, "Cancel", kTextCancelQuestion, MB_ICONQUESTION | MB_YESNO) == IDYES) {
        running = 0;
        cancelled = 1;
        return 1;
    }
    ModelessDlg<Ormbak>::ResetCancel();
    return 0;
}

// Splits the list into passes: each checks and prepares markets until the pass is full or memory
// runs short, computes them together and puts off the rest. With seven to a pass, 16 markets that
// are all taken go as 7, 7 and 2. Compute works on start and end, so these are changed for each
// pass and restored at the end.
int CompMarket::ComputeList(std::string list) {
    const short savedStart = start, savedEnd = end;
    std::vector<char> buffer(list.begin(), list.end());
    // The two added NULs leave even an empty list a terminated buffer.
    buffer.resize(buffer.size() + 2, '\0');
    _tovtokcheck(buffer.data(), 8);
    std::vector<std::string> symbols;
    for (char token[16]; GetToken1(token, buffer.data(), 8);) symbols.emplace_back(token);

    while (!symbols.empty()) {
        // Each pass reads the master list anew, but for one that follows
        // ReadMaster's walk.
        stocksRead_ = std::exchange(stocksFresh_, false);
        std::vector<std::string> deferred;
        // The seeds are the reversed limits of a short, so the first market taken sets both.
        int minStart = 0x7FFF, maxEnd = -0x8000;
        for (size_t i = 0; i < symbols.size() && !Cancel(); ++i) {
            const char* symbol = symbols[i].c_str();
            if (work.size() >= kPassMarkets) {
                deferred.assign(symbols.begin() + static_cast<long>(i), symbols.end());
                break;
            }
            {
                QuietErrors quiet;
                // Held in the member, not a local, because TakeSymbol reads the market from there.
                market = new Market(symbol, TICKER_READWRITE, ctMarket, nullptr, 0);
            }
            bool defer = false;
            // The order of the tests decides the message. A market for which DownLoad answers yes
            // is passed over with no log line and no error counted.
            if (!market || market->isBad()) {
                LogMessage<Ormbak>(kTextMarketOpen, symbol);
                ++errors;
            } else if (market->DownLoad()) {
            } else if (!market->isActive()) {
                LogMessage<Ormbak>(kTextInactive, symbol);
                ++errors;
            } else if (market->IsReadOnly()) {
                LogMessage<Ormbak>(kTextReadOnly, symbol);
                ++errors;
            } else if (short first = 0, last = 0; TakeSymbol(market->GetGrpFileName()) && MarketRange(first, last)) {
                switch (PrepareWork(first, last)) {
                case Prepared::Taken:
                    // The pass spans the union of its markets' ranges: days 100 to 200 and 150 to
                    // 300 give 100 to 300. Store still begins each market at its own first day.
                    minStart = std::min<int>(minStart, first);
                    maxEnd = std::max<int>(maxEnd, last);
                    break;
                case Prepared::Failed:
                    break;
                case Prepared::NoMemory:
                    // With two or more records held, the rest can wait for a pass that starts
                    // after FreeWork; with fewer, waiting would gain nothing, so the shortage ends
                    // the run.
                    if (work.size() >= 2) {
                        // The symbol was taken just above; unless forgotten, TakeSymbol would
                        // refuse it as done in the next pass.
                        ForgetSymbol(market->GetGrpFileName());
                        deferred.assign(symbols.begin() + static_cast<long>(i), symbols.end());
                        defer = true;
                    } else {
                        LogMessage<Ormbak>(kTextNoMemory);
                        running = 0;
                        ++errors;
                    }
                    break;
                }
            }
            // Closed before Compute, whose Store opens the pass's markets again for writing.
            delete market;
            market = nullptr;
            CloseStarted();
            if (defer) break;
        }
        if (!work.empty() && !Cancel()) {
            start = static_cast<short>(minStart);
            end = static_cast<short>(maxEnd);
            Compute();
        }
        FreeWork();
        if (deferred.empty() || Cancel()) break;
        start = savedStart;
        end = savedEnd;
        symbols = std::move(deferred);
    }
    start = savedStart;
    end = savedEnd;
    return 1;
}

bool CompMarket::DoneSymbol(const char* breadthSymbol) const {
    return std::find(doneSymbols.begin(), doneSymbols.end(), breadthSymbol) != doneSymbols.end();
}

// False means skip this market: silently when an earlier market took the same breadth symbol, with
// a logged error when the symbol has neither a list file nor a master entry. ALLSTOCK needs
// neither.
bool CompMarket::TakeSymbol(const char* breadthSymbol) {
    if (DoneSymbol(breadthSymbol)) return false;
    if (std::strcmp(breadthSymbol, "ALLSTOCK") != 0) {
        const std::string listFile = std::string(GetProjectPath()) + breadthSymbol + ".lis";
        SymDesc record{};
        // The record starts zeroed and the copy stops one short of the field, so the symbol stays
        // terminated.
        std::strncpy(record.ticker, breadthSymbol, sizeof record.ticker - 1);
        bool exists;
        {
            QuietErrors quiet;
            exists = TOV_Access(listFile.c_str()) > 0 || master->FindTicker(&record);
        }
        if (!exists) {
            LogMessage<Ormbak>(kTextNoBreadthSymbol, breadthSymbol, market->GetName());
            ++errors;
            return false;
        }
    }
    // Taken before anything is computed, so a second market with this breadth symbol is skipped
    // even within the same pass.
    doneSymbols.emplace_back(breadthSymbol);
    return true;
}

void CompMarket::ForgetSymbol(const char* breadthSymbol) {
    const auto at = std::find(doneSymbols.begin(), doneSymbols.end(), breadthSymbol);
    if (at != doneSymbols.end()) doneSymbols.erase(at);
}

// A market's symbol is taken as the record holds it, before the stocks'
// symbols are cut to their field.
void CompMarket::ReadMaster(bool withMarkets) {
    // Set ahead of the early return, so that without a usable master list ActiveStocks returns an
    // empty list and does not try again.
    stocksRead_ = true;
    stocks_.clear();
    // The name set is built from stocks_ and must be emptied with it, or IsActiveStock would
    // answer from the old list.
    stockNames_.clear();
    if (withMarkets) markets_.clear();
    if (!master || masterIndex <= 0) return;
    TBtree::ReadRun reads(*master);
    for (int at = master->DbFirst(masterIndex); at; at = master->DbNext(masterIndex)) {
        SymDesc record{};
        master->GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        if (withMarkets && record.classType == ctMarket && record.active && record.ticker[0])
            markets_.emplace_back(record.ticker);
        record.ticker[sizeof record.ticker - 1] = '\0';
        if (record.ticker[0] && record.classType == ctStock && record.active) stocks_.push_back(record);
    }
}

// The reference is to the member itself, so the next ReadMaster changes what the caller sees.
const std::vector<SymDesc>& CompMarket::ActiveStocks() {
    if (!stocksRead_) ReadMaster(false);
    return stocks_;
}

bool CompMarket::IsActiveStock(const std::string& symbol) {
    const std::vector<SymDesc>& stocks = ActiveStocks();
    // Built at the first lookup after a read, which spares passes that never ask by name.
    if (stockNames_.empty())
        for (const SymDesc& stock : stocks) stockNames_.insert(stock.ticker);
    return stockNames_.count(symbol) != 0;
}

// Markets that share a breadth symbol taken in this object's life get their
// header and master entry rewritten with the new breadth dates. The markets
// are those ComputeAllMarkets found: its passes add or drop none.
void CompMarket::SettingDates() {
    // The dialog is tested because this also runs after a failed setup or a cancel.
    if (dialog) {
        dialog->SetLine1(cancelled ? "Terminating" : "Setting Dates");
        dialog->SetLine2(cancelled ? "Please Wait..." : "");
        dialog->SetLine3("");
    }
    if (!master || masterIndex <= 0 || doneSymbols.empty()) return;
    // The flag is good for one use; the next call reads the list again.
    if (!std::exchange(marketsRead_, false)) ReadMaster(true);
    for (const std::string& symbol : markets_) {
        Market* m;
        {
            QuietErrors quiet;
            m = new Market(symbol.c_str(), TICKER_READWRITE, ctMarket, nullptr, 0);
        }
        // Matched by breadth symbol, not by market, so markets that TakeSymbol skipped as sharing
        // one are included.
        if (m && !m->isBad() && !m->DownLoad() && DoneSymbol(m->GetGrpFileName())) {
            if (dialog) dialog->SetLine3(symbol.c_str());
            m->SetActiveStatus(m->isActive());
            // Closed before the message goes out, so a receiver does not find the market still
            // held open here.
            delete m;
            PostTOVMessage(TickerChanged, symbol.c_str());
            continue;
        }
        delete m;
    }
}
