// Fundamental rating and ranking: every ticker's fields of the current
// strategy ranked 0..999 against the other tickers of each field's universe
// (the master list, a user list, each sector or each group of that list), the
// ranks stored in "funddata", combined by weight into a score per ticker, and
// the scores turned into an overall rating (field 998) with a report, a report
// list of the best and, when asked, user codes. Scratch files live in the
// first equity directory and are gone when the object is.
#pragma once

#include "fundamentals/fundtables.h"
#include "fundamentals/library.h"
#include "market/classtype.h"
#include "platform/winmsg/window.h"

#include <set>
#include <string>

class MasterList;
class UserList;
struct NODEKEEPER;
struct SymDesc;
struct Gorlan;
template <class Library>
class ModelessDlg;

// A ranked criterion with its weight share and its extremes in the current set.
struct CritereaList {
    CritDesc criteria;
    double normalizedWeight;
    double max;
    double min;
    CritereaList* next;
};

// An "F%d" setting as the rating reads it: the last character is the
// operator, the text before it the operand.
struct tagFactorStruct {
    int16_t fieldnum;
    double operand;
    char op;
    tagFactorStruct* next;
};

class GORLAN32_API ComputeRank {
public:
    // Opens the tables and reads the settings; quiet: messages go to the log,
    // else to message boxes.
    explicit ComputeRank(int quiet);
    ~ComputeRank();
    ComputeRank(const ComputeRank&) = delete;
    ComputeRank& operator=(const ComputeRank&) = delete;

    // One run: the universes 'M', 'L', 'S', 'G' in turn, then the rating.
    // Nonzero when it ran to its end.
    int ProceedWithRank(HWND owner);

    void CreateRnkModelessBox(HWND owner);
    void SetTitle(const char* text);
    void SetLine1(const char* text);
    void SetLine2(const char* text);

protected:
    int OpenFundamentalFiles();
    int MakeLinkedListofCritereaStructuresThatAreRanked();
    void FreeCritereaListStructures();
    void GetRankingPreferences();
    int OpenAUserListIfNecessary();
    void RankAUniverse(char universe);
    int TraverseListForStocks(NODEKEEPER* node, char universe, ClassType type);
    void LogInactiveMessage(SymDesc* record);
    void CollectData(const char* ticker, char* userCode, char universe);
    void CheckAndSaveMaxAndMins(FundDesc* record, CritereaList* criterion);
    int MarkNewSetOfRankTickers();
    int WriteMaxMinRanksForRanking();
    int GetMaxMinRanksForRanking();
    void PerformRanks(char universe);
    void RankData(const char* ticker, char* userCode, char universe);
    int CreateNormalizedValue(double max, double min, char order, double value);
    void ComputeFundamentalRating();
    void EliminateFundamentalRating(const char* ticker);
    int OpenScratchTickerRankFiles();
    void CloseScratchTickerRankFiles();
    int OpenScratchRatingFiles();
    void CloseAndDeleteScratchRatingFiles();
    int RankCanceled(int noAsk);

    HWND owner = nullptr;
    ModelessDlg<Gorlan>* dialog = nullptr;
    int cancelled = 0;
    CritereaList* criteria = nullptr;
    tagFactorStruct* factors = nullptr;
    int ok = 1;
    char urcCode[4] = {};
    int setUrc = 0, overwrite = 0, fromRating = 0;
    short urcField = -1;
    unsigned char numeratorSet[64] = {}, denominatorSet[64] = {}, multiplySet[64] = {}, factorSet[64] = {};
    int ignoreNA = 0, logNA = 1, logInactive = 1, logNoData = 1;
    std::string settingsFile;  // project path + "rivozev.ini", whole
    FundData* fundData = nullptr;
    MasterList* master = nullptr;
    UserList* list = nullptr;
    int quiet;
    char fieldsType[40] = {};
    char listName[9] = {};
    int rankFile = -1, rankMinMaxFile = -1, rateFile = -1, rateMinMaxFile = -1;
    int weighted = 0;
    double scoreMin = 0, scoreMax = 0;

private:
    // Reports a fatal error: message quietId to the log when quiet, else
    // boxId in a box (after the error beep) with the caption; fill is the
    // text's "%s".
    void Fail_(int quietId, int boxId, const char* fill = nullptr, const char* caption = "Error");
    // A step on the scratch files: reports the work-file error unless it was done.
    bool WorkFile_(bool done);
    // The service letter of every record: the fields type's first letter.
    char Service_() const { return fieldsType[0]; }
    bool CodesFromField_(short field) const { return setUrc && !fromRating && field == urcField; }

    char scratchDir_[256] = {};       // the first equity directory
    std::set<std::string> walkPath_;  // the symbols on the way down a list walk
};

// Sets the extremes of the universe's criteria so that the first value
// becomes both; nonzero when a criterion belongs to the universe.
GORLAN32_API int InitializeRankExtremes(CritereaList* list, char universe, int ignored);
// Shares out the positive weights of the ranked criteria of the service;
// nonzero when there are any.
GORLAN32_API int NormalizeWeights(CritereaList* list, char service);
// The "URCSettings": SetUrc (off when UrcCode is empty), Overwrite, the code
// prefix (up to 3 characters), whether codes come from the rating
// (GenerateFrom 0), and the field of rank-based codes (-1 when SetUrc is off).
GORLAN32_API void GetRankUrcSettings(int* setUrc, int* overwrite, char* code, int* fromRating, short* field,
                                     const char* settingsFile);
// Sets the ticker's user code to the prefix and the value in three digits
// ("URC007"), or clears it for a value below 0.
GORLAN32_API void CreateAndSetUrcCode(const char* symbol, const char* prefix, int value);
// The progress caption of a universe.
GORLAN32_API void BuildRankingTitle(char* text, char universe, const char* listName);
// Reads the ';' list of the key into the 64-byte set.
GORLAN32_API void BuildNumDenomFields(unsigned char* set, const char* key, const char* section,
                                      const char* settingsFile);
// Reads the "F%d" settings of the selected fields into the set and the list.
GORLAN32_API void BuildFactorFields(unsigned char* set, const char* section, tagFactorStruct** factors,
                                    const char* settingsFile);
GORLAN32_API void DeleteFactorSettings(tagFactorStruct** factors);
// Adjusts a value of a price field by the ticker's last close (read once per
// ticker into *close) and then by its factor; logs why a ticker cannot be
// adjusted when log is set. Returns 1.
GORLAN32_API int GetPriceAdjustedField(float* close, const char* ticker, FundDesc* record, const char* settingsFile,
                                       int log, const char* section, const unsigned char* numeratorSet,
                                       const unsigned char* denominatorSet, const unsigned char* multiplySet,
                                       const unsigned char* factorSet, tagFactorStruct* factors);
