// A fatal error of a compile (memory, code or data space ran out): thrown
// where it happens and caught by the compile, which reports it and fails.
#pragma once

namespace ll::rules {

struct FatalError {
    const char* text;
};

}  // namespace ll::rules
