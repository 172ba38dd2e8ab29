// Marks what a shared library exports. Each library defines its own macro from
// this one in its public headers (`#define PELMAR32_API LL_EXPORT`) and puts it
// on the suite's classes and functions that other deliverables call; the port's
// own helpers carry no mark and live in namespace ll.
#pragma once

#define LL_EXPORT __attribute__((visibility("default")))
