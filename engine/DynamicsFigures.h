// Wheel-load change of one corner under acceleration and under braking, and the
// deflections it causes in the tyre, in the links taken as springs and in the
// suspension, with and without the anti-squat or anti-dive correction. Loads in N,
// deflections in mm.
#pragma once

#include "SGlobals.h"

namespace engine {

// Fills Susp.Dynamics and DynamicsValid from the row's zero-travel state; all figures 0
// and DynamicsValid false when a stiffness, the wheelbase or the spring rate is unusable
// or the corner has no spring.
void CalculateDynamics(const TRackRow& row);

}  // namespace engine
