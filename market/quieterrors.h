// File-service calls whose failure is an expected answer (a ticker that may
// not exist, a file another program holds open) show no error box: the
// automatic reports are off for the life of a QuietErrors, then as before.
#pragma once

#include "market/api.h"

#include "platform/suiteio/files.h"

class MOSKET32_API QuietErrors {
public:
    QuietErrors() : previous_(TOV_GetAutoLibErrors()) { TOV_SetAutoLibErrors(0); }
    ~QuietErrors() { TOV_SetAutoLibErrors(previous_); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int previous_;
};
