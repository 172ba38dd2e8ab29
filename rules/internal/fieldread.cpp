#include "rules/internal/fieldread.h"

#include "rules/internal/dates.h"
#include "rules/internal/state.h"

#include <cfloat>

namespace ll::rules {

double ReadField(Machine& machine, int id, int index) {
    RunTime& rt = Run();
    BoundView* view = Bound(machine);
    if (!view) return 0;
    if (id >= 0) {
        if (view->id != id) {
            view->id = id;
            view->selectable = rt.source->IsSelectable(view->library, id);
        }
        if (!view->selectable) {
            machine.SetInvalid();
            return 0;
        }
        const short day = DateBack(*view, rt.ruleDate, 0, machine);
        return rt.source->IndicatorValue(view->library, id, day, index);
    }
    double value = 0;
    if (!rt.source->FundamentalValue(view->ticker->GetName(), index, value)) return 0;
    return value == static_cast<double>(FLT_MAX) ? -99999 : value;
}

}  // namespace ll::rules
