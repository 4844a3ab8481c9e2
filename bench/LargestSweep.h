// The largest sweep the store holds, for the benchmarks of what the program shows: a
// pushrod corner, 24 mm each way in 1 mm steps of wheel and rack travel, 49 states each.
#pragma once

#include "MChannels.h"
#include "SCalcs.h"
#include "SInitGeo.h"
#include "SolverFixtures.h"

namespace bench {

// False when the sweep did not solve to 49 by 49 states.
inline bool SolveLargestSweep() {
    using namespace engine;
    FundUnits(utLength).Units = "mm";
    FundUnits(utForce).Units = "N";
    FundUnits(utMass).Units = "kg";
    FundUnits(utRate).Units = "N/mm";
    InitialiseChannels();
    InitialiseData();
    const TVehicle defaults = Vehicle;
    engine_test::LoadPushrodRocker();
    Vehicle = defaults;
    Setup.Bump = 24.0;
    Setup.Droop = 24.0;
    Setup.WheelTravelStepSize = 1.0;
    Setup.RackTravel = 24.0;
    Setup.RackTravelStepSize = 1.0;
    InitGeo();
    Setup.DataValid = true;
    CalculateSuspension();
    return Setup.Calculated && Setup.NumWheelPoints == 49 && Setup.NumRackPoints == 49;
}

}  // namespace bench
