#pragma once

#include "BenchReport.h"
#include "ScreenCases.h"

namespace Bench {

// Opens the case's screen as the game does (resources, fresh preferences, off-screen window,
// runtime, pointer dispatcher, renderer), taps its buttons and measures its frames. `start` is the
// wall time (steady clock, ms) the first drawn frame counts from. Every frame is stepped on a fixed
// 30 fps clock, drawn when it differs from the last, and then presented.
Report RunScreenCase(const ScreenCase& screenCase, double start);

}  // namespace Bench
