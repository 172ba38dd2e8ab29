// GlobalPrefs: per registered indicator whether it is selected, its display
// position and its pens, the records kept in display order. Indicators the
// file does not know (new custom ones, say) go after all it knows.
#include "indicators/internal/libfiles.h"
#include "indicators/internal/prefformat.h"
#include "indicators/internal/prefsets.h"
#include "indicators/internal/registry.h"
#include "indicators/prefs.h"
#include "platform/base/fixedtext.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

namespace {
// Keeps one record per registered indicator in display order, with position_ leading from a
// registry index back to the record's place. Load sets the registry's defaults and lays the file's
// settings over them by name. The setters change memory alone until Save writes the records.
// Whatever moves a record has to keep its order field and position_ in step.
constexpr int16_t kUnknownOrder = 0x7FFF;
}

GlobalPrefs::GlobalPrefs(const char* file) : count(0), filename{}, cursor(0), loaded(0) {
    ll::CopyText(filename, file);
}

GlobalPrefs::~GlobalPrefs() = default;

int GlobalPrefs::Load() {
    if (loaded) return 1;
    LoadFromDefaults();
    LoadFromFile();
    // Set even when the file could not be read: the defaults then stand, and later calls don't try
    // the file again.
    loaded = 1;
    return 1;
}

void GlobalPrefs::Reindex() {
    // An index without a record keeps -1. Records with the indexes 2, 0, 1 give position_ = {1, 2,
    // 0}.
    position_.assign(records.size(), -1);
    for (size_t k = 0; k < records.size(); ++k)
        if (records[k].index >= 0 && records[k].index < static_cast<int>(position_.size()))
            position_[records[k].index] = static_cast<int>(k);
}

void GlobalPrefs::LoadFromDefaults() {
    const int n = ll::RegistrySize();
    records.assign(static_cast<size_t>(n), GlobalPrefData{});
    count = static_cast<short>(n);
    for (int i = 0; i < n; ++i) {
        GlobalPrefData& r = records[i];
        ll::CopyText(r.name, ll::RegistryName(i));
        r.index = static_cast<int16_t>(i);
        r.selected = static_cast<int16_t>(ll::RegistryDefaultSelection(i));
        r.order = static_cast<int16_t>(i);
        r.pen1 = r.pen2 = r.pen3 = -1;
    }
    Reindex();
}

// Returns the number of bytes read, or -1 when the file is unreadable or incomplete. An incomplete
// file changes no selection or pen.
int GlobalPrefs::LoadFromFile() {
    if (records.empty()) LoadFromDefaults();
    std::vector<uint8_t> bytes;
    if (!ll::ReadLibraryFile(ll::LibraryFilePath(filename), bytes)) return -1;
    const ll::GlobalPrefFile file = ll::ParseGlobalPrefs(bytes.data(), bytes.size());
    if (file.complete) {
        // Of records with the same name, the last counts.
        std::unordered_map<std::string, const GlobalPrefData*> last;
        // The map points into file.records, so file has to outlive it.
        for (const GlobalPrefData& from : file.records) last[ll::PrefNameKey(from.name)] = &from;
        for (GlobalPrefData& r : records) {
            const auto it = last.find(ll::PrefNameKey(r.name));
            if (it == last.end()) {
                // No int16_t is larger, so the sort puts these behind the known ones, and being
                // stable it leaves them in their present sequence.
                r.order = kUnknownOrder;
                continue;
            }
            const GlobalPrefData& from = *it->second;
            r.selected = from.selected;
            r.order = from.order;
            r.pen1 = from.pen1;
            r.pen2 = from.pen2;
            r.pen3 = from.pen3;
        }
    }
    if (file.countRead) {
        std::stable_sort(records.begin(), records.end(),
                         [](const GlobalPrefData& a, const GlobalPrefData& b) { return a.order < b.order; });
        // Renumbering closes gaps and parts duplicates: orders 0, 5 and 32767 become 0, 1 and 2.
        for (size_t k = 0; k < records.size(); ++k) records[k].order = static_cast<int16_t>(k);
        Reindex();
    }
    return file.complete ? static_cast<int>(bytes.size()) : -1;
}

int GlobalPrefs::Save() {
    return ll::InstallLibraryFile(ll::LibraryFilePath(filename), ll::EncodeGlobalPrefs(records));
}

GlobalPrefData& GlobalPrefs::GetPrefs(int position) {
    // Stands in for a position out of range. It is blanked on each such request, so whatever a
    // caller writes to it is lost.
    static GlobalPrefData none;
    if (position < 0 || position >= static_cast<int>(records.size())) {
        none = GlobalPrefData{};
        return none;
    }
    return records[position];
}

int GlobalPrefs::GetFirstIndID() {
    cursor = 0;
    return records.empty() ? -1 : records[0].index;
}

int GlobalPrefs::GetNextIndID() {
    // The cursor stops at the end, so further calls keep returning -1 until GetFirstIndID resets
    // it.
    if (cursor < static_cast<int>(records.size())) ++cursor;
    return cursor < static_cast<int>(records.size()) ? records[cursor].index : -1;
}

// Exchanges two records instead of shifting those between: moving A to position 2 in A, B, C gives
// C, B, A.
void GlobalPrefs::SetIndOrder(int index, int position) {
    const int n = static_cast<int>(records.size());
    if (index < 0 || index >= n || position < 0 || position >= n) return;
    GlobalPrefData* record = Find(index);
    if (!record) return;
    GlobalPrefData& there = records[position];
    std::swap(*record, there);
    // The order numbers went along with the records, so they are swapped back to match the places
    // again.
    std::swap(record->order, there.order);
    // The two references now name each other's former contents, but exchanging both entries is
    // right either way: places 0 and 2 become 2 and 0.
    std::swap(position_[record->index], position_[there.index]);
}

void GlobalPrefs::SetIndSelect(int index, int selected) {
    if (GlobalPrefData* r = Find(index)) r->selected = static_cast<int16_t>(selected);
}

int GlobalPrefs::isSelected(int index) {
    if (index < 0 || index >= static_cast<int>(records.size())) return 0;
    const GlobalPrefData* r = Find(index);
    return r ? r->selected : 0;
}

int GlobalPrefs::GetPenColor(int pen, int index) {
    const GlobalPrefData* r = Find(index);
    if (!r) return -1;
    switch (pen) {
    case 1:
        return r->pen1;
    case 2:
        return r->pen2;
    case 3:
        return r->pen3;
    default:
        return -1;
    }
}

void GlobalPrefs::SetPenColor(int pen, int colour, int index) {
    GlobalPrefData* r = Find(index);
    if (!r) return;
    const auto value = static_cast<int16_t>(colour);
    switch (pen) {
    case 1:
        r->pen1 = value;
        break;
    case 2:
        r->pen2 = value;
        break;
    case 3:
        r->pen3 = value;
        break;
    default:
        break;
    }
}

int SaveChartPrefs() { return ll::SelectionSet(0).Save(); }
int SavePrintPrefs() { return ll::SelectionSet(1).Save(); }
