// CompGroup: computes the daily series of group-class tickers (Group, Sector,
// MFund Group, PortF Group) as a chained index of their members' average
// close-to-close ratio, and writes it into each group's data file. The level
// is chained in chunks of at most 1,024 days, each continuing from the stored
// bar before it; a cancelled run still finishes its group.
#pragma once

#include "series/beltro/api.h"

#include "market/masterlist.h"
#include "series/beltro/library.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ll {
class MemberBars;
class SumsWorker;
}  // namespace ll
class Ticker;
class UserList;

class BELTRO32_API CompGroup {
public:
    enum CompMode : int { Full = 0, Range = 1, Update = 2 };
    // Which groups a call computes, as bits.
    enum Propagate : int { Self = 1, Children = 2, Parents = 4 };

    static constexpr int kChunkDays = 1024;

    // Sums of one day over the members with a valid bar that day. The four
    // price sums lie in the order of a bar's prices, so that a bar adds to
    // them in one four-lane step.
    struct DaySums {
        int64_t weight;
        float openSum, highSum, lowSum, closeSum;
        int64_t volumeSum;  // 64 bits: share-count weights times volumes outgrow 32
    };

    // In range mode a start or end of 0x8000 means the last business day; the
    // other modes ignore both. A failure to set up (work memory, master list,
    // progress dialog) is logged and counted, and every compute call then
    // returns 0. A null owner gives a dialog without owner.
    CompGroup(HWND owner, CompMode mode, short start, short end);
    ~CompGroup();
    CompGroup(const CompGroup&) = delete;
    CompGroup& operator=(const CompGroup&) = delete;

    // Computes the group in the list file (of the project directory) as the
    // bits say: the groups below it first, then itself, then those above. A
    // symbol the list lacks is nothing to do. 0 when cancelled or on a fatal
    // error (the list cannot be opened), else 1.
    int ComputeAGroupInAList(const char* groupSymbol, const char* listFile, int bits);
    // The same in every "*.lis" of the project directory, stopping at the first 0.
    int ComputeAGroupInAllLists(const char* groupSymbol, int bits);
    // Every group of the list, then its root when that is a group.
    int ComputeAList(const char* listFile);
    // ComputeAList for every "*.lis" of the project directory, stopping at the first 0.
    int ComputeAllLists();
    int GetNumberOfErrors();

    int errors = 0;  // errors logged or counted so far

private:
    struct GroupRun;  // the state of one group's computation

    int Cancel(int earlier);
    int ChildrenOf(const char* symbol);
    int TakeChild(const char* parent, const char* child);
    int GroupOnce(const SymDesc& record);
    int SelfOf(const char* symbol);
    int ParentsOf(const char* symbol);
    int OneGroup(const SymDesc& record);
    int ListGroup(GroupRun& run);
    int PortfolioGroup(GroupRun& run);
    bool StartSums(GroupRun& run);
    void AccumulateChunks(GroupRun& run, int64_t weight, bool isShort);
    int StoreAndFinish(GroupRun& run);
    int Finish(GroupRun& run);
    Ticker* OpenMember(const SymDesc& record);
    void TakeMember(GroupRun& run, const SymDesc& record, const char* listSymbol);
    void Accumulate(GroupRun& run, ll::MemberBars& bars, short chunkStart, int days);
    void Store(GroupRun& run, short chunkStart, int days);
    bool FindMaster(const char* symbol, SymDesc& record);
    void SetListStatus(const char* symbol, int active);
    void WriteStatuses();
    const std::vector<std::string>& ChildSymbols(const std::string& parent);
    void LookUp(const std::vector<std::string>& symbols);

    std::unique_ptr<DaySums[]> sums;  // one slot per day of the group being computed
    int sumDays = 0;
    std::unique_ptr<ll::SumsWorker> worker;  // adds members into the sums
    UserList* list = nullptr;
    MasterList* master = nullptr;
    Ticker* group = nullptr;
    Ticker* member = nullptr;
    ModelessDlg<Beltro>* dialog = nullptr;
    HWND owner;
    short start, end;
    CompMode mode;
    std::set<std::string> walkPath;  // the groups the children walk is inside
    // The symbols walked below, and the groups computed, in this call.
    std::set<std::string> walked_, computed_;
    // The link states this call has set in the open list: a symbol listed in
    // several groups is set once, not once per group and chunk.
    std::map<std::string, int> statusSet;
    std::vector<std::pair<std::string, int>> statusesDue_;  // set, not yet written
    // Master records of members that are not groups, as looked up in this
    // call; only a group's own record changes while a call runs (as it closes).
    std::map<std::string, SymDesc> memberRecords;
    // The children of each symbol in the open list, read once per call (the
    // walks change only link states, never which links there are).
    std::map<std::string, std::vector<std::string>> children;
};
