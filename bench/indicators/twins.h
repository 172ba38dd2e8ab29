// The reference libraries' versions of the indicators ("twins") over the
// benchmark ticker's data bars as doubles. Each fills one line aligned with
// the bars (NaN where it gives none), so the benchmark can time it and
// compare it with the library's values.
#pragma once

#include "bench/indicators/benchhome.h"

#include <vector>

namespace indicatorbench {

using TwinFn = void (*)(const BenchHome& home, std::vector<double>& line);

struct Twin {
    TwinFn talib, tulind;
};

// The twin of a benchmark case by its name; both null when it has none (or
// when the reference sources were not fetched, see tools/bench-anchors).
Twin TwinOf(const char* name);

}  // namespace indicatorbench
