// An I/O driver's line behind its six entries: each driver module defines one
// line object (TheLine) and compiles in the entries (entries.cpp), which
// hand every call to it. What each entry answers is the driver's own
// contract (its header).
#pragma once

namespace ll {

class IoLine {
public:
    virtual ~IoLine() = default;
    virtual int open(const char* text) = 0;
    virtual void close() = 0;
    virtual int read(char* buffer, int count) = 0;
    virtual int write(const char* bytes, int count) = 0;
    virtual int ioctl(int code, const char* text) = 0;
    virtual int takeError() = 0;  // the last error, cleared
};

// The module's one line, defined by the driver.
IoLine& TheLine();

}  // namespace ll
