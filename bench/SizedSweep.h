// The corners of the solver tests at the sweep sizes the benchmarks time: the default
// sweep (25 mm each way in 5 mm steps, 11 states) and the largest the store holds (24 mm
// each way in 1 mm steps, 49 states), of wheel and rack travel alike.
#pragma once

#include "MChannels.h"
#include "SCalcs.h"
#include "SInitGeo.h"
#include "SolverFixtures.h"

namespace bench {

// The corner of the loader with the default vehicle, in millimetres, newtons and
// kilograms, sized for the step (5 or 1 mm) and ready to calculate.
inline void LoadSized(void (*loader)(), double step) {
    using namespace engine;
    FundUnits(utLength).Units = "mm";
    FundUnits(utForce).Units = "N";
    FundUnits(utMass).Units = "kg";
    FundUnits(utRate).Units = "N/mm";
    InitialiseChannels();
    InitialiseData();
    const TVehicle defaults = Vehicle;
    loader();
    Vehicle = defaults;
    const double range = step == 1.0 ? 24.0 : 25.0;
    Setup.Bump = range;
    Setup.Droop = range;
    Setup.WheelTravelStepSize = step;
    Setup.RackTravel = range;
    Setup.RackTravelStepSize = step;
    InitGeo();
    Setup.DataValid = true;
}

// The pushrod corner solved at 49 by 49 states; false when it did not solve so.
inline bool SolveLargestSweep() {
    using namespace engine;
    LoadSized(engine_test::LoadPushrodRocker, 1.0);
    CalculateSuspension();
    return Setup.Calculated && Setup.NumWheelPoints == 49 && Setup.NumRackPoints == 49;
}

}  // namespace bench
