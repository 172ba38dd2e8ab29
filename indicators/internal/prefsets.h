// The seven process-wide preference objects: one TkrPrefs per kind of ticker
// and the chart and print selection sets.
#pragma once

#include "indicators/prefs.h"
#include "market/classtype.h"

namespace ll {

// The constants of a kind: Group and Sector share "group.prf"; Index, Futures
// and Market have files of their own; every other class uses "stocks.prf".
PELMAR32_API TkrPrefs& KindPrefs(ClassType type);
// Flag 0 the chart set, nonzero the print set.
GlobalPrefs& SelectionSet(int flag);
// All seven back to their first state (no records, not loaded).
void ForgetPreferences();

// Gives an indicator the chart set's three pens of its registry index (-1
// where the set holds none); the second form takes the chart set as found.
void SetChartPens(Indicator& indicator, int index);
void SetChartPens(GlobalPrefs& set, Indicator& indicator, int index);

}  // namespace ll
