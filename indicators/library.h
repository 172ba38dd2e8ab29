// IndicatorLibrary: how every client reaches indicators. One process-wide
// registry lists the 61 built-in indicators (registry indexes 0..60) and then
// the custom indicators of "rwkind.def" (class ids from 8192); a library keeps
// one lazily made instance of each, binds them all to one daily ticker or one
// real-time chart ticker, and applies the preferences of the ticker's kind.
// The registry, the preference objects and the selection sets are process-wide
// and unlocked: they belong to the caller's one thread.
#pragma once

#include "indicators/indicator.h"
#include "market/classtype.h"

class CChartRTTicker;
class MarketStatusIndicator;
class Ticker;
class TkrPrefs;
namespace ll {
struct TrendScoreDays;
}

// The registry index of a class id that is not registered.
inline constexpr int kNoIndicator = 0x8000;
// Class ids of custom indicators start here.
inline constexpr int kFirstCustomId = 8192;

class PELMAR32_API IndicatorLibrary {
public:
    // Loads the chart and print selection sets; changes no directory.
    IndicatorLibrary();
    // Deletes the indicators it made.
    ~IndicatorLibrary();
    IndicatorLibrary(const IndicatorLibrary&) = delete;
    IndicatorLibrary& operator=(const IndicatorLibrary&) = delete;

    int GetNumIndicators();
    // Registry index of a class id; kNoIndicator when not registered.
    int IndicatorId(int classId);
    // Class id at a registry index; 0 out of range.
    int GetIndicatorClass(int index);
    // Display name at a registry index; "" out of range.
    const char* IndicatorName(int index);
    // Whether shown by default; 1 for every custom indicator.
    int GetDefSelection(int index);

    // The indicator at a registry index, made on first use; null out of range.
    Indicator* operator[](int index);
    // The indicator of a class id, made on first use with the preferences of
    // the bound kind; null for a class id that is not registered.
    Indicator* GetIndicator(int classId);

    // Drops every computed value, then binds the ticker (not owned) and loads
    // the preferences of its kind. The library type stays as it was.
    void SetTicker(Ticker* ticker);
    Ticker* GetTicker() { return ticker; }
    // The real-time form of SetTicker: drops every computed value, makes the
    // library real-time (type 1), binds the chart ticker (not owned), whose
    // bars are those of its last GetAllData, and loads the preferences of
    // its symbol's kind.
    void SetRTTicker(CChartRTTicker* chart);
    CChartRTTicker* GetRTTicker() { return rtTicker; }
    void SetLibType(int type) { libType = type; }
    int GetLibType() const { return libType; }

    // Reloads the custom list when "rwkind.def" changed (remaking the custom
    // indicators and the selection sets), unbinds the ticker and drops every
    // computed value.
    void Reset();

    // The selection sets: flag 0 the chart set, nonzero the print set.
    int isSelected(int index, int flag);
    // Whether the indicator may be offered for the bound ticker.
    int isSelectable(int index);
    int GetFirstIndID(int flag);
    int GetNextIndID(int flag);  // -1 after the last
    void SetIndOrder(int index, int position, int flag);
    void SetIndSelect(int index, int selected, int flag);

    // The expert rating of the bound ticker at a date (and, real time, bar
    // time): the stock rules for a stock (mask bit 0x40, daily or real time),
    // else the market rules for a market (0x80, daily only). Returns how many
    // rules fired (1 with the list [0], markets [100], when none did) and
    // the up and down fractions (whole percents in the int forms); 0 with
    // both 0 and *rules untouched for a ticker no rule set rates. *rules
    // points into the library's one static rule list, which the next rating
    // overwrites: copy it first. Needs a bound ticker.
    int Expert_Rating(short date, float* up, float* down, char** rules, int32_t time);
    int Expert_Rating(short date, float* up, float* down, char** rules);
    int Expert_Rating(short date, int* up, int* down, char** rules, int32_t time);
    int Expert_Rating(short date, int* up, int* down, char** rules);
    // The trend score of a date (-100..100) and its change from the business
    // day before; 0 and 0 without a daily ticker whose mask has volume
    // (0x08). The int form rounds halves away from zero.
    void Trend_Score(short date, float* score, float* change);
    void Trend_Score(short date, int* score, int* change);
    // The library's "Mkt Stat", outside the registry.
    MarketStatusIndicator* GetMarketStatus() { return marketStatus_; }

    // Load of the bound kind's preferences (daily ticker only; else 0).
    int LoadTkrPrefs();
    // The indicators' constants into the kind's preferences, their pens
    // (where not the defaults) into the chart set.
    void CopyIndicatorsToPrefs();
    // CopyIndicatorsToPrefs, then saves the kind's preferences and the chart set.
    void SaveTkrPrefs();

private:
    // Loads the preferences of a kind of ticker and makes them the bound ones.
    void BindPrefs(ClassType kind);
    // Makes the indicator of a registry index and applies the preferences.
    Indicator* Make(int index);
    // Remakes the slots for a custom list that changed since they were made
    // (by this library's reload or another's).
    void FollowCustomList();

    // The extreme flags of the rating day (daily) or bar (real time).
    int ScanStockExtremes(short date);
    int ScanStockExtremes(unsigned index);
    int ExpertRatingStock(short date, float* up, float* down, char** rules);
    int ExpertRatingStockRT(short date, int32_t time, float* up, float* down, char** rules);
    int ScanMarketExtremes(short date);
    int ExpertRatingMarket(short date, float* up, float* down, char** rules);

    Indicator** indicators;
    int numIndicators;
    Ticker* ticker;
    CChartRTTicker* rtTicker;
    int libType;
    TkrPrefs* tkrPrefs;
    unsigned customGeneration_;
    MarketStatusIndicator* marketStatus_;  // of the custom list the slots were made for
    ll::TrendScoreDays* trendDays_;        // the days the last trend score took
};
