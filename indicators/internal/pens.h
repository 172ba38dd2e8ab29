// Pens as the chart asks for them: a pen never set (negative) is given as the
// palette index of a system colour.
#pragma once

#include "market/colors.h"

namespace ll {

inline int PenOr(int pen, int systemColour) { return pen < 0 ? GetTOVSysColorIndex(systemColour) : pen; }

// The classes drawn in one colour: every pen is pen 1's, or system colour 6's.
inline void OneColourPens(int pen1, int* out1, int* out2, int* out3) { *out1 = *out2 = *out3 = PenOr(pen1, 6); }

}  // namespace ll
