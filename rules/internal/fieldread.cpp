#include "rules/internal/fieldread.h"

#include "rules/internal/dates.h"
#include "rules/internal/state.h"

#include <cfloat>

namespace ll::rules {

double ReadField(Machine& machine, int id, int index) {
    RunTime& rt = Run();
    IndicatorLibrary* library = rt.current;
    Ticker* ticker = BoundTicker(machine);
    if (!ticker) return 0;
    if (id >= 0) {
        if (!rt.source->IsSelectable(library, id)) {
            machine.SetInvalid();
            return 0;
        }
        const short day = DateBack(ticker, rt.ruleDate, 0, machine);
        return rt.source->IndicatorValue(library, id, day, index);
    }
    double value = 0;
    if (!rt.source->FundamentalValue(ticker->GetName(), index, value)) return 0;
    return value == static_cast<double>(FLT_MAX) ? -99999 : value;
}

}  // namespace ll::rules
