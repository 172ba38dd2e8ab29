// lumb32, the Interactive Data service driver. Its conversation is a strict
// exchange of numbered request lines, each closed by a two-digit sum, and
// framed, numbered and summed response packets (the link layer): it
// identifies itself with its vendor number ([LUMB32] "VendorID" of
// sendar.ini), asks for prices in batches of up to 20 of the host's
// requests, then for MarketGuide fundamentals and option chains, and hands
// the records to the host (comms/records.h). The other entries are those of
// comms/service/entries.h: section [LUMB32], caption "IDC Setup".
#pragma once

#include "comms/service/entries.h"

extern "C" {

// The conversation; returns when it is over (1).
LL_EXPORT int SrvcStartTranslation(CommMessageCallback host) __asm__(LL_NAME_SrvcStartTranslation);
// The service's form of a symbol description (comms/records.h); always 1.
LL_EXPORT int SrvcTranslateSymbol(char* out, const char* description) __asm__(LL_NAME_SrvcTranslateSymbol);
}
