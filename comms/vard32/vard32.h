// vard32, the Dial/Data service driver. After the connect script has logged
// in, SrvcStartTranslation holds the whole conversation: it answers the
// service's prompts with lines of requests built from the host's request
// lists, checks the blocks of data lines by their checksum lines, and hands
// prices, factors, breadth, fundamentals, option series, headlines and
// stored articles to the host (comms/records.h). The other entries are those
// of comms/service/entries.h: section [VARD32], caption "Dial/Data Setup".
#pragma once

#include "comms/service/entries.h"

extern "C" {

// The conversation; returns when it is over (1).
LL_EXPORT int SrvcStartTranslation(CommMessageCallback host) __asm__(LL_NAME_SrvcStartTranslation);
// The Dial/Data form of a symbol description (comms/records.h); 1, or 0 for
// an option symbol shorter than 3 characters.
LL_EXPORT int SrvcTranslateSymbol(char* out, const char* description) __asm__(LL_NAME_SrvcTranslateSymbol);
}
