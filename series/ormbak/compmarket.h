// CompMarket: computes the daily breadth of every computed market (advances,
// declines, unchanged, total issues, new one-year highs and lows and the
// volume of each group) from the stocks of its universe: the whole master
// list ("ALLSTOCK"), a user list, or the stocks gathered under a Group or
// Sector of the user lists. Markets sharing a breadth symbol share one
// breadth file, computed once. Up to seven markets are computed in one pass
// over the master list, which reads each stock once; the breadth is counted
// and stored in pieces of at most 255 business days, a cancel test between
// pieces.
#pragma once

#include "market/classtype.h"
#include "platform/base/export.h"
#include "platform/winmsg/dialoghost.h"
#include "series/ormbak/library.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#define ORMBAK32_API LL_EXPORT

class Market;
class MasterList;
class Ticker;
class UserList;
struct SymDesc;

// Takes the next ';'-separated token of list into token (leading ';' are
// skipped) and moves the rest of list, past the token's separator, to its
// front. 1 when a token was taken; 0 when list holds none, or when the token
// is longer than maxLength characters (token then holds its first maxLength
// characters and list is unchanged). token needs room for maxLength + 1.
ORMBAK32_API int GetToken1(char* token, char* list, int maxLength);

class ORMBAK32_API CompMarket {
public:
    enum CompMode : int { Full = 0, Range = 1, Update = 2 };
    static constexpr int kPieceDays = 255;  // business days computed and stored at a time
    static constexpr int kPassMarkets = 7;  // markets computed together in one pass
    static constexpr int kBatch = 100;      // market symbols handed over at a time

    // Range mode keeps start and end (0x8000: the last business day); the
    // other modes end at the last business day. A failure to set up (master
    // list, progress dialog) is logged and counted, and every run then does
    // nothing but set the dates. A null owner gives a dialog without owner.
    CompMarket(HWND owner, int mode, short start, short end);
    ~CompMarket();
    CompMarket(const CompMarket&) = delete;
    CompMarket& operator=(const CompMarket&) = delete;

    // Every active, computed market of the master list. Returns 1.
    int ComputeAllMarkets();
    // The markets of a ';' list (at most 100 symbols, 900 characters). Returns 1.
    int ComputeAListOfMarkets(const char* markets);

    // How many helper threads the runs made from now on classify stocks on
    // while the walk reads the next ones, at most three: kByCores (the
    // default) as many as the cores and the machine's load allow, 0 none,
    // n up to n. The files are the same either way.
    static constexpr int kByCores = -1;
    static void SetHelpers(int helpers);

    int errors = 0;     // errors logged
    int cancelled = 0;  // 1 once the user confirmed Cancel

    struct Work;       // one market of a pass
    struct Scratch;    // the calendar and buffers of a pass
    struct StockJob;   // one stock's days to classify
    struct ListLinks;  // the child links of the user lists a pass gathered from

private:
    int Cancel();
    int ComputeList(std::string list);
    bool TakeSymbol(const char* breadthSymbol);
    void ForgetSymbol(const char* breadthSymbol);
    bool DoneSymbol(const char* breadthSymbol) const;
    bool MarketRange(short& first, short& last);
    bool StartDate();
    bool PercentStart(Work& universe, const std::vector<SymDesc>& stocks, short& first);
    bool EarliestStart(Work& universe, const std::vector<SymDesc>& stocks, short& first);
    void NoStocksMessage(const Work& universe);
    bool Recreate(short first, short previous);
    enum class Prepared { Taken, Failed, NoMemory };
    Prepared PrepareWork(short first, short last);
    bool OpenUniverse(Work& work);
    bool Gather(Work& work, const char* symbol, ClassType type);
    void CloseUniverse(Work& work);
    void CloseStarted();
    void FreeWork();
    void Compute();
    void Store(short pieceStart, short pieceEnd);
    // The market's ticker for writing, as GetTicker opens it.
    Ticker* OpenForStore(Work& record);
    void SettingDates();
    // The active stocks of the master list in its "ticker" order, read once
    // in a pass.
    const std::vector<SymDesc>& ActiveStocks();
    // Reads the active stocks and, withMarkets, the active markets in one
    // walk of the master list.
    void ReadMaster(bool withMarkets);
    // Whether the symbol is one of ActiveStocks.
    bool IsActiveStock(const std::string& symbol);
    // Whether the pass's active stock at `stock` belongs to the universe of
    // the work record, once LearnMembers has asked.
    static bool InUniverse(const Work& work, size_t stock);
    // Asks the universe about every active stock of the pass at once.
    void LearnMembers(Work& work, const std::vector<SymDesc>& stocks);
    // Reads the stock's days of the pass into the job; false when it has none.
    bool ReadStock(Ticker& stock, StockJob& job);
    // Counts the job's days into its markets' counts of the worker, on any thread.
    void Classify(const Scratch& s, StockJob& job, unsigned worker) const;

    int running = 1;
    int masterIndex = 0;
    std::vector<std::unique_ptr<Work>> work;
    std::unique_ptr<Work> started_;  // the universe StartDate opened, taken by PrepareWork
    std::vector<SymDesc> stocks_;    // ActiveStocks of the pass
    bool stocksRead_ = false;
    bool stocksFresh_ = false;                         // stocks_ read by ComputeAllMarkets, for its first pass
    std::vector<std::string> markets_;                 // the active markets of the master list
    bool marketsRead_ = false;                         // markets_ read by ComputeAllMarkets, for SettingDates
    std::unordered_set<std::string_view> stockNames_;  // of stocks_, once asked
    std::unique_ptr<Scratch> scratch_;
    MasterList* master = nullptr;
    ModelessDlg<Ormbak>* dialog = nullptr;
    HWND owner = nullptr;
    short start = 0, end = 0;
    int mode = Full;
    Market* market = nullptr;  // the market being prepared
    int percent = 101;
    std::vector<std::string> doneSymbols;
    int marketClosed = 1;
    std::string scratchDir_;                // the private folder of temporary lists, made on first use
    std::unique_ptr<ListLinks> listLinks_;  // of the lists the pass gathered from, read once
};
