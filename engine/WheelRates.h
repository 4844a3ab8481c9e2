// Wheel rates of one solved state from its motion ratios and the stiffnesses of Vehicle:
// spring, centre spring and anti-roll bar rates, the total in series with the links and
// the tyre, the roll stiffness, and the changes of these and of the steer angle from the
// same rack position at zero wheel travel. Rates in N/mm; the roll stiffness is half the
// total rate times the square of the track, with no further conversion; changes are
// fractions.
#pragma once

#include <string>

#include "SGlobals.h"

namespace engine {

// Like the motion ratios, each step sets "There was an error in " and its own name into
// message on entry, so that the driver can name the step an arithmetic error broke.

// chWRateSpring, chWRateCentreSpring and chWRateARB.
bool CalculateWheelRates(TSuspState& state, std::string& message);

// chWRateTotal and, when the total is positive, chRollStiffness.
bool CalculateWheelRateTotal(TSuspState& state, std::string& message);

// chSteerAngleBump: the steer angle less that of the row's zero-travel state.
bool CalculateSteerAngleBump(TSuspState& state, const TSuspState& rowStatic, std::string& message);

// chWRateChangeTotal, chWRateChangeSpring, chWRateChangeCentreSpring, chWRateChangeARB and
// chRollStiffnessChange, each relative to the row's zero-travel state and only
// where that state's figure is positive. A change that would divide by a zero ratio of
// the state stays empty.
bool CalculateWheelRateChanges(TSuspState& state, const TSuspState& rowStatic,
                               std::string& message);

}  // namespace engine
