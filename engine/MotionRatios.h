// Motion ratios of one solved state: wheel travel against the travel of the anti-roll
// bar lever, the pushrod, the spring and the centre spring, each a central difference
// between the state's delta blocks at t - delta and t + delta (delta cancels). A ratio above 1
// means the wheel moves more than the actuating point. Lengths in mm, angles in degrees.
#pragma once

#include <string>

#include "SGlobals.h"

namespace engine {

// Each step sets "There was an error in " and its own name into message on entry, failing
// or not: an arithmetic error raised inside the step ends the calculation at the driver,
// which shows that text to name the step that broke.

// chARBRotation, chARBVelocityRatio and chARBRatio: the bar's lever angle less 90 degrees, its
// velocity ratio and the ratio scaled by the input lever. The places of the sweep's static
// state give the plan-view quadrant.
bool CalculateMotionARB(TSuspState& state, const DeltaBlocks& deltas,
                        const TPointArray& staticPoints, std::string& message);

// chPushrodVelocityRatio.
bool CalculateMotionPRod(TSuspState& state, const DeltaBlocks& deltas, std::string& message);

// chSpringVelocityRatio and chSpringLength: the spring's velocity ratio and length.
bool CalculateMotionSpring(TSuspState& state, const DeltaBlocks& deltas, std::string& message);

// chCentreSpringVelRatio and chCentreSpringLength: the centre spring's velocity ratio and length;
// the row's reference state gives the mirrored far end of a lateral centre spring on one wheel.
bool CalculateMotionThirdSpring(TSuspState& state, const DeltaBlocks& deltas,
                                const TSuspState& rowReference, std::string& message);

// out.X, out.Y := p turned about c in the X-Y plane by the angle (degrees, from +X
// towards +Y); out.Z stays.
void RotateVector2d(double angle, const TPoint& c, const TPoint& p, TPoint& out);

}  // namespace engine
