// The market status machine of "Mkt Stat": the state of a bar from its
// smoothed change m and the change's acceleration A, corrected by the state
// before it.
#pragma once

#include "indicators/api.h"

namespace ll {

PELMAR32_API int MarketState(int m, int a, int previous);

}  // namespace ll
