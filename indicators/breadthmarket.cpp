// The market a breadth indicator reads.
#include "indicators/internal/breadth.h"

namespace ll {

Market* BoundMarket(IndicatorLibrary* library) {
    if (library->GetLibType() != 0) return nullptr;
    Ticker* ticker = library->GetTicker();
    if (!ticker || ticker->isA() != ctMarket) return nullptr;
    return dynamic_cast<Market*>(ticker);
}

}  // namespace ll
