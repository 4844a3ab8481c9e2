// The reference state of one rack row: the static design geometry steered by the row's
// rack travel, at zero wheel travel. Steering moves ptTRI sideways; the upright turns
// about the axis through the two outer ball joints, which stay where they are.
#pragma once

#include <cstdint>
#include <string>

#include "SGlobals.h"

namespace engine {

// Builds Rack(r).Wheel(1).Points from the static design state for the rack travel (mm,
// positive moves ptTRI towards -Y). The row's points must hold the static coordinates
// already. False with message set when a link or lever could not follow.
bool CalcRackState(std::string& message, TSusp& susp, std::int32_t r, double rackTravel);

}  // namespace engine
