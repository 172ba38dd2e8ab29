// What changed in the master list during a build, found by comparing every
// record with the one read at the start, byte for byte, and decided for each
// symbol by whether its data file is on disk.
#include "tasks/internal/mastercatchup.h"

#include "market/classtype.h"
#include "market/quieterrors.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"

#include <cstring>
#include <string_view>

namespace {

// The constructor keeps one reading of a table, keyed by symbol, and Into compares a later reading
// with it. Into first carries new and altered records into the scratch list, then deals with
// symbols that have gone. It stops with false at the first write the scratch list refuses.
bool SameRecord(const SymDesc& a, const SymDesc& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string_view SymbolOf(const SymDesc& record) { return ll::GetField(record.ticker, sizeof record.ticker); }

bool DataFileExists(const SymDesc& record) {
    // One byte more than each field, so a field filled to its last byte still leaves room for the
    // terminator.
    char symbol[sizeof record.ticker + 1], path[sizeof record.path + 1];
    ll::CopyText(symbol, SymbolOf(record));
    ll::CopyText(path, ll::GetField(record.path, sizeof record.path));
    QuietErrors quiet;
    return TOV_Access(FullPath(static_cast<ClassType>(record.classType), symbol, path)) > 0;
}

}  // namespace

namespace ll {

std::optional<MasterCatchUp::Records> MasterCatchUp::Read(const std::string& directory, const char* table) {
    QuietErrors quiet;
    MasterList list(1, table, directory.c_str());
    if (list.status) return std::nullopt;
    Records records;
    const int index = list.OpenIndex("ticker");
    for (int found = list.DbFirst(index); found; found = list.DbNext(index)) {
        // Zeroed first, so a byte the read leaves alone cannot make SameRecord see a change.
        SymDesc record{};
        list.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        records[std::string(SymbolOf(record))] = record;
    }
    list.CloseIndex(index);
    return records;
}

MasterCatchUp::MasterCatchUp(const std::string& directory, const char* table)
    : before_(Read(directory, table).value_or(Records{})) {}

bool MasterCatchUp::Into(MasterList& scratch, const std::string& directory, const char* table) const {
    const std::optional<Records> read = Read(directory, table);
    // A table that cannot be read adds nothing and counts as success.
    if (!read) return true;
    const Records& now = *read;
    for (const auto& [symbol, record] : now) {
        const auto was = before_.find(symbol);
        if (was != before_.end() && SameRecord(was->second, record)) continue;
        if (!DataFileExists(record)) continue;
        SymDesc copy = record;
        SymDesc present = record;
        // The lookup gets its own copy, so the record stored is the one read above whatever the
        // lookup does to its argument.
        if (!(scratch.FindTicker(&present) ? scratch.UpdateTicker(&copy) : scratch.AddTicker(&copy))) return false;
    }
    for (const auto& [symbol, record] : before_) {
        if (now.count(symbol)) continue;
        SymDesc listed = record;
        // With A and B before and only A now, B is deleted if scratch lists it and its data file
        // is gone; otherwise its entry stays.
        if (scratch.FindTicker(&listed) && !DataFileExists(listed) && !scratch.DelTicker(&listed)) return false;
    }
    return true;
}

}  // namespace ll
