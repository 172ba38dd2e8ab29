// Indicator preference files. A TkrPrefs keeps the constants of every
// registered indicator for one kind of ticker (".\stocks.prf", ".\index.prf",
// ".\market.prf", ".\group.prf", ".\future.prf"); a GlobalPrefs keeps, per
// indicator, whether it is selected, its display position and its pens (the
// chart set ".\global.prf" and the print set ".\print.prf"). Records are
// matched to indicators by display name, so files outlive changes of the
// registry. The seven objects are process-wide and belong to the caller's one
// thread; their ".\" files lie in the suite home.
#pragma once

#include "indicators/indicator.h"
#include "platform/base/fileidentity.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GlobalPrefs;
namespace ll {
void SetChartPens(GlobalPrefs& set, Indicator& indicator, int index);
}

struct TkrPrefData {
    char name[16];  // display name, at most 15 characters, NUL-padded
    int16_t count;  // constants of the indicator
    int16_t values[12];
};
static_assert(sizeof(TkrPrefData) == 42 && offsetof(TkrPrefData, count) == 16 && offsetof(TkrPrefData, values) == 18);

struct GlobalPrefData {
    char name[16];
    int16_t index;  // registry index
    int16_t selected;
    int16_t order;             // display position, 0 first
    int16_t pen1, pen2, pen3;  // -1: the indicator's default
};
static_assert(sizeof(GlobalPrefData) == 28 && offsetof(GlobalPrefData, index) == 16 &&
              offsetof(GlobalPrefData, pen3) == 26);

class PELMAR32_API TkrPrefs {
public:
    TkrPrefs();
    explicit TkrPrefs(const char* file);
    virtual ~TkrPrefs();

    void SetFilename(const char* file);
    const char* GetFilename() { return filename; }
    // Unless loaded: the built-in constants of every indicator, then the
    // file's values where it names the indicator with the same number of
    // constants. 1.
    int Load(IndicatorLibrary* library);
    // Installs the file anew (version 2.0); a positive handle on success, 0
    // on failure, when the old file stays as it was.
    int Save();
    // The record of a registry index.
    TkrPrefData& GetPrefs(int index);
    TkrPrefData& operator[](int index) { return GetPrefs(index); }
    // Copies the first min(record count, stored count) values into the
    // stored record of the index.
    void SetPrefData(const TkrPrefData& record, int index);

protected:
    friend class IndicatorLibrary;

    int LoadFromFile(IndicatorLibrary* library);
    void LoadFromDefaults(IndicatorLibrary* library);

    std::vector<TkrPrefData> records;
    short count;
    char filename[120];
    int loaded;

private:
    // Gives the indicator the record's values where they differ.
    void Apply(Indicator& indicator, const TkrPrefData& record);
    // Which parsed record each registry index takes (-1 none).
    void Match();

    // The built-in records, made once per state of the registry (names,
    // counts and built-in values are facts of the classes).
    std::vector<TkrPrefData> defaults_;
    unsigned defaultsGeneration_ = 0;

    // The file as last parsed, kept for later loads once it had been still
    // for a while, and its matching against the registry's names.
    bool parsed_ = false;
    bool keep_ = false;
    ll::FileIdentity parsedId_{};
    std::vector<TkrPrefData> parsedRecords_;
    int parsedColumns_ = 0;
    int parsedSize_ = 0;
    unsigned matchedGeneration_ = 0;
    std::vector<int> matched_;
    // The records as the kept file leaves the built-in ones; empty until a
    // load after the last matching made them.
    std::vector<TkrPrefData> merged_;
};

class PELMAR32_API GlobalPrefs {
public:
    explicit GlobalPrefs(const char* file);
    virtual ~GlobalPrefs();

    const char* GetFilename() { return filename; }
    // Unless loaded: the default selection in registry order, then the file's
    // flags, positions and pens by name; indicators the file does not know
    // go last. 1.
    int Load();
    // As TkrPrefs::Save.
    int Save();
    // The record at a display position.
    GlobalPrefData& GetPrefs(int position);
    // The registry indexes in display order; -1 past the last.
    int GetFirstIndID();
    int GetNextIndID();
    // Swaps the index's record with the one at the position.
    void SetIndOrder(int index, int position);
    void SetIndSelect(int index, int selected);
    int isSelected(int index);
    // Pen 1, 2 or 3 of the index; -1 for another pen or no record.
    int GetPenColor(int pen, int index);
    void SetPenColor(int pen, int colour, int index);

protected:
    friend class IndicatorLibrary;
    friend void ll::SetChartPens(GlobalPrefs& set, Indicator& indicator, int index);

    int LoadFromFile();
    void LoadFromDefaults();
    GlobalPrefData* Find(int index) {
        if (index < 0 || index >= static_cast<int>(position_.size()) || position_[index] < 0) return nullptr;
        return &records[position_[index]];
    }

    std::vector<GlobalPrefData> records;
    short count;
    char filename[120];
    int cursor;
    int loaded;

private:
    // Where each registry index's record stands (-1: none), kept in step
    // with every reordering.
    void Reindex();
    std::vector<int> position_;
};

// Save the chart set and the print set.
PELMAR32_API int SaveChartPrefs();
PELMAR32_API int SavePrintPrefs();
