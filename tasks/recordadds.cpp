// RecordAdds: the list's symbols are known from one read at the start and
// kept up with every add, so an add is the record written and nothing more.
#include "tasks/internal/recordadds.h"

#include <cstring>

namespace {

std::string Symbol(const char* ticker) { return std::string(ticker, strnlen(ticker, sizeof SymDesc::ticker - 1)); }

}  // namespace

RecordAdds::RecordAdds(MasterList& list, const std::function<std::vector<SymDesc>()>& read) : list_(list), run_(list) {
    const int index = list.status ? -1 : list.OpenIndex("ticker");
    indexed_ = index > 0;
    if (indexed_) list.CloseIndex(index);
    if (!indexed_) return;
    for (const SymDesc& record : read()) records_.emplace(Symbol(record.ticker), record);
}

const SymDesc* RecordAdds::Find(const char* symbol) const {
    const auto at = indexed_ ? records_.find(Symbol(symbol)) : records_.end();
    return at == records_.end() ? nullptr : &at->second;
}

int RecordAdds::Add(const SymDesc& record) {
    if (!indexed_) return 0;
    std::string symbol = Symbol(record.ticker);
    if (records_.count(symbol)) return 1;
    list_.PutRawBuffer(reinterpret_cast<const char*>(&record), sizeof record);
    if (!list_.DbAdd()) return 0;
    records_.emplace(std::move(symbol), record);
    return 1;
}

void AddResult(RecordAdds* run, MasterList& list, SymDesc record) {
    if (run)
        run->Add(record);
    else
        list.AddTicker(&record);
}
