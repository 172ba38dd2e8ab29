/*
 * Reads one field for the current library's ticker at the rule date, or an indicator at a batch of
 * days. Reads go through the machine's bound view, which holds the ticker and whether the
 * indicator last asked for can be read.
 */
#include "rules/internal/fieldread.h"

#include "rules/internal/dates.h"
#include "rules/internal/state.h"

#include <cfloat>

namespace ll::rules {

BoundView* ReadableField(Machine& machine, int id) {
    BoundView* view = Bound(machine);
    if (!view) return nullptr;
    // The answer is kept for the last id, so repeated reads of one field ask the source once.
    if (view->id != id) {
        view->id = id;
        view->selectable = Run().source->IsSelectable(view->library, id);
    }
    if (view->selectable) return view;
    machine.SetInvalid();
    return nullptr;
}

double ReadField(Machine& machine, int id, int index) {
    RunTime& rt = Run();
    if (id >= 0) {
        BoundView* view = ReadableField(machine, id);
        if (!view) return 0;
        const short day = DateBack(*view, rt.ruleDate, 0, machine);
        return rt.source->IndicatorValue(view->library, id, day, index);
    }
    BoundView* view = Bound(machine);
    if (!view) return 0;
    double value = 0;
    if (!rt.source->FundamentalValue(view->ticker->GetName(), index, value)) return 0;
    // A refused lookup reads 0 above; a delivered FLT_MAX reads -99999.
    return value == static_cast<double>(FLT_MAX) ? -99999 : value;
}

void ReadFieldDays(Machine& machine, BoundView& view, int id, int index, const short* days, int count, float* out) {
    // A daily window's days are trading days, each read at itself.
    short weekly[kFieldDayBatch];
    // Weekly days move to their week's Friday; the array limits count to kFieldDayBatch.
    if (view.weekly) {
        for (int k = 0; k < count; ++k) weekly[k] = DateBack(view.ticker, days[k], 0, machine);
        days = weekly;
    }
    Run().source->IndicatorValues(view.library, id, days, count, index, out);
}

}  // namespace ll::rules
