// A new record filled from its ticker: class letter, display type, the
// reference close for split detection and, when none was typed, the close
// of the opening day as its price.
#include "portfolio/core/internal/stopengine.h"

#include "market/calendar.h"

#include <algorithm>

int Transaction::FillFromTicker() {
    if (Symbol().empty()) return 0;
    ll::TickerPtr ticker = ll::OpenPositionTicker(*this);
    displayType = 'D';
    classLetter = ' ';
    if (!ticker) return 0;
    displayType = static_cast<char>(ticker->GetDisplayType());
    SetClassLetter(ticker->isA());
    if (classLetter == ' ') return 0;
    const int firstData = ticker->GetFirstData(), lastData = ticker->GetLastData();
    if (openDate == kNoDate) openDate = lastDate = static_cast<int16_t>(lastData);

    VPriceArray& prices = ticker->GetPriceArray();
    int day = std::min<int>(ticker->GetInterdayDate(), openDate);
    while (day >= firstData && prices[static_cast<short>(day)].close == 0) --day;
    if (day < firstData) {
        refDate = kNoDate;
        refClose = 0;
    } else {
        refDate = static_cast<int16_t>(day);
        refClose = prices[refDate].close;
    }
    if (!(openPrice > 0)) {
        openPrice = openDate >= firstData && openDate <= lastData ? prices[openDate].close : 0;
        stopValue = 0;
    }
    if (!(stopValue > 0)) stopValue = static_cast<float>(openPrice * (kind == 'S' ? 1.1 : 0.9));
    return 1;
}
