// Where a market's breadth starts: the range a run computes, the search for
// the first day on which enough of the universe trades, and the breadth file
// made anew from that day.
#include "series/ormbak/compmarket.h"

#include "market/calendar.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tokens.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/message.h"
#include "series/ormbak/internal/work.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Turns the run's mode and the current market's stored dates into the span of days to compute. For
// a full run or a market without days, MarketRange first calls StartDate, which opens the
// universe, derives a first day from its stocks' first dates and hands it to Recreate. Recreate
// replaces the market object, so pointers to the old one are dead afterwards, and the member is
// null if it fails. On success the opened universe stays in started_ for PrepareWork to take.
bool IsAllStock(const std::string& symbol) { return symbol == "ALLSTOCK"; }

}  // namespace

bool CompMarket::MarketRange(short& first, short& last) {
    // A first date later than the last date is how a market without days is marked; Recreate
    // writes the dates that way.
    const bool empty = market->GetMktFirstData() > market->GetMktLastData();
    if ((mode == Full || empty) && !StartDate()) return false;
    if (Cancel()) return false;
    if (mode == Full) {
        first = market->GetMktFirstData();
    } else if (mode == Range) {
        first = std::max(start, market->GetMktFirstData());
    } else if (market->GetMktFirstData() > market->GetMktLastData()) {
        // An update of a market StartDate has just made anew: its dates still show it empty, so
        // they are read again here rather than taken from before the call.
        first = market->GetMktFirstData();
    } else {
        const short interday = market->GetInterdayDate();
        // Nothing is left to compute when the last stored day, the interday date and the end all
        // agree. Otherwise the interday day itself is computed again, along with the days after
        // it.
        if (market->GetMktLastData() == interday && market->GetMktLastData() == end) return false;
        first = interday;
    }
    last = end;
    first = BackOverHolidays(first);
    last = BackOverHolidays(last);
    return true;
}

bool CompMarket::StartDate() {
    CloseStarted();
    started_ = std::make_unique<Work>();
    Work& universe = *started_;
    universe.name = market->GetName();
    universe.breadthSymbol = market->GetGrpFileName();
    char line[96];
    if (IsAllStock(universe.breadthSymbol)) {
        std::snprintf(line, sizeof line, "Determining Breadth start date for %s", "all Stocks");
    } else {
        char symbol[32];
        std::snprintf(symbol, sizeof symbol, "Symbol %s", universe.breadthSymbol.c_str());
        std::snprintf(line, sizeof line, "Determining Breadth start date for %s", symbol);
    }
    dialog->SetLine1(line);

    short first = 0;
    bool found = false;
    // The whole master list has no universe to open, so OpenUniverse is skipped for it.
    if (IsAllStock(universe.breadthSymbol) || OpenUniverse(universe)) {
        const std::vector<SymDesc>& stocks = ActiveStocks();
        LearnMembers(universe, stocks);
        int members = 0;
        for (size_t i = 0; i < stocks.size(); ++i) members += InUniverse(universe, i);
        if (members == 0) {
            NoStocksMessage(universe);
        } else {
            found = percent != 0 && PercentStart(universe, stocks, first);
            // Reached when percent is 0 or the percentage gave no usable day. The cancel test
            // keeps a cancelled percentage search from starting a second one.
            if (!found && !Cancel()) found = EarliestStart(universe, stocks, first);
        }
    }
    dialog->SetLine1("");
    if (!found || Cancel()) {
        CloseStarted();
        return false;
    }
    // The second date is the last business day before the first: with first 500 and 499 a holiday,
    // it is 498.
    return Recreate(first, BackOverHolidays(first - 1));
}

void CompMarket::NoStocksMessage(const Work& universe) {
    if (IsAllStock(universe.breadthSymbol)) {
        LogMessage<Ormbak>(kTextNoActive, "Your Master List");
    } else if (universe.kind == 0) {
        char list[32];
        std::snprintf(list, sizeof list, "List %s", universe.breadthSymbol.c_str());
        LogMessage<Ormbak>(kTextNoActive, list);
    } else {
        LogMessage<Ormbak>(kTextNoListStocks, universe.kind == 4 ? "Sector" : "Group", universe.breadthSymbol.c_str());
    }
    // Follows whichever text was logged above; the two lines together count as one error.
    LogMessage<Ormbak>(kTextCannotCompute, universe.name.c_str());
    ++errors;
}

// The earliest first date by which `percent` of the universe trades.
bool CompMarket::PercentStart(Work& universe, const std::vector<SymDesc>& stocks, short& first) {
    std::vector<short> dates;
    for (size_t i = 0; i < stocks.size(); ++i) {
        if (Cancel()) return false;
        if (InUniverse(universe, i)) dates.push_back(stocks[i].FirstDate);
    }
    // The fraction is cut off: 50 percent of 7 stocks is 3.5, giving 3, so the third earliest date
    // is chosen, the day by which three stocks have begun. Equal dates count once per stock. Below
    // one stock there is no such date, and StartDate falls back on the earliest one.
    const int threshold = static_cast<int>(percent * 0.01 * static_cast<double>(dates.size()));
    if (threshold < 1) return false;
    std::sort(dates.begin(), dates.end());
    dialog->SetLine3("");
    first = ForwardOverHolidays(dates[static_cast<size_t>(threshold - 1)]);
    return true;
}

// The day after the universe's earliest first date: its first day has no close before it.
bool CompMarket::EarliestStart(Work& universe, const std::vector<SymDesc>& stocks, short& first) {
    bool any = false;
    short earliest = 0;
    for (size_t i = 0; i < stocks.size(); ++i) {
        if (Cancel()) return false;
        if (!InUniverse(universe, i)) continue;
        const short firstDate = stocks[i].FirstDate;
        // The flag marks whether a date has been seen, so no date value has to stand for "none
        // yet".
        earliest = any ? std::min(earliest, firstDate) : firstDate;
        any = true;
    }
    if (!any) {
        NoStocksMessage(universe);
        return false;
    }
    first = ForwardOverHolidays(earliest + 1);
    return true;
}

// Deletes the market's breadth file and makes the market anew with breadth
// from `first` (none stored yet: last and interday dates `previous`), then
// reopens it. A market that cannot be made or reopened fails.
bool CompMarket::Recreate(short first, short previous) {
    // These are copies, taken before the delete because the new market is built from them once the
    // old object is gone.
    const std::string symbol = market->GetName(), index = market->GetNdxFileName(),
                      description = market->GetDescription(), downloaded = market->GetMktFileName(),
                      breadthSymbol = market->GetGrpFileName(), code = market->GetMarketCode();
    delete market;
    market = nullptr;

    char paths[512];
    std::snprintf(paths, sizeof paths, "%s", GetMarketPaths());
    _tovtokcheck(paths, 79);
    // GetToken1 eats the local copy of the paths, one directory a turn. The search ends at the
    // first directory where the file is found, so a file of that name in a later directory stays.
    for (char directory[80]; GetToken1(directory, paths, 79);) {
        char file[160];
        std::snprintf(file, sizeof file, "%s%s.DAT", directory, breadthSymbol.c_str());
        QuietErrors quiet;
        if (TOV_Access(file) > 0) {
            TOV_Delete(file);
            break;
        }
    }

    {
        QuietErrors quiet;
        market = new Market(symbol.c_str(), index.c_str(), downloaded.c_str(), breadthSymbol.c_str(), 0);
    }
    bool made = market && !market->isBad();
    if (made) {
        market->SetFirstData(first);
        // Last before first marks the market as empty, which MarketRange relies on when it reads
        // the dates back.
        market->SetLastData(previous);
        market->SetInterdayDate(previous);
        market->SetDownLoad(0);
        market->SetNdxFileName(index.c_str());
        market->SetGrpFileName(breadthSymbol.c_str());
        market->SetMktFileName(downloaded.c_str());
        market->SetDescription(description.c_str());
        market->SetMarketCode(code.c_str());
        market->SetActiveStatus(1);
    }
    // The creating object is released before the message is posted and the symbol reopened, so
    // this function never holds two objects for one market.
    delete market;
    market = nullptr;
    if (made) {
        PostTOVMessage(TickerChanged, symbol.c_str());
        QuietErrors quiet;
        market = new Market(symbol.c_str(), TICKER_READWRITE, ctMarket, nullptr, 0);
        made = market && !market->isBad();
    }
    if (!made) {
        LogMessage<Ormbak>(kTextMarketOpen, symbol.c_str());
        ++errors;
        delete market;
        // Null after a failure, so no later code can reach the deleted object; MarketRange returns
        // before touching it.
        market = nullptr;
    }
    return made;
}
