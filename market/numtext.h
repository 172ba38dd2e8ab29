// Prices as text by store type and back. The texts are what users see in
// every dialog and report: decimal forms round exact ties away from zero,
// and the 32nds form reduces its fraction.
#pragma once

#include "market/api.h"

// Bytes that always hold a price text and its NUL, whatever the value.
inline constexpr unsigned kPriceTextSize = 64;

// The text of a price in a static buffer that the next call overwrites:
//   '4' "%.4f", '6' "%.6f", 'I' "%.0f", 'D' "%.2f" ("(%.2f)" of the magnitude
//   when negative), 'F' whole part and 32nds ("12 1/2", "3/8", "-3 1/4").
// Any other store type leaves the previous text. With a nonzero maxLength a
// longer text is cut: the 'F' form first drops its fraction, then any text is
// cut at its first '.' and, still too long, at maxLength characters. The text
// is also copied into destination when it is not null; destination must hold
// maxLength + 1 bytes, or kPriceTextSize when maxLength is 0.
MOSKET32_API char* dbl2str(float value, char storeType, char* destination, unsigned maxLength);

// The value of a price text: leading blanks, an optional '-' or '(' for a
// negative value, then "12", "12.375", "12 3/8", "12 3" (eighths) or "3/8".
// Other characters are ignored; a zero denominator gives 0.
MOSKET32_API double str2dbl(const char* text);
