// Collecting a universe: the master list walked in ticker order, each stock
// of the universe (or each sector or group of the ranking list, with the
// stocks beneath it as a set of its own) written to "TOVRANK.XXX" with its
// values' extremes per set in "TOVRKMN.XXX", for PerformRanks to rank.
#include "fundamentals/computerank.h"

#include "fundamentals/displayedfields.h"
#include "fundamentals/internal/scratch.h"
#include "fundamentals/internal/texts.h"
#include "market/masterlist.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/userlist.h"
#include "platform/base/fixedtext.h"

#include <cfloat>
#include <cstring>
#include <new>
#include <set>
#include <string>

using namespace ll::fund;

namespace {

// First pass of the rating: walks the master list, writes the tickers to be ranked and tracks each
// criterion's extremes. 'M' and 'L' form a single set, while 'S' and 'G' make one set per listed
// sector or group, filled by a recursive walk of the list. Each set puts a mark before its tickers
// and a block of extremes in the second file after them. When collecting ends without error or
// cancel, PerformRanks reads both files back in that order.
bool IsGroupKind(ClassType type) { return type == ctGroup || type == ctMFundGroup || type == ctPortFGroup; }

// Whether a master record is a set of the universe ('S' sectors, 'G' groups).
bool IsSetOf(char universe, ClassType type) { return universe == 'S' ? type == ctSector : IsGroupKind(type); }

}  // namespace

int ComputeRank::OpenScratchTickerRankFiles() {
    return WorkFile_(CreateScratchPair(scratchDir_, {rankFile, kRankFile, rankMinMaxFile, kRankMinMaxFile}));
}

void ComputeRank::CloseScratchTickerRankFiles() {
    DeleteScratchPair(scratchDir_, {rankFile, kRankFile, rankMinMaxFile, kRankMinMaxFile});
}

int ComputeRank::MarkNewSetOfRankTickers() {
    ScratchTicker mark{};
    mark.ticker[0] = kSetMark;
    return WorkFile_(WriteTicker(rankFile, mark, false));
}

// Writes a pair for every criterion, those of other universes included. GetMaxMinRanksForRanking
// goes through the same list in the same order, so the blocks line up as long as the criteria list
// does not change in between.
int ComputeRank::WriteMaxMinRanksForRanking() {
    for (CritereaList* c = criteria; c; c = c->next)
        if (!WorkFile_(WritePair(rankMinMaxFile, c->max, c->min))) return 0;
    return 1;
}

// Overwrites the criteria's max and min, the same fields that collecting widens, so collecting
// must be finished before the first call.
int ComputeRank::GetMaxMinRanksForRanking() {
    for (CritereaList* c = criteria; c; c = c->next)
        if (!ReadPair(rankMinMaxFile, c->max, c->min)) return 0;
    return 1;
}

// The list is opened once and kept in the member, so later universes reuse it. After a failure the
// member stays null and the next call tries again.
int ComputeRank::OpenAUserListIfNecessary() {
    if (list) return 1;
    if (!listName[0]) {
        Fail_(kTextNoList, kTextNoList);
        return 0;
    }
    // The name comes from the settings: one that could reach another folder
    // is a list that cannot be opened.
    if (IsSafeFileStem(listName)) {
        QuietErrors quiet;
        const std::string file = std::string(listName) + ".lis";
        list = new (std::nothrow) UserList(file.c_str(), NDX_READ, GetProjectPath());
        // A nonzero status means the list did not open; the object is dropped so that the null
        // test below reports it.
        if (list && list->status) {
            delete list;
            list = nullptr;
        }
    }
    if (!list) Fail_(kTextListMissing, kTextListMissingBox, listName, listName);
    return list != nullptr;
}

void ComputeRank::LogInactiveMessage(SymDesc* record) {
    if (!logInactive) return;
    const auto type = static_cast<ClassType>(record->classType);
    if (type == ctStock)
        LogMessage<Gorlan>(kTextInactiveTicker, record->ticker);
    else if (IsGroupKind(type))
        LogMessage<Gorlan>(kTextInactiveGroup, "Group", record->ticker);
    else if (type == ctSector)
        LogMessage<Gorlan>(kTextInactiveGroup, "Sector", record->ticker);
}

void ComputeRank::RankAUniverse(char universe) {
    // Leaves before any scratch file is made when no criterion belongs to this universe.
    if (!InitializeRankExtremes(criteria, universe, 0)) return;
    if (!OpenScratchTickerRankFiles()) return;
    const bool whole = universe == 'M' || universe == 'L';
    // A whole universe gets its one mark ahead of the walk; sectors and groups are marked one by
    // one inside the loop.
    if (whole && !MarkNewSetOfRankTickers()) return;
    if (universe != 'M' && !OpenAUserListIfNecessary()) return;
    char title[128];
    BuildRankingTitle(title, universe, listName);
    SetTitle(title);
    SetLine1("Collecting Fundamental Data");

    const int index = master->OpenIndex("ticker");
    for (int more = index > 0 && master->DbFirst(index); more && ok && !cancelled; more = master->DbNext(index)) {
        SymDesc record{};
        master->GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        // The bytes are copied raw from the table, so the ticker is terminated here before it is
        // used as text.
        record.ticker[sizeof record.ticker - 1] = 0;
        if (!record.ticker[0]) continue;
        const auto type = static_cast<ClassType>(record.classType);
        NODEKEEPER node{};
        if (whole) {
            // The list is consulted for 'L' only, as 'M' gets here without opening one.
            if (type != ctStock || (universe == 'L' && !list->FindSymbol(record.ticker, node))) continue;
            if (RankCanceled(0)) break;  // polled where there is work, not on every record
            if (!record.active) {
                LogInactiveMessage(&record);
                continue;
            }
            SetLine2(record.ticker);
            record.urc[sizeof record.urc - 1] = 0;
            CollectData(record.ticker, record.urc, universe);
        } else if (IsSetOf(universe, type) && list->FindSymbol(record.ticker, node)) {
            if (RankCanceled(0)) break;
            if (!record.active) {
                LogInactiveMessage(&record);
                continue;
            }
            SetLine2(record.ticker);
            if (!MarkNewSetOfRankTickers()) break;
            const int walked = TraverseListForStocks(&node, universe, type);
            // Must come after the walk, which widens the extremes, and before the reset, which
            // discards them. It is also done when the walk was stopped, so the mark already
            // written has its block.
            if (!WriteMaxMinRanksForRanking()) break;
            InitializeRankExtremes(criteria, universe, 0);
            if (!walked) break;
            // The walk's master lookups moved the index; back to this record.
            char key[NDX_MAXKEY];
            master->MakeKey(index, key, "s", record.ticker);
            // Without an exact match DbNext would not carry on from this record, so the loop ends.
            if (!master->DbSearch(index, key, NDX_EXACT)) break;
        }
    }
    if (index > 0) master->CloseIndex(index);
    // The single set of a whole universe gets its block here, once every ticker has been seen.
    if (whole && ok) WriteMaxMinRanksForRanking();
    if (!cancelled && ok) {
        PerformRanks(universe);
        CloseScratchTickerRankFiles();
    }
    SetTitle("");
}

// Collects the stocks beneath a node depth first and returns 0 if cancelled or failed, which stops
// the levels above as well. In a list where A holds B and B holds A, the second A is already on
// the path, so that branch returns 1 and the walk goes on.
int ComputeRank::TraverseListForStocks(NODEKEEPER* node, char universe, ClassType type) {
    if (!walkPath_.insert(node->symbol).second) return 1;  // a list that loops ends its walk
    int result = 1;
    for (NODEKEEPER& child : list->Children(node->symbol)) {
        if (RankCanceled(0) || !ok) {
            result = 0;
            break;
        }
        SymDesc record{};
        ll::CopyText(record.ticker, child.symbol);
        // A child unknown to the master list is skipped along with everything beneath it, and so
        // is an inactive one.
        if (!master->FindTicker(&record)) continue;
        if (!record.active) {
            LogInactiveMessage(&record);
            continue;
        }
        const auto childType = static_cast<ClassType>(record.classType);
        // Ends this level but leaves the result at 1, so the level above continues with its next
        // child.
        if (IsGroupClass(type) && childType == type) break;
        if (childType == ctStock) {
            SetLine2(record.ticker);
            record.urc[sizeof record.urc - 1] = 0;
            CollectData(record.ticker, record.urc, universe);
        }
        // Passes the child's type on, so the class test one level down compares with the direct
        // parent, not with the set's top node.
        if (!TraverseListForStocks(&child, universe, childType)) {
            result = 0;
            break;
        }
    }
    // The path holds just the symbols between the top node and this one. Removing the symbol on
    // the way out lets it be walked again under another branch.
    walkPath_.erase(node->symbol);
    return result;
}

void ComputeRank::CheckAndSaveMaxAndMins(FundDesc* record, CritereaList* criterion) {
    // Two separate tests, because the first value after a reset has to set both extremes.
    if (record->value > criterion->max) criterion->max = record->value;
    if (record->value < criterion->min) criterion->min = record->value;
}

void ComputeRank::CollectData(const char* ticker, char* userCode, char universe) {
    // Shared by all criteria of this ticker, so its price need not be read again for each field.
    float close = 0;
    bool written = false, anyRecord = false;
    for (CritereaList* c = criteria; c && ok; c = c->next) {
        if (c->criteria.source != universe) continue;
        FundDesc record{};
        ll::CopyText(record.tick, ticker);
        record.service = Service_();
        record.fieldnum = c->criteria.fieldnum;
        const bool found = fundData->FindFundamentals(&record);
        if (found) {
            anyRecord = true;
            GetPriceAdjustedField(&close, ticker, &record, settingsFile.c_str(), logNoData, fieldsType, numeratorSet,
                                  denominatorSet, multiplySet, factorSet, factors);
            CheckRangeValue(&record.value, &c->criteria);
        }
        if (found && record.value != FLT_MAX) {
            CheckAndSaveMaxAndMins(&record, c);
            // The ticker is written once, at its first available value, however many criteria have
            // one; RankData looks up every criterion again for itself.
            if (!written) {
                ScratchTicker entry{};
                ll::CopyText(entry.ticker, ticker);
                ll::CopyText(entry.userCode, userCode);
                if (!WorkFile_(WriteTicker(rankFile, entry, false))) return;
                written = true;
            }
        } else if (CodesFromField_(c->criteria.fieldnum) && *userCode && overwrite) {
            // The file's code is cleared, and then the local copy, so that later criteria do not
            // clear it again.
            CreateAndSetUrcCode(ticker, urcCode, -1);
            *userCode = 0;
        }
    }
    // What follows is for tickers without a single stored record among this universe's criteria; a
    // record whose value is not available still counts as found.
    if (anyRecord) return;
    if (logNoData) LogMessage<Gorlan>(kTextNoFields, ticker);
    EliminateFundamentalRating(ticker);
    if (setUrc && overwrite && *userCode) {
        CreateAndSetUrcCode(ticker, urcCode, -1);
        *userCode = 0;
    }
}
