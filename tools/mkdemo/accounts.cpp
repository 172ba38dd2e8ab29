// The demo accounts, over the last two years of the demo (or most of a
// shorter one). Positions are opened at the close of their day, as the
// Open Transaction dialog fills a record from its ticker, closed at the close
// of theirs, and every open position is then brought up to the last demo day
// by the stop-loss engine (locked, first occurrence, 5 days). The stocks are
// drawn from the accounts' own random stream among those that trade over the
// accounts' two years, so a seed always gives the same files.
#include "tools/mkdemo/accounts.h"

#include "market/names.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"
#include "portfolio/core/acclist.h"
#include "portfolio/core/bookfile.h"
#include "portfolio/core/grouplist.h"
#include "portfolio/core/pftfile.h"
#include "tools/mkdemo/random.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr uint64_t kAccountStream = 20;  // beside the price walks' streams
constexpr int kSpan = 500;               // trading days the accounts cover, at most
constexpr int kLocked = 1, kFirst = 1, kStopDays = 5;

struct TickerCloser {
    void operator()(Ticker* ticker) const { delete ticker; }
};

// Creates (or empties) a file the core then rewrites whole.
bool MakeEmpty(const std::string& path) {
    const int handle = TOV_Open(path.c_str(), TOV_MODE_CREATE);
    if (handle < 1) return false;
    TOV_Close(handle);
    return true;
}

// The trading days the accounts cover: two years, less in a shorter demo.
int Span(const DemoDays& days) { return std::min(kSpan, days.Count() * 9 / 10); }

class AccountWriter {
public:
    explicit AccountWriter(const DemoDays& days) : days_(days) {}

    // The business day `back` five-hundredths of the accounts' span before
    // the last demo day, on a trading day.
    short DayBack(int back) const {
        back = back * Span(days_) / kSpan;
        int index = days_.Count() - 1, trading = 0;
        while (index > 0 && (trading < back || !days_.Trading(index))) trading += days_.Trading(index--) ? 1 : 0;
        return days_.Day(index);
    }

    // Opens a position at its day's close; its array position.
    int Open(char kind, const std::string& symbol, int back, float shares, float fees, const char* note) {
        Transaction t{};
        book_.NewRecord(t);
        const short day = DayBack(back);
        if (kind == 'S')
            t.InitShort(symbol.c_str(), day, 0, shares, fees, 1);
        else if (kind == 'T')
            t.InitTransfer(symbol.c_str(), day, 0, shares, fees, 1);
        else
            t.InitLong(symbol.c_str(), day, 0, shares, fees, 1);
        ok_ = t.FillFromTicker() && ok_;
        ll::CopyText(t.note, note);
        ok_ = book_.Add(t) && ok_;
        return book_.rows.count - 1;
    }

    Transaction& At(int at) { return book_.rows.items[at]; }

    // A stock dividend of `shares` on the open position: its number with the
    // next sub-number, its stop.
    void StockDividend(int parent, int back, float shares) {
        const Transaction p = At(parent);
        Transaction d{};
        d.InitLong(p.symbol, DayBack(back), 0, shares, 0, 1);
        ok_ = d.FillFromTicker() && ok_;
        d.SetStockDividend(p.stopKind, p.signalPrice, p.stopValue, p.principalProtect, p.profitProtect,
                           p.profitTrigger);
        d.SetNumber(p.TransactionNumber(), book_.NextSub(p.TransactionNumber()));
        ll::CopyText(d.note, "stock dividend");
        ok_ = book_.Add(d) && ok_;
    }

    // Closes `shares` of the open position at `at` at its day's close; a
    // partial close is numbered with the next sub-number and leaves the rest
    // open. Each closed record brings its journal row.
    void Close(int at, int back, float shares, float fees) {
        Transaction open = At(at);
        const short day = DayBack(back);
        open.Update(kLocked, kFirst, kStopDays, day, 1);
        Transaction closed = open;
        closed.refDate = open.kind == 'S' ? day : open.openDate;
        closed.SetClosed(day, open.lastClose, shares, fees);
        if (shares < open.shares) {
            open.shares -= shares;
            book_.SetAt(at, open);
            closed.openFees = 0;
            closed.SetNumber(open.TransactionNumber(), book_.NextSub(open.TransactionNumber()));
        } else {
            book_.Remove(at);
        }
        ok_ = book_.Add(closed) && book_.AddJournal(closed) && ok_;
    }

    void Cash(char cashKind, float amount, int back, const char* note) {
        Transaction t{};
        book_.NewRecord(t);
        t.status = '$';
        t.kind = t.classLetter = ' ';
        t.stopKind = cashKind;
        t.openPrice = amount;
        t.openDate = t.lastDate = DayBack(back);
        ll::CopyText(t.note, note);
        ok_ = book_.Add(t) && ok_;
    }

    // Brings the open positions up to the last day and writes the file; the
    // account's record, for the list.
    bool Finish(const char* name, const char* description, const char* comments, bool hasGroup, AcctRecord& account) {
        book_.UpdateAll(days_.last, 1, kLocked, kFirst, kStopDays);
        book_.SortByNumber();
        book_.ComputeTotals();
        account = AcctRecord{};
        ll::CopyText(account.name, name);
        account.hasGroup = hasGroup ? 1 : 0;
        ll::CopyText(account.description, description);
        ll::CopyText(account.comments, comments);
        const std::string path = PortfolioPath(name);
        return ok_ && MakeEmpty(path) && WritePortfolio(path.c_str(), account, book_) == 1;
    }

private:
    const DemoDays& days_;
    TransBook book_;
    bool ok_ = true;
};

// Stocks with data on every day of the accounts' span and no halt, drawn
// without repeats while there are enough of them.
std::vector<std::string> DrawStocks(uint64_t seed, const Universe& u, const DemoDays& days, int count) {
    std::vector<std::string> pool;
    const int first = days.Count() - Span(days);
    for (const StockPlan& s : u.stocks)
        if (s.info.active && s.info.firstIndex <= first && s.info.lastIndex == days.Count() - 1 && s.haltIndex < 0)
            pool.push_back(s.info.symbol);
    DemoRandom random(StreamSeed(seed, kAccountStream, 0));
    const bool repeat = static_cast<int>(pool.size()) < count;
    std::vector<std::string> drawn;
    while (static_cast<int>(drawn.size()) < count && !pool.empty()) {
        const int at = random.Below(static_cast<int>(pool.size()));
        drawn.push_back(pool[at]);
        if (!repeat) pool.erase(pool.begin() + at);
    }
    return drawn;
}

// The rule file of the demo's rule stop, in the profit folder.
std::string RuleFilePath() { return std::string(FirstLocalPath(GetProfitPaths())) + "STOPS.RWK"; }

// Writes it as a stored rule file of plain text: the magic "QUAM", a flag
// word 0 (not scrambled), the text's length and the text.
bool WriteRuleFile() {
    const std::string text = "Breakdown if [Close] < 10.\r\n";
    std::string bytes = "QUAM";
    for (uint32_t word : {0u, static_cast<uint32_t>(text.size())})
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(word >> (8 * i));
    bytes += text;
    const std::string path = RuleFilePath();
    if (!MakeEmpty(path)) return false;
    const int handle = TOV_Open(path.c_str(), TOV_MODE_READWRITE);
    const bool written = handle >= 1 && TOV_Write(handle, bytes.data(), static_cast<int>(bytes.size())) ==
                                            static_cast<int>(bytes.size());
    if (handle >= 1) TOV_Close(handle);
    return written;
}

// The growth account: one position per stop kind, a short, a transfer, a
// stock dividend, a partial and a full close, an index position and every
// cash kind.
void GrowthAccount(AccountWriter& w, const std::vector<std::string>& s, const std::string& index) {
    w.Cash('+', 100000, 495, "opening deposit");
    const int variable = w.Open('B', s[0], 480, 300, 9.95f, "variable stop");
    const int fixed = w.Open('B', s[1], 470, 400, 9.95f, "fixed stop");
    w.At(fixed).SetFixedStop(w.At(fixed).openPrice * 0.9f);
    const int trailing = w.Open('B', s[2], 450, 250, 9.95f, "trailing stop");
    w.At(trailing).stopKind = 'X';
    w.At(trailing).stopValue = 0.88f;
    w.At(w.Open('B', s[3], 420, 200, 9.95f, "trend-line stop")).SetTrendStop();
    Transaction& rule = w.At(w.Open('B', s[4], 400, 150, 9.95f, "rule stop"));
    rule.stopKind = 'E';
    ll::CopyText(rule.ruleFile, RuleFilePath());
    ll::CopyText(rule.ruleName, "Breakdown");
    w.Open('S', s[5], 380, 200, 9.95f, "short sale");
    w.Open('T', s[6], 360, 100, 0, "transferred in");
    w.Open('B', index, 340, 10, 0, "index");
    w.StockDividend(variable, 250, 30);
    w.Close(fixed, 200, 150, 9.95f);
    const int sold = w.Open('B', s[7], 330, 500, 9.95f, "bought and sold");
    w.Close(sold, 120, 500, 9.95f);
    w.Cash('-', 2500, 300, "withdrawal");
    w.Cash('D', 312.4f, 260, "dividend");
    w.Cash('I', 41.17f, 200, "interest");
    w.Cash('F', 25, 180, "account fee");
    w.Cash('L', 12.5f, 249, "cash in lieu");
}

// The trading account: quick longs and shorts, most of them closed.
void TradingAccount(AccountWriter& w, const std::vector<std::string>& s, const std::string&) {
    w.Cash('+', 25000, 490, "deposit");
    for (int i = 0; i < 6; ++i) {
        const int at = w.Open(i % 3 == 2 ? 'S' : 'B', s[8 + i], 470 - 60 * i, 100 + 50 * i, 7.5f, "trade");
        if (i < 5) w.Close(at, 440 - 60 * i, w.At(at).shares, 7.5f);
    }
    w.Cash('F', 120, 100, "data fee");
}

// The income account: long holdings with fixed stops and their dividends.
void IncomeAccount(AccountWriter& w, const std::vector<std::string>& s, const std::string&) {
    w.Cash('+', 50000, 498, "rollover");
    for (int i = 0; i < 4; ++i) {
        const int at = w.Open('B', s[14 + i], 490 - 20 * i, 200, 0, "income holding");
        w.At(at).SetFixedStop(w.At(at).openPrice * 0.8f);
        w.Cash('D', 80.0f + 10 * i, 300 - 60 * i, "quarterly dividend");
    }
    w.Cash('I', 18.42f, 60, "interest");
}

// The group ticker of an account, named after it and without data until its
// first computation.
bool MakeGroupTicker(const std::string& symbol, const char* description, const DemoDays& days) {
    std::unique_ptr<Ticker, TickerCloser> ticker(new Ticker(symbol.c_str(), TICKER_CREATE, ctPortFGroup, nullptr, 0));
    if (!ticker || ticker->isBad()) return false;
    const short first = days.Day(days.Count() - Span(days));
    ticker->SetFirstData(first);
    ticker->SetLastData(static_cast<short>(first - 1));
    ticker->SetDescription(description);
    ticker->SetActiveStatus(1);
    return !ticker->isBad();
}

}  // namespace

bool WriteDemoAccounts(uint64_t seed, const Universe& universe, const DemoDays& days, std::string& error) {
    const std::vector<std::string> stocks = DrawStocks(seed, universe, days, 18);
    if (stocks.size() < 18 || universe.indexes.empty()) {
        error = "too few stocks for the demo accounts";
        return false;
    }
    struct Account {
        const char* name;
        const char* description;
        const char* comments;
        bool hasGroup;
        void (*fill)(AccountWriter&, const std::vector<std::string>& stocks, const std::string& index);
    };
    const Account accounts[] = {{kDemoGroupAccount, "Demo growth account", "every stop kind", true, GrowthAccount},
                                {"TRADE", "Demo trading account", "short-term trades", false, TradingAccount},
                                {"INCOM", "Demo income account", "dividend holdings", false, IncomeAccount}};
    if (!WriteRuleFile()) {
        error = "cannot write " + RuleFilePath();
        return false;
    }
    AccountList list;
    for (const Account& a : accounts) {
        AccountWriter w(days);
        a.fill(w, stocks, universe.indexes[0].info.symbol);
        AcctRecord record;
        if (!w.Finish(a.name, a.description, a.comments, a.hasGroup, record)) {
            error = std::string("cannot write the portfolio of ") + a.name;
            return false;
        }
        list.Insert(record);
    }
    const std::string listPath = AccountListPath();
    if (!MakeEmpty(listPath) || !list.Save(listPath.c_str())) {
        error = "cannot write " + listPath;
        return false;
    }
    const std::string group = std::string("$") + kDemoGroupAccount;
    if (!MakeGroupTicker(group, accounts[0].description, days) ||  // the first account is the group's
        !BuildAccountGroupList(kDemoGroupAccount)) {
        error = "cannot write the portfolio group " + group;
        return false;
    }
    return true;
}
