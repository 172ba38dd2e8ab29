// The fundamentals field map of rivozev.ini in the suite home: a section per
// vendor source holds "firstx", the first of the host's own field numbers,
// and for a host field i the key of i (in the driver's key format) naming
// the vendor field that stands for it.
#pragma once

#include "comms/records.h"

// Marks every vendor field that a wanted host field names as wanted too and
// sets hostField[v] = i for it (hostField has 512 entries, -1 where none);
// returns firstx, or the default when the section has none.
int LoadFieldMap(const char* section, int defaultFirst, const char* keyFormat, FieldSelection& wanted, int* hostField);
