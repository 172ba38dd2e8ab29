// The chart colours: a palette of 16 entries (0-15) and fourteen named system
// colours (0-13), each holding a current and a default palette entry. They
// come from [DEFAULT COLORS] and [DEFAULT PALETTE] of the suite profile.
#pragma once

#include "market/api.h"

#include "platform/winmsg/types.h"

// The palette entry's colour; 0 (black) for an entry outside 0-15.
MOSKET32_API COLORREF GetTOVColor(int entry);

// The palette colour of system colour i's current entry; 0 outside 0-13.
MOSKET32_API COLORREF GetTOVSysColor(int i);

// System colour i's current and default palette entries; 0 outside 0-13.
MOSKET32_API int GetTOVSysColorIndex(int i);
MOSKET32_API int GetDefTOVSysColorIndex(int i);

// Sets system colour i's current entry in memory only; ignored unless i is
// 0-13 and the entry 0-15.
MOSKET32_API void SetTOVSysColor(int i, int entry);

// System colour i's name ("Background" ... "Trendlines"), in a static buffer
// overwritten by the next call; empty outside 0-13.
MOSKET32_API char* GetTOVSysColorName(int i);

// Loads both sections over the built-in colours, writing every absent key
// with its built-in value.
MOSKET32_API void LoadTOVColors();
