// The passes of the CD import and of the advanced ticker delete: screening
// a data CD's master list, copying what passed into the first equity
// directory, screening local tickers, and deleting what passed. Each class
// serves one pass; the result and source lists are record tables of the
// master list's layout that the caller makes and keeps.
#pragma once

#include "tasks/api.h"
#include "tasks/tictask.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class ChangeListStatuses;
class CDelSymsInAllLists;
class RecordAdds;

// The user's choice, filled by the database manager's wizard.
struct CDImportStruct {
    int32_t takeAll;              // every symbol passes
    int32_t descriptionFilterOn;  // a description holding descriptionText passes
    int32_t screenOn;             // the other symbols go through the screens below
    int32_t skipExisting;         // CD screening: leave out symbols already local
    char cdPath[257];             // the CD's folder (mount point)
    // Market codes to accept, ';'-separated codes of at most 2 characters;
    // empty accepts every market. Twelve codes fit.
    char marketCode[36];
    char descriptionText[36];  // compared without regard to case
    int32_t priceLimitOn;      // the average close against priceLimit
    int32_t priceRangeOn;      // else against rangeLow and rangeHigh
    int32_t priceDays;         // periods averaged for the price screens
    float priceLimit;
    char priceOp[3];  // comparison texts: see ConditionMet
    float rangeLow;
    float rangeHigh;
    char rangeLowOp[3];
    char rangeHighOp[3];
    int32_t volumeOn;  // the average volume against volumeLimit
    int32_t volumeLimit;
    char volumeOp[3];
    int32_t volumeDays;
    int32_t priceOrVolume;  // with both screens: 1 either suffices, 0 both
    int32_t daily;          // price and volume screens: 1 daily, 0 weekly
    int32_t ruleOn;         // the rule ruleName of ruleFile must hold
    int32_t ruleDaily;      // the rule runs on daily (1) or weekly (0) data
    char ruleFile[257];
    char ruleName[512];
    int32_t removeFromLists;  // delete: leave every list (1) or turn inactive there (0)
};

// Walks the CD's master list and adds the CD records that pass the screens
// to the result list.
class HABLEN32_API DoCDScreening : public CTictask {
public:
    DoCDScreening(TicTaskStruct* task, CDImportStruct* options, int init, int disableOwner, MasterList* result);
    ~DoCDScreening() override;

    // Compiles the rule file when a rule screens (a file that does not
    // compile starts nothing), opens the local master list and walks the CD.
    void StartScreening(HWND window);

    // The CD's master list; while its master files are missing the user is
    // asked to insert the CD (No stops the run).
    int OpenMasterList() override;
    // The CD's records are read in one read run, then each is screened.
    void DoMasterList() override;
    void OpenTicker(const char* symbol) override;  // the framework opens nothing
    void OpenTickerOnCD();
    int OpenUserMasterTickerList();
    void DoTask() override;

    CDImportStruct* options;
    MasterList* localList = nullptr;
    int localIndex = 0;
    MasterList* resultList;
    char cdSource[257]{};
    char lowerDescription[36]{};

private:
    // True when the local master list has the symbol. Its symbols are read
    // once a screening, in one read run, where a lookup per CD symbol would
    // cost a query each.
    bool IsLocal(const char* symbol);

    std::optional<std::unordered_set<std::string>> localSymbols_;
    RecordAdds* results_ = nullptr;  // the result list's adds while StartScreening runs
};

// Copies the result list's ".dta" files from the CD into the first equity
// directory, lists their master records and makes them active in every list.
class HABLEN32_API DoCopy : public CTictask {
public:
    DoCopy(TicTaskStruct* task, CDImportStruct* options, int init, int disableOwner, MasterList* source);

    // firstSymbol (at least 9 bytes, empty) receives the first symbol copied.
    void StartCopy(HWND window, char* firstSymbol);

    int OpenMasterList() override;  // the caller's list, index "ticker"
    void DoTask() override;

    CDImportStruct* options;
    MasterList* sourceList;
    char cdSource[257]{};
    ChangeListStatuses* statuses = nullptr;
    char* firstSymbol = nullptr;
    int copied = 0;  // files copied in this run

private:
    // Gives each copied ticker its master record, all in one write run.
    void ListCopied();

    // Each copied symbol with the first bytes of its file, which give its record.
    struct Copied {
        std::string symbol;
        std::array<uint8_t, kDtaHeaderBytes> start;
    };
    std::vector<Copied> copied_;
};

// Screens the caller's selection of local tickers into the result list.
class HABLEN32_API DoDeleteScreening : public CTictask {
public:
    DoDeleteScreening(TicTaskStruct* task, CDImportStruct* options, int init, int disableOwner, MasterList* result);

    void StartScreening(HWND window);
    void DoTask() override;

    CDImportStruct* options;
    MasterList* resultList;
    char lowerDescription[36]{};

private:
    RecordAdds* results_ = nullptr;  // the result list's adds while StartScreening runs
};

// Deletes the source list's tickers and takes them out of, or turns them
// inactive in, every list. A ticker that cannot be deleted (another program
// holds its file) is logged and stays in its lists.
class HABLEN32_API DoTickerDelete : public CTictask {
public:
    DoTickerDelete(TicTaskStruct* task, CDImportStruct* options, int init, int disableOwner, MasterList* source);

    void StartDelete(HWND window);

    int OpenMasterList() override;  // the caller's list, index "ticker"
    void DoTask() override;

    CDImportStruct* options;
    MasterList* sourceList;
    ChangeListStatuses* statuses = nullptr;
    CDelSymsInAllLists* removals = nullptr;
};

// The price and volume screens over the ticker's last periods (daily, or
// Friday records when weekly); 1 when the ticker passes.
HABLEN32_API int CheckPriceVolumeLevel(Ticker* ticker, CDImportStruct* options);
// 1 when the compiled rule ruleName holds on the ticker's last day.
HABLEN32_API int CheckRWKRule(Ticker* ticker, CDImportStruct* options);
// "<" less, "<=" (any longer text starting '<') at most, "=" equal, ">"
// greater, ">=" (any longer text starting '>') at least; anything else 0.
HABLEN32_API int ConditionMet(double value, double limit, const char* comparison);
