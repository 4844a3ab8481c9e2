// A whole corner ready to calculate: the records of a new suspension with a corner of
// the solver fixtures entered and the sweep sized, as the shell leaves them after
// reading a file.
#pragma once

#include <functional>

#include "EngineTestSupport.h"
#include "SInitGeo.h"
#include "SolverFixtures.h"

namespace engine_test {

// The records of a new suspension with the corner that loader enters, sized for the
// travels given, as the shell leaves them after reading a file.
inline void LoadCorner(const std::function<void()>& loader, double bump = 25.0, double droop = 25.0,
                       double wheelStep = 5.0, double rackTravel = 25.0, double rackStep = 5.0) {
    ResetRecords({"mm", "N", "kg", "N/mm"});
    const engine::TVehicle defaults = engine::Vehicle;
    loader();
    engine::Vehicle = defaults;
    engine::Vehicle.KARB = 50.0;
    engine::Setup.Bump = bump;
    engine::Setup.Droop = droop;
    engine::Setup.WheelTravelStepSize = wheelStep;
    engine::Setup.RackTravel = rackTravel;
    engine::Setup.RackTravelStepSize = rackStep;
    engine::InitGeo();
    engine::Setup.DataValid = true;
}

}  // namespace engine_test
