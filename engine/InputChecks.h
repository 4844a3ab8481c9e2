// Checks of the static design geometry before a sweep: coincident points, points given
// in the wrong order, degenerate axes and levers, and plausibility of the actuator
// layout. Each collects its problems into one message; lengths in mm.
#pragma once

#include <string>

#include "SGlobals.h"

namespace engine {

// Runs every check on the static design geometry. True with message untouched when all
// pass; otherwise false with the problem list in message and GeometryValid cleared.
bool CheckInputGeometry(std::string& message);

// The layout test of the actuator's outer point against the two outer ball joints (or,
// for an upper rocker, against the upper wishbone pivot). True with message untouched
// when it passes. Leaves GeometryValid alone.
bool CheckActuatorGeometry(std::string& message, const TPoint& upperOuter, const TPoint& lowerOuter,
                           const TPoint& actuatorOuter, const TPoint& upperPivot);

}  // namespace engine
