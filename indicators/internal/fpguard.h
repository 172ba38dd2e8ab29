// The floating-point error box around block computations. One SIGFPE
// handler serves the process: outside a guarded computation it puts the
// default action back and lets the signal end the process as it would have;
// inside one it jumps back to the guard, which shows "Floating Point Error in
// <name>: <kind>" (caption "FP Error") and ends the process with status 3.
// Whether a floating-point error traps at all is the process's setting,
// which the library leaves as it finds it.
#pragma once

#include "indicators/api.h"

#include <string>

class Indicator;

namespace ll {

// Runs work(context) guarded for the indicator, whose name the box shows
// (asked for only then).
void RunGuarded(Indicator& indicator, void (*work)(void*), void* context);

template <class Work>
void RunGuarded(Indicator& indicator, Work& work) {
    RunGuarded(
        indicator, [](void* w) { (*static_cast<Work*>(w))(); }, &work);
}

// The box's text for a SIGFPE code, cut to the 131 characters its buffer held.
PELMAR32_API std::string FpErrorText(const char* name, int code);

}  // namespace ll
