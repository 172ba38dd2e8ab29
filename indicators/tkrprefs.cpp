// TkrPrefs: the constants of every registered indicator for one kind of
// ticker. A load starts from the built-in constants of every indicator (a
// kind without a file has exactly those), takes the file's values where it
// names an indicator with the same number of constants, and then gives each
// indicator its record's values. The parsed file and its matching are kept
// while the file is unchanged, so binding ticker after ticker of one kind
// reads it once.
#include "indicators/internal/libfiles.h"
#include "indicators/internal/prefformat.h"
#include "indicators/internal/prefsets.h"
#include "indicators/internal/registry.h"
#include "indicators/library.h"
#include "indicators/prefs.h"
#include "platform/base/fixedtext.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

TkrPrefs::TkrPrefs() : count(0), filename{}, loaded(0) {}

TkrPrefs::TkrPrefs(const char* file) : TkrPrefs() { SetFilename(file); }

TkrPrefs::~TkrPrefs() = default;

void TkrPrefs::SetFilename(const char* file) { ll::CopyText(filename, file); }

int TkrPrefs::Load(IndicatorLibrary* library) {
    if (loaded) return 1;
    LoadFromDefaults(library);
    const bool fromFile = LoadFromFile(library) >= 0;
    // Each indicator its record's values and, where the file's record was
    // taken, the chart set's pens.
    GlobalPrefs& chart = ll::SelectionSet(0);
    for (int i = 0; i < count; ++i) {
        Indicator* indicator = (*library)[i];
        if (!indicator) continue;
        Apply(*indicator, records[i]);
        if (fromFile && matched_[i] >= 0) ll::SetChartPens(chart, *indicator, i);
    }
    loaded = 1;
    return 1;
}

void TkrPrefs::LoadFromDefaults(IndicatorLibrary* library) {
    const int n = library->GetNumIndicators();
    if (defaultsGeneration_ != ll::CustomGeneration() || static_cast<int>(defaults_.size()) != n) {
        defaults_.assign(static_cast<size_t>(n), TkrPrefData{});
        for (int i = 0; i < n; ++i) {
            TkrPrefData& r = defaults_[i];
            ll::CopyText(r.name, library->IndicatorName(i));
            Indicator* indicator = (*library)[i];
            if (!indicator) continue;
            Constant constants[kMaxConstants];
            indicator->GetConstant(constants);
            r.count = static_cast<int16_t>(std::clamp(indicator->NumConstants(), 0, kMaxConstants));
            for (int k = 0; k < r.count; ++k) r.values[k] = static_cast<int16_t>(constants[k].defaultValue);
        }
        defaultsGeneration_ = ll::CustomGeneration();
    }
    records = defaults_;
    count = static_cast<short>(n);
}

void TkrPrefs::Apply(Indicator& indicator, const TkrPrefData& r) {
    Constant constants[kMaxConstants];
    indicator.GetConstant(constants);
    const int n = std::clamp(indicator.NumConstants(), 0, kMaxConstants);
    bool changed = false;
    for (int k = 0; k < n; ++k) {
        changed |= constants[k].value != r.values[k];
        constants[k].value = r.values[k];
    }
    if (changed) indicator.SetConstant(constants);
}

int TkrPrefs::LoadFromFile(IndicatorLibrary* library) {
    if (records.empty()) LoadFromDefaults(library);
    const std::string path = ll::LibraryFilePath(filename);
    struct stat st;
    if (!ll::StatLibraryFile(path, st) || !S_ISREG(st.st_mode)) return -1;
    const ll::FileIdentity id = ll::FileIdentity::Of(st);
    if (!parsed_ || !keep_ || !(parsedId_ == id)) {
        parsed_ = false;
        std::vector<uint8_t> bytes;
        ll::TkrPrefFile file;
        if (!ll::ReadLibraryFile(path, bytes) || !ll::ParseTkrPrefs(bytes.data(), bytes.size(), file)) return -1;
        parsedRecords_ = std::move(file.records);
        parsedColumns_ = file.columns;
        parsedSize_ = static_cast<int>(bytes.size());
        parsedId_ = id;
        parsed_ = true;
        keep_ = ll::IsSettled(id);
        matched_.clear();
    }
    if (matchedGeneration_ != ll::CustomGeneration() || matched_.size() != records.size()) Match();
    if (!merged_.empty() && merged_.size() == records.size()) {
        records = merged_;
        return parsedSize_;
    }
    for (int i = 0; i < count; ++i) {
        if (matched_[i] < 0) continue;
        const TkrPrefData& from = parsedRecords_[matched_[i]];
        TkrPrefData& r = records[i];
        std::memcpy(r.name, from.name, sizeof r.name);
        std::copy_n(from.values, parsedColumns_, r.values);
    }
    merged_ = records;
    return parsedSize_;
}

// The first parsed record of the same name counts; another number of
// constants leaves the indicator as it is.
void TkrPrefs::Match() {
    merged_.clear();
    std::unordered_map<std::string, int> first;
    for (size_t j = 0; j < parsedRecords_.size(); ++j)
        first.emplace(ll::PrefNameKey(parsedRecords_[j].name), static_cast<int>(j));
    matched_.assign(records.size(), -1);
    for (size_t i = 0; i < records.size(); ++i) {
        const auto it = first.find(ll::PrefNameKey(records[i].name));
        if (it != first.end() && parsedRecords_[it->second].count == records[i].count) matched_[i] = it->second;
    }
    matchedGeneration_ = ll::CustomGeneration();
}

int TkrPrefs::Save() { return ll::InstallLibraryFile(ll::LibraryFilePath(filename), ll::EncodeTkrPrefs(records)); }

TkrPrefData& TkrPrefs::GetPrefs(int index) {
    static TkrPrefData none;
    if (index < 0 || index >= static_cast<int>(records.size())) {
        none = TkrPrefData{};
        return none;
    }
    return records[index];
}

void TkrPrefs::SetPrefData(const TkrPrefData& record, int index) {
    if (index < 0 || index >= static_cast<int>(records.size())) return;
    TkrPrefData& r = records[index];
    const int n = std::min<int>({record.count, r.count, kMaxConstants});
    for (int k = 0; k < n; ++k) r.values[k] = record.values[k];
}
