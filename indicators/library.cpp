// IndicatorLibrary: the registry seen through one library, its lazily made
// indicators, the bound ticker and the preferences of its kind.
#include "indicators/library.h"

#include "indicators/expert.h"
#include "indicators/internal/libfiles.h"
#include "indicators/internal/prefsets.h"
#include "indicators/internal/registry.h"
#include "indicators/internal/trenddays.h"
#include "indicators/prefs.h"
#include "market/ticker.h"
#include "platform/winmsg/fatal.h"
#include "rtchart/chartticker.h"

#include <algorithm>
#include <new>

// Serves indicators by registry index, making each on first request with the constants and pens of
// the bound ticker's preferences. SetTicker and SetRTTicker reset the old state, then bind and
// load preferences, which Make reads later as slots are filled. The custom part of the table
// follows a process-wide list whose generation number shows when the slots are out of date. Saving
// runs the other way, from the live indicators back into the preferences and the chart set.
IndicatorLibrary::IndicatorLibrary()
    : indicators(nullptr),
      numIndicators(0),
      ticker(nullptr),
      rtTicker(nullptr),
      libType(0),
      tkrPrefs(nullptr),
      customGeneration_(0),
      marketStatus_(new (std::nothrow) MarketStatusIndicator(this)),
      trendDays_(nullptr) {
    // The list comes before the size, because the registry counts the custom indicators after the
    // built-in ones.
    ll::LoadCustomListOnce();
    customGeneration_ = ll::CustomGeneration();
    const int n = ll::RegistrySize();
    // The trailing parentheses null every slot, and null means not made yet.
    indicators = new (std::nothrow) Indicator*[n]();
    // After a failed allocation numIndicators stays 0, so the range checks turn down every index.
    if (!indicators) return;
    numIndicators = n;
    ll::SelectionSet(0).Load();
    ll::SelectionSet(1).Load();
}

IndicatorLibrary::~IndicatorLibrary() {
    for (int i = 0; i < numIndicators; ++i) delete indicators[i];
    delete[] indicators;
    delete marketStatus_;
    delete trendDays_;
}

int IndicatorLibrary::GetNumIndicators() { return numIndicators; }
int IndicatorLibrary::IndicatorId(int classId) { return ll::RegistryIndexOf(classId); }
int IndicatorLibrary::GetIndicatorClass(int index) { return ll::RegistryClass(index); }
const char* IndicatorLibrary::IndicatorName(int index) { return ll::RegistryName(index); }
int IndicatorLibrary::GetDefSelection(int index) { return ll::RegistryDefaultSelection(index); }

Indicator* IndicatorLibrary::operator[](int index) {
    if (index < 0 || index >= numIndicators) return nullptr;
    return indicators[index] ? indicators[index] : Make(index);
}

Indicator* IndicatorLibrary::GetIndicator(int classId) {
    const int index = IndicatorId(classId);
    if (index < 0 || index >= numIndicators) return nullptr;  // kNoIndicator included
    return indicators[index] ? indicators[index] : Make(index);
}

Indicator* IndicatorLibrary::Make(int index) {
    Indicator* made = nullptr;
    const std::vector<CustIndDesc>& custom = ll::CustomIndicators();
    if (index < ll::kBuiltIns) {
        made = ll::kRegistrations[index].build(this);
    } else if (index - ll::kBuiltIns < static_cast<int>(custom.size())) {
        made = ll::BuildCustomIndicator(this, custom[index - ll::kBuiltIns]);
    } else {
        return nullptr;  // slots not yet in step with a changed custom list
    }
    if (!made) FatalAppExitA(0, "Failed to create indicator. Out of Memory");
    // In its slot before the preferences go in, so a class that sets another
    // indicator's constants along with its own finds it.
    indicators[index] = made;
    if (tkrPrefs && tkrPrefs->loaded) {
        Constant constants[kMaxConstants];
        // The record holds values only, so the names and ranges come from the indicator itself and
        // just the value is replaced.
        made->GetConstant(constants);
        const TkrPrefData& record = tkrPrefs->GetPrefs(index);
        // The clamp keeps the loop inside both the local array and the record, whatever count the
        // class reports.
        const int n = std::clamp(made->NumConstants(), 0, kMaxConstants);
        for (int k = 0; k < n; ++k) constants[k].value = record.values[k];
        made->SetConstant(constants);
        ll::SetChartPens(*made, index);
    }
    return made;
}

void IndicatorLibrary::SetTicker(Ticker* bound) {
    // One scope spans the reset and the loading, so lookups in the same folder can share a stat.
    ll::SharedFolderProbes probes;
    Reset();
    ticker = bound;
    if (bound) BindPrefs(bound->isA());
}

void IndicatorLibrary::SetRTTicker(CChartRTTicker* chart) {
    ll::SharedFolderProbes probes;
    Reset();
    libType = 1;
    rtTicker = chart;
    if (chart) BindPrefs(chart->m_ClassType);
}

void IndicatorLibrary::BindPrefs(ClassType kind) {
    tkrPrefs = &ll::KindPrefs(kind);
    tkrPrefs->Load(this);
}

void IndicatorLibrary::Reset() {
    // The reload must precede FollowCustomList, which compares generations to decide whether to
    // rebuild the slots.
    const bool reloaded = ll::ReloadCustomList();
    ticker = nullptr;
    FollowCustomList();
    for (int i = 0; i < numIndicators; ++i)
        if (indicators[i]) indicators[i]->Reset();
    if (marketStatus_) marketStatus_->Reset();
    if (trendDays_) trendDays_->held = 0;
    if (reloaded)
        for (int flag : {0, 1}) {
            GlobalPrefs& set = ll::SelectionSet(flag);
            // Saved before the reload, so the choices held in memory are in the file when the set
            // is read again for the new list.
            set.Save();
            set.loaded = 0;
            set.Load();
        }
    // Until the preferences are loaded again, Make leaves new indicators at their own defaults.
    if (tkrPrefs) tkrPrefs->loaded = 0;
}

void IndicatorLibrary::FollowCustomList() {
    if (customGeneration_ == ll::CustomGeneration()) return;
    const int n = ll::RegistrySize();
    Indicator** slots = new (std::nothrow) Indicator*[n]();
    // The old slots and the old generation both stay, so the next Reset tries again.
    if (!slots) return;
    for (int i = 0; i < numIndicators; ++i) {
        // Built-in indicators keep their objects, but custom ones are deleted because an index may
        // now mean another definition. Pointers to custom indicators must not be held across a
        // Reset that changes the list.
        if (i < ll::kBuiltIns && i < n)
            slots[i] = indicators[i];
        else
            delete indicators[i];
    }
    delete[] indicators;
    indicators = slots;
    numIndicators = n;
    customGeneration_ = ll::CustomGeneration();
}

int IndicatorLibrary::isSelected(int index, int flag) { return ll::SelectionSet(flag).isSelected(index); }

int IndicatorLibrary::isSelectable(int index) {
    if (index < 0 || index >= numIndicators) return 0;
    if (libType == 1) {
        if (!rtTicker || index >= ll::kBuiltIns || !ll::kRegistrations[index].realTime) return 0;
        // One shared bit is enough: a mask of 0x40 against attributes 0xC0 leaves 0x40, so the
        // indicator is offered.
        return (ll::kRegistrations[index].selectableMask & rtTicker->GetAttributes()) != 0;
    }
    if (!ticker) return 0;
    const int mask = index < ll::kBuiltIns ? ll::kRegistrations[index].selectableMask : 0xFF;
    return (mask & ticker->GetAttributes()) != 0;
}

int IndicatorLibrary::GetFirstIndID(int flag) { return ll::SelectionSet(flag).GetFirstIndID(); }
int IndicatorLibrary::GetNextIndID(int flag) { return ll::SelectionSet(flag).GetNextIndID(); }

void IndicatorLibrary::SetIndOrder(int index, int position, int flag) {
    ll::SelectionSet(flag).SetIndOrder(index, position);
}

void IndicatorLibrary::SetIndSelect(int index, int selected, int flag) {
    ll::SelectionSet(flag).SetIndSelect(index, selected);
}

int IndicatorLibrary::LoadTkrPrefs() { return ticker && tkrPrefs ? tkrPrefs->Load(this) : 0; }

void IndicatorLibrary::CopyIndicatorsToPrefs() {
    for (int i = 0; tkrPrefs && i < numIndicators; ++i) {
        // Indexing makes any indicator not used so far, so a save covers the whole registry and
        // not just what was shown.
        Indicator* indicator = (*this)[i];
        Constant constants[kMaxConstants];
        indicator->GetConstant(constants);
        TkrPrefData record{};
        record.count = static_cast<int16_t>(std::clamp(indicator->NumConstants(), 0, kMaxConstants));
        for (int k = 0; k < record.count; ++k) record.values[k] = static_cast<int16_t>(constants[k].value);
        tkrPrefs->SetPrefData(record, i);
    }
    GlobalPrefs& chart = ll::SelectionSet(0);
    for (int i = 0; i < numIndicators; ++i) {
        Indicator* indicator = (*this)[i];
        int pens[3], defaults[3];
        indicator->GetPenColors(&pens[0], &pens[1], &pens[2]);
        // Setting -1 makes the next GetPenColors report the defaults, so the current pens must be
        // read first. A pen of 12 with default 12 is stored as -1, a pen of 5 as 5; SetChartPens
        // then puts the stored colours back on the indicator.
        indicator->SetPenColors(-1, -1, -1);
        indicator->GetPenColors(&defaults[0], &defaults[1], &defaults[2]);
        for (int k = 0; k < 3; ++k) chart.SetPenColor(k + 1, pens[k] == defaults[k] ? -1 : pens[k], i);
        ll::SetChartPens(*indicator, i);
    }
}

void IndicatorLibrary::SaveTkrPrefs() {
    // The copy comes first so that both saves write the live values. The print set is not saved
    // here.
    CopyIndicatorsToPrefs();
    if (tkrPrefs) tkrPrefs->Save();
    ll::SelectionSet(0).Save();
}
