// What the editor's pages write into the records, bit for bit, so that a test can tell
// that applying the editor moved nothing it should not have moved.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "SGlobals.h"

namespace editor_testing {

inline const engine_test::UnitLabels kInches{"in", "lbs", "lbs", "lb/in"};

// Every number as its bit pattern, so that -0 and 0 differ too.
struct EditedRecords {
    std::vector<std::uint64_t> numbers;
    std::vector<std::int64_t> choices;
    std::string description;
    bool operator==(const EditedRecords&) const = default;
};

inline EditedRecords Edited() {
    EditedRecords r;
    const auto add = [&r](double value) {
        r.numbers.push_back(std::bit_cast<std::uint64_t>(value));
    };
    const engine::TSetup& s = engine::Setup;
    for (double value :
         {s.Bump, s.Droop, s.WheelTravelStepSize, s.RackTravel, s.RackTravelStepSize}) {
        add(value);
    }
    r.choices = {s.ChassisMotion,      s.SpringMechanism, s.ThirdSpringMechanism,
                 s.CentreSpringSystem, s.ARBMechanism,    s.DriveShaftExists};
    const engine::TVehicle& v = engine::Vehicle;
    for (double value :
         {v.CGX, v.CGZ, v.Mass, v.GAccel, v.GBrake, v.KTyre, v.KLink, v.KSpring, v.KThirdSpring,
          v.KARB, v.Wheelbase, v.FrontBrakeBalanceSplitPC, v.XForce, v.YForce, v.ZForce}) {
        add(value);
    }
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        const engine::TPoint& p = engine::StaticPoints()(i);
        add(p.X);
        add(p.Y);
        add(p.Z);
    }
    r.description = v.Description;
    return r;
}

}  // namespace editor_testing
