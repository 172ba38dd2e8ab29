// A list of the master list's layout added to in one write run: the records
// it holds are read once, so a look-up or an add asks nothing of the list.
#pragma once

#include "market/masterlist.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class RecordAdds {
public:
    // Begins the run on the list, then takes the records it holds from read
    // (each symbol ended): inside the run, no other program adds meanwhile.
    RecordAdds(MasterList& list, const std::function<std::vector<SymDesc>()>& read);
    RecordAdds(const RecordAdds&) = delete;
    RecordAdds& operator=(const RecordAdds&) = delete;

    // The record of the symbol, held or added in the run; null when absent.
    const SymDesc* Find(const char* symbol) const;
    // As MasterList::AddTicker: 1 when the symbol is listed, already or now
    // (a listed symbol's record is left as it is), 0 when nothing can be added.
    int Add(const SymDesc& record);
    // Commits every add of the run; without it they are undone.
    bool Commit() { return run_.commit(); }

private:
    MasterList& list_;
    TBtree::WriteRun run_;
    bool indexed_;  // the list has its index "ticker", without which nothing is added
    std::unordered_map<std::string, SymDesc> records_;
};

// A screening's passed record added through its run when one is open, else
// alone (a task started other than by its StartScreening).
void AddResult(RecordAdds* run, MasterList& list, SymDesc record);
