// Figures that compare a state with other states of the sweep: wheel and rack travel,
// the steer-angle delta and the Ackermann figure (against the opposite rack travel), the
// roll-centre height above ground and, for one wheel moving, the roll centre against the
// opposite wheel travel; then the damper-travel fits of the central rack row.
#pragma once

#include "SGlobals.h"

namespace engine {

// Writes chWheelTravel, chRollCentreToGround, chRackTravel, chSteerAngleDelta, chAckermanPC,
// chRollCentreYPosition and, for single-wheel motion, chRollCentreToOrigin, the point ptUWO_MACPH
// of every solved state, and all of susp.Coeffs.
void CalculateSteeringGeometry(TSusp& susp);

}  // namespace engine
