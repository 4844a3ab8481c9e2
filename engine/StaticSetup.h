// The static set-up run before every sweep: the strut's substitute upper wishbone, the
// link and lever lengths of the static design geometry, and the points that the user
// does not enter (stub axle point, the feet of the joints on their axes). Lengths in mm.
#pragma once

#include "SGlobals.h"

namespace engine {

// For the strut only: the strut top becomes the outer joint of a fictitious upper
// wishbone with inner pivots 200 mm ahead of and behind it, in the static design state.
void SetupMacphersonPoints();

// Measures the links and levers of the static state into susp.Lengths. A length that the
// set-up does not use keeps its last value.
void CalculateLinkLengths(TSuspState& staticState, TSusp& susp);

// Builds the derived points of the static state and the lever lengths that depend on
// them. Needs TyreRadius and StubAxleLength from CalculateLinkLengths.
void CalculateDerivedPoints(TSuspState& staticState, TSusp& susp);

}  // namespace engine
