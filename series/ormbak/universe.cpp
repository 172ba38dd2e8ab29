// The universe of a breadth symbol: every stock ("ALLSTOCK"), a user list of
// the project directory, or the stocks found under a Group or Sector of the
// user lists, gathered beside a temporary list in a private folder.
#include "series/ormbak/compmarket.h"

#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/suiteio/files.h"
#include "series/ormbak/internal/work.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

// The market's universe is the one StartDate opened for it, when it did.
CompMarket::Prepared CompMarket::PrepareWork(short first, short last) {
    std::unique_ptr<Work> record;
    if (started_ && started_->name == market->GetName()) {
        record = std::move(started_);
    } else {
        CloseStarted();
        record.reset(new (std::nothrow) Work);
        if (!record) return Prepared::NoMemory;
        record->name = market->GetName();
        record->breadthSymbol = market->GetGrpFileName();
        if (record->breadthSymbol != "ALLSTOCK" && !OpenUniverse(*record)) {
            CloseUniverse(*record);
            return Prepared::Failed;
        }
    }
    record->first = first;
    record->last = last;
    work.push_back(std::move(record));
    return Prepared::Taken;
}

bool CompMarket::OpenUniverse(Work& record) {
    const char* symbol = record.breadthSymbol.c_str();
    const std::string listFile = record.breadthSymbol + ".lis";
    QuietErrors quiet;
    if (TOV_Access((std::string(GetProjectPath()) + listFile).c_str()) > 0) {
        record.kind = 0;
        record.universe.reset(new (std::nothrow) UserList(listFile.c_str(), TICKER_READ, GetProjectPath()));
        if (!record.universe || record.universe->status) {
            record.universe.reset();
            LogMessage<Ormbak>(kTextListOpen, symbol, record.name.c_str());
            ++errors;
            return false;
        }
        return true;
    }
    SymDesc found{};
    std::strncpy(found.ticker, symbol, sizeof found.ticker - 1);
    if (!master->FindTicker(&found)) {
        LogMessage<Ormbak>(kTextSymbolMissing, symbol, record.name.c_str());
        ++errors;
        return false;
    }
    const ClassType type = static_cast<ClassType>(found.classType);
    if (type == ctSector) {
        record.kind = 4;
    } else if (type == ctGroup || type == ctPortFGroup || type == ctMFundGroup) {
        record.kind = 3;
    } else {
        LogMessage<Ormbak>(kTextNotUniverse, symbol, record.name.c_str());
        ++errors;
        return false;
    }
    // The temporary list lives in a folder only this user can reach, made
    // once per run and removed with it.
    if (scratchDir_.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/TOVXXXXXX";
        if (mkdtemp(pattern.data())) scratchDir_ = pattern + "/";
    }
    static int serial = 0;
    const std::string name = "TOV" + std::to_string(++serial) + ".lis";
    record.tempName = scratchDir_ + name;
    if (!scratchDir_.empty())
        record.universe.reset(new (std::nothrow) UserList(name.c_str(), TICKER_CREATE, scratchDir_.c_str()));
    if (!record.universe || record.universe->status) {
        record.universe.reset();
        LogMessage<Ormbak>(kTextTempList, record.tempName.c_str(), record.name.c_str());
        ++errors;
        return false;
    }
    return Gather(record, symbol, type);
}

// Gathers the active stocks under the symbol in the first list that yields
// any. The walk asks the gathered names, so the temporary list stays empty:
// it is still made, as a universe that cannot have one fails.
bool CompMarket::Gather(Work& record, const char* symbol, ClassType type) {
    const std::string pattern = std::string(GetProjectPath()) + "*.lis";
    std::vector<std::string> files;
    alignas(8) char state[TOV_FIND_STATE_SIZE];
    for (const char* name = TOV_FindFirst(pattern.c_str(), state); name; name = TOV_FindNext(state))
        files.emplace_back(name);
    bool held = false;
    int gathered = 0;
    for (const std::string& file : files) {
        if (gathered) break;
        QuietErrors quiet;
        UserList list(file.c_str(), TICKER_READ, GetProjectPath());
        TBtree::ReadRun reads(list);
        NODEKEEPER node;
        if (list.status || !list.FindSymbol(symbol, node)) continue;
        held = true;
        dialog->SetLine1("Collecting Stocks");
        // The links below the symbol come from one walk of the list, which
        // serves every universe of the pass gathered from it; the symbol's
        // own, from its look-up (a name past 8 characters has none in the
        // walk).
        const std::vector<NODEKEEPER> top = list.Children(symbol);
        if (!listLinks_) listLinks_ = std::make_unique<ListLinks>();
        auto [walked, fresh] = listLinks_->byFile.try_emplace(file);
        if (fresh) walked->second = list.ChildrenByParent();
        const std::unordered_map<std::string, std::vector<NODEKEEPER>>& below = walked->second;
        const std::vector<NODEKEEPER> none;
        std::set<std::string> seen{symbol};
        std::vector<std::string> stack{symbol};
        while (!stack.empty()) {
            const std::string parent = stack.back();
            stack.pop_back();
            const auto listed = parent == symbol ? below.end() : below.find(parent);
            const std::vector<NODEKEEPER>& children = parent == symbol        ? top
                                                      : listed == below.end() ? none
                                                                              : listed->second;
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                if (!child->symbol[0] || !seen.insert(child->symbol).second) continue;
                stack.emplace_back(child->symbol);
            }
            if (parent == symbol) continue;
            if (IsActiveStock(parent)) {
                record.gathered.insert(parent);
                dialog->SetLine2(parent.c_str());
                ++gathered;
            }
        }
        dialog->SetLine1("");
    }
    if (gathered) return true;
    if (held)
        LogMessage<Ormbak>(kTextNoListStocks, type == ctSector ? "Sector" : "Group", symbol);
    else
        LogMessage<Ormbak>(kTextNotInList, symbol, record.name.c_str());
    LogMessage<Ormbak>(kTextCannotCompute, record.name.c_str());
    ++errors;
    return false;
}

// A user list answers for every stock from its names read in one walk,
// rather than two look-ups per stock; a group or sector answers from the
// stocks gathered under it.
void CompMarket::LearnMembers(Work& record, const std::vector<SymDesc>& stocks) {
    if (!record.universe || record.membersKnown) return;
    record.membersKnown = true;
    record.members.assign(stocks.size(), 0);
    if (record.kind != 0) {
        for (size_t i = 0; i < stocks.size(); ++i) record.members[i] = record.gathered.count(stocks[i].ticker) != 0;
        return;
    }
    const std::unordered_set<std::string> listed = record.universe->ListedSymbols();
    for (size_t i = 0; i < stocks.size(); ++i) record.members[i] = listed.count(stocks[i].ticker) != 0;
}

bool CompMarket::InUniverse(const Work& record, size_t stock) { return !record.universe || record.members[stock]; }

void CompMarket::CloseUniverse(Work& record) {
    record.universe.reset();
    if (!record.tempName.empty()) {
        QuietErrors quiet;
        TOV_Delete(record.tempName.c_str());
        record.tempName.clear();
    }
}

void CompMarket::CloseStarted() {
    if (started_) CloseUniverse(*started_);
    started_.reset();
}

void CompMarket::FreeWork() {
    for (std::unique_ptr<Work>& record : work) CloseUniverse(*record);
    work.clear();
    listLinks_.reset();
    CloseStarted();
}
