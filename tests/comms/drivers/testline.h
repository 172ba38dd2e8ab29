// The test I/O driver "TESTLINE": a line the test fills and reads back. It
// logs every call, serves the input a byte at a time or more, and fails as
// the test says: an error at the end of the input, a write cut short.
#pragma once

#include "platform/base/export.h"

#include <string>
#include <vector>

namespace lltest {

struct TestLineState {
    std::string input;   // what the line delivers
    std::size_t at = 0;  // how much of it has been read
    std::string written;
    std::vector<std::string> calls;  // "Open text", "IOCTL 4", "Close"
    int errorAtEnd = 0;              // reported once the input is all read
    int writeLimit = -1;             // bytes a write takes before it fails with error 5
    int error = 0;                   // pending for GetErrorNo
};

}  // namespace lltest

// The driver's state, for the test that loaded it (dlsym "TestLineState").
extern "C" LL_EXPORT lltest::TestLineState* TestLineState();
