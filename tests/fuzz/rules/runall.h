// What the rule fuzz targets do after a compile: every rule and function is
// run, and the first of each captured and run, with no ticker bound and then
// bound to a ticker of 60 days read daily and read weekly, so every built-in
// runs; each result must be a plain value.
#pragma once

namespace lltest {

// The fuzz home with its ticker and the tests' field list, before the first input.
void PrepareRuleFuzz();
// Runs the compiled rule set as said above.
void RunEveryRule();

}  // namespace lltest
