// The I/O-driver entries, compiled into each driver: every call goes to the
// module's line.
#include "comms/iodriver/entries.h"
#include "comms/iodriver/ioline.h"

int Open(const char* text) { return ll::TheLine().open(text); }

int Close() {
    ll::TheLine().close();
    return 1;
}

int Read(char* buffer, int count) { return ll::TheLine().read(buffer, count); }

int Write(const char* bytes, int count) { return ll::TheLine().write(bytes, count); }

int IOCTL(int code, const char* text) { return ll::TheLine().ioctl(code, text); }

int GetErrorNo() { return ll::TheLine().takeError(); }
