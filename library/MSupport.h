// The library's self-test run: every class's built-in self test, on fresh objects, in a
// fixed order.
#pragma once

#include <string>
#include <vector>

namespace halvo {

// Runs statistics, trigonometry, array utilities, geometry, interpolation, file helper,
// strings, log and file stream, collecting the name of every failed test in
// `failedTests` (emptied first). True when none failed; otherwise the system beep
// sounds once. An error raised inside a self test ends the run and reaches the caller.
bool RunAllSelfTests(std::vector<std::string>& failedTests);

}  // namespace halvo
