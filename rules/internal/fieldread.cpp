#include "rules/internal/fieldread.h"

#include "market/calendar.h"
#include "market/ticker.h"
#include "rules/internal/state.h"

#include <cfloat>

namespace ll::rules {

short DateBackToData(Ticker* ticker, short date, Machine& machine) {
    const short first = ticker->GetFirstData();
    if (ticker->isWeekly()) {
        const int friday = date - bdaywk(date) + 4;
        if (friday < first) {
            machine.SetInvalid();
            return first;
        }
        return static_cast<short>(friday);
    }
    VPriceArray& prices = ticker->GetPriceArray();
    int day = date;
    while (day < first || prices[static_cast<short>(day)].weekday == 7) {
        if (day - 1 < first) {
            machine.SetInvalid();
            return first;
        }
        --day;
    }
    return static_cast<short>(day);
}

double ReadField(Machine& machine, int id, int index) {
    RunTime& rt = Run();
    IndicatorLibrary* library = rt.current;
    Ticker* ticker = library && rt.source ? rt.source->GetTicker(library) : nullptr;
    if (!ticker) {
        machine.SetInvalid();
        return 0;
    }
    if (id >= 0) {
        if (!rt.source->IsSelectable(library, id)) {
            machine.SetInvalid();
            return 0;
        }
        const short day = DateBackToData(ticker, rt.ruleDate, machine);
        return rt.source->IndicatorValue(library, id, day, index);
    }
    double value = 0;
    if (!rt.source->FundamentalValue(ticker->GetName(), index, value)) return 0;
    return value == static_cast<double>(FLT_MAX) ? -99999 : value;
}

}  // namespace ll::rules
