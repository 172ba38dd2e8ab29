// The process-wide indicator registry: the 61 built-in registrations in one
// table in registry order, then the custom indicators as last loaded from
// "rwkind.def". Belongs to the caller's one thread.
#pragma once

#include "indicators/custind.h"
#include "indicators/indicator.h"

#include <vector>

namespace ll {

struct IndicatorRegistration {
    const char* name;  // display name
    int classId;
    Indicator* (*build)(IndicatorLibrary*);
    int defaultSelection;
    int selectableMask;  // attribute bits for which the indicator may be offered
    bool realTime;       // may be offered in a real-time library
};

inline constexpr int kBuiltIns = 61;
extern const IndicatorRegistration kRegistrations[kBuiltIns];

// The custom part.
const std::vector<CustIndDesc>& CustomIndicators();
// Counts the loads that changed the list.
unsigned CustomGeneration();
// Loads the list the first time it is asked for.
void LoadCustomListOnce();
// Reloads the list when the file's time changed since the last load; true
// when the list was reloaded. An unreadable file keeps the list as it was.
bool ReloadCustomList();
// Forgets the list, so the next use loads it again (a new suite home).
void ForgetCustomList();

// Built-ins and custom indicators, by registry index.
inline int RegistrySize() { return kBuiltIns + static_cast<int>(CustomIndicators().size()); }
// Registry index of a class id; kNoIndicator when not registered.
int RegistryIndexOf(int classId);
// Class id, display name and default selection at an index; 0, "" and 0
// outside the registry (every custom indicator is selected by default).
int RegistryClass(int index);
const char* RegistryName(int index);
int RegistryDefaultSelection(int index);

// An indicator made for a definition: the installed builder's, else a CustomIndicator.
Indicator* BuildCustomIndicator(IndicatorLibrary* library, const CustIndDesc& desc);

}  // namespace ll
