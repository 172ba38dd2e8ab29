// The line as the library's own parts use it: the two functions a service
// driver gets, the filter between driver and host, and the pump of waits.
#pragma once

namespace ll {

int ServiceRead(char* buffer, int count, int timeoutSeconds);
int ServiceWrite(int echo, const char* bytes, int count);
int ServiceFilter(int message, void* data);

// Handles the host's events when the last pump lies a few milliseconds back,
// so a flow of bytes keeps the host responsive without a pump per byte.
void PumpWhenDue();

}  // namespace ll
