// The installed stop signals: one pointer for the process.
#include "portfolio/core/stopsignals.h"

namespace {

StopSignals* installed = nullptr;

}  // namespace

StopSignals* GetStopSignals() { return installed; }

StopSignals* SetStopSignals(StopSignals* signals) {
    StopSignals* previous = installed;
    installed = signals;
    return previous;
}
