// A built-in indicator another one reads at every request, looked up in the
// library once: a built-in, once made, keeps its slot until the library goes.
#pragma once

#include "indicators/library.h"

namespace ll {

// The library's indicator of the class as T, kept in `kept` once found; null
// (and asked again next time) while the library has none of that type.
template <class T>
T* KeptBuiltIn(IndicatorLibrary* library, int classId, T*& kept) {
    if (!kept) kept = dynamic_cast<T*>(library->GetIndicator(classId));
    return kept;
}

}  // namespace ll
