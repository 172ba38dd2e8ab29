// Reading a whole run of days through a record cache in the fuzz targets, so
// that every page of a file is loaded and decoded.
#pragma once

namespace lltest {

// Reads the records of days first to last and sums one field of them, so
// that no read is left out.
template <class Cache, class Field>
double ReadDays(Cache& cache, int first, int last, Field field) {
    double sum = 0;
    for (int day = first; day <= last; ++day) sum += cache[static_cast<short>(day)].*field;
    return sum;
}

}  // namespace lltest
