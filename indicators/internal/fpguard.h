// The floating-point error box around block computations. One SIGFPE
// handler serves the process: outside a guarded computation it puts the
// default action back and lets the signal end the process as it would have;
// inside one it jumps back to the guard, which shows "Floating Point Error in
// <name>: <kind>" (caption "FP Error") and ends the process with status 3.
// Whether a floating-point error traps at all is the process's setting,
// which the library leaves as it finds it.
#pragma once

#include <string>

namespace ll {

// Runs work(context) guarded, naming the indicator in the box.
void RunGuarded(const char* name, void (*work)(void*), void* context);

template <class Work>
void RunGuarded(const char* name, Work& work) {
    RunGuarded(name, [](void* w) { (*static_cast<Work*>(w))(); }, &work);
}

// The box's text for a SIGFPE code, cut to the 131 characters its buffer held.
std::string FpErrorText(const char* name, int code);

}  // namespace ll
