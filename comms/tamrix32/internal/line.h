// The line as the library's own parts use it: the two functions a service
// driver gets, the read function's read-ahead and the filter between driver
// and host.
#pragma once

#include "comms/exports.h"

namespace ll {

int ServiceRead(char* buffer, int count, int timeoutSeconds);
ServiceReadAhead* ServiceReadView();
int ServiceWrite(int echo, const char* bytes, int count);
int ServiceFilter(int message, void* data);

}  // namespace ll
