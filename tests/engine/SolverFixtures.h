// Suspension corners for the solver tests and a small sweep runner that solves rack rows
// and wheel states in the order the calculation uses (bump side outward from static,
// then zero travel, then droop outward, each from its solved neighbour).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "InputChecks.h"
#include "RackState.h"
#include "SGlobals.h"
#include "StaticSetup.h"
#include "WheelState.h"

namespace engine_test {

struct Xyz {
    double x;
    double y;
    double z;
};

inline void SetPoint(engine::TPointArray& points, engine::EPoint index, Xyz at) {
    points(index).X = at.x;
    points(index).Y = at.y;
    points(index).Z = at.z;
}

inline Xyz At(const engine::TPoint& point) { return {point.X, point.Y, point.Z}; }

inline engine::TPoint Point(Xyz at) {
    engine::TPoint point;
    point.X = at.x;
    point.Y = at.y;
    point.Z = at.z;
    return point;
}

// Plain square root of the sum of squares: an independent measure of the solver's output.
inline double Separation(const engine::TPoint& p1, const engine::TPoint& p2) {
    const double dx = p1.X - p2.X;
    const double dy = p1.Y - p2.Y;
    const double dz = p1.Z - p2.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Set-up, vehicle, lengths and the static points back to zero; geometry valid.
inline void ResetSolverRecords() {
    engine::Setup = engine::TSetup{};
    engine::Vehicle = engine::TVehicle{};
    engine::Susp.Lengths = engine::TLinkLengths{};
    engine::TPointArray& points = engine::StaticPoints();
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        SetPoint(points, static_cast<engine::EPoint>(i), {0.0, 0.0, 0.0});
    }
    engine::Setup.GeometryValid = true;
    engine::Vehicle.CGX = 1750.0;
    engine::Vehicle.Wheelbase = 2920.0;
}

// A left-hand double-wishbone corner with an upright wheel, no spring, no bar.
inline void LoadDoubleWishbone() {
    using namespace engine;
    ResetSolverRecords();
    TPointArray& p = StaticPoints();
    SetPoint(p, ptWTCP, {0, 700, 0});
    SetPoint(p, ptWC, {0, 700, 300});
    SetPoint(p, ptUWO, {10, 620, 480});
    SetPoint(p, ptUWIF, {-150, 300, 440});
    SetPoint(p, ptUWIR, {150, 300, 450});
    SetPoint(p, ptLWO, {0, 660, 150});
    SetPoint(p, ptLWIF, {-200, 250, 130});
    SetPoint(p, ptLWIR, {200, 250, 140});
    SetPoint(p, ptTRO, {120, 640, 200});
    SetPoint(p, ptTRI, {110, 280, 210});
    SetPoint(p, ptRHM, {0, 0, 100});
}

// The same corner with a pushrod to the upright working a rocker and an inboard damper.
inline void LoadPushrodRocker() {
    using namespace engine;
    LoadDoubleWishbone();
    Setup.SpringMechanism = smPushrodToUpright;
    TPointArray& p = StaticPoints();
    SetPoint(p, ptPRO, {0, 630, 180});
    SetPoint(p, ptPRI, {0, 330, 540});
    SetPoint(p, ptR1P1, {-40, 290, 500});
    SetPoint(p, ptR1P2, {40, 290, 500});
    SetPoint(p, ptR1O, {0, 260, 560});
    SetPoint(p, ptSAI, {0, 60, 580});
}

// The pushrod corner with a T-bar anti-roll bar driven off the rocker; the far drop-link
// end mirrors the near one and the centre pickup sits on the centre plane, as the
// derived set-up places them.
inline void LoadTBar(std::int32_t chassisMotion) {
    using namespace engine;
    LoadPushrodRocker();
    Setup.ARBMechanism = arbTBarToRocker;
    Setup.ChassisMotion = chassisMotion;
    TPointArray& p = StaticPoints();
    SetPoint(p, ptTBDLI, {60, 250, 470});
    SetPoint(p, ptTBDLO, {60, 250, 400});
    SetPoint(p, ptTBDLO2, {60, -250, 400});
    SetPoint(p, ptTSI, {60, 0, 400});
    SetPoint(p, ptTBP1, {0, 0, 400});
    SetPoint(p, ptTBP2, {0, 100, 400});
}

// The double-wishbone corner with a spring and damper unit from the upright to the
// chassis.
inline void LoadOutboardSpring() {
    using namespace engine;
    LoadDoubleWishbone();
    Setup.SpringMechanism = smOutboardToUpright;
    TPointArray& p = StaticPoints();
    SetPoint(p, ptPRO, {20, 600, 250});
    SetPoint(p, ptSAI, {30, 520, 620});
}

// A lateral anti-roll bar behind the corner, its drop link to the lower wishbone.
inline void AddDropLinkBar() {
    using namespace engine;
    Setup.ARBMechanism = arbDropLinkToLowerWishbone;
    TPointArray& p = StaticPoints();
    SetPoint(p, ptARDL, {80, 480, 140});
    SetPoint(p, ptARI, {80, 470, 230});
    SetPoint(p, ptARP1, {-60, 450, 240});
    SetPoint(p, ptARP2, {-60, 0, 240});
}

// A driveshaft from the wheel centre's neighbourhood to the differential.
inline void AddDriveshaft() {
    using namespace engine;
    Setup.DriveShaftExists = true;
    TPointArray& p = StaticPoints();
    SetPoint(p, ptDSO, {5, 650, 300});
    SetPoint(p, ptDSI, {15, 200, 290});
}

// A left-hand MacPherson strut: ptSAI is the strut top, ptPRO its pickup on the upright.
inline void LoadStrut() {
    using namespace engine;
    ResetSolverRecords();
    Setup.SpringMechanism = smMacphersonStrut;
    TPointArray& p = StaticPoints();
    SetPoint(p, ptWTCP, {0, 720, 0});
    SetPoint(p, ptWC, {0, 715, 300});
    SetPoint(p, ptLWO, {0, 680, 140});
    SetPoint(p, ptLWIF, {-220, 300, 120});
    SetPoint(p, ptLWIR, {180, 300, 130});
    SetPoint(p, ptTRO, {130, 650, 190});
    SetPoint(p, ptTRI, {120, 290, 200});
    SetPoint(p, ptPRO, {10, 640, 320});
    SetPoint(p, ptSAI, {30, 560, 680});
    SetPoint(p, ptRHM, {0, 0, 100});
}

// The static set-up in the calculation's order; false with the message when a check
// rejects the geometry.
inline bool PrepareStatic(std::string& message) {
    using namespace engine;
    if (!CheckInputGeometry(message)) {
        return false;
    }
    SetupMacphersonPoints();
    CalculateLinkLengths(Susp.Rack(1).Wheel(1), Susp);
    CalculateDerivedPoints(Susp.Rack(1).Wheel(1), Susp);
    const TPointArray& p = StaticPoints();
    return CheckActuatorGeometry(message, p(ptUWO), p(ptLWO), p(ptPRO), p(ptUWCR));
}

// Wheel index, travel and start state of sweep step j (the rack likewise).
struct SweepStep {
    std::int16_t index;
    double travel;
    std::int16_t neighbour;
};

inline SweepStep MapSweep(int j, int staticIdx, double stepSize) {
    SweepStep step{};
    if (j < staticIdx) {
        step.index = static_cast<std::int16_t>(staticIdx - j + 1);
        step.neighbour =
            step.index == staticIdx - 1 ? 1 : static_cast<std::int16_t>(step.index + 1);
    } else if (j == staticIdx) {
        step.index = static_cast<std::int16_t>(staticIdx);
        step.neighbour = static_cast<std::int16_t>(staticIdx - 1);
    } else {
        step.index = static_cast<std::int16_t>(j);
        step.neighbour = j == staticIdx + 1 ? 1 : static_cast<std::int16_t>(j - 1);
    }
    step.travel = (staticIdx - step.index) * stepSize;
    return step;
}

// Sizes the sweep for whole steps of the ranges given.
inline void SizeSweep(int bumpSteps, int droopSteps, double wheelStep, int rackSteps,
                      double rackStep) {
    engine::Setup.WheelTravelStepSize = wheelStep;
    engine::Setup.NumWheelPoints = static_cast<std::int16_t>(bumpSteps + droopSteps + 1);
    engine::Setup.StaticWheelIdx = static_cast<std::int16_t>(bumpSteps + 2);
    engine::Setup.RackTravelStepSize = rackStep;
    engine::Setup.NumRackPoints = static_cast<std::int16_t>(2 * rackSteps + 1);
    engine::Setup.StaticRackIdx = static_cast<std::int16_t>(rackSteps + 2);
}

// The delta blocks of every state SolveSweep solved, by rack and wheel index: the store
// keeps a state's places at its travel only.
inline std::map<std::pair<int, int>, engine::DeltaBlocks>& SweptDeltas() {
    static std::map<std::pair<int, int>, engine::DeltaBlocks> deltas;
    return deltas;
}

// A state SolveSweep solved, as its three blocks: at its travel, plus and minus delta.
inline std::array<const engine::TPointArray*, 3> SweptBlocks(int rack, int wheel) {
    const engine::DeltaBlocks& deltas = SweptDeltas().at({rack, wheel});
    return {&engine::Susp.Rack(rack).Wheel(wheel).Points, &deltas.PointsPlus, &deltas.PointsMinus};
}

// Solves every rack row and wheel state of the sized sweep; false with the message at
// the first step that fails.
inline bool SolveSweep(std::string& message) {
    using namespace engine;
    const TSetup& s = Setup;
    SweptDeltas().clear();
    for (int k = 2; k <= s.NumRackPoints + 1; ++k) {
        const SweepStep rack = MapSweep(k, s.StaticRackIdx, s.RackTravelStepSize);
        CopyPointArray(StaticPoints(), Susp.Rack(rack.index).Wheel(1).Points);
        if (!CalcRackState(message, Susp, rack.index, rack.travel)) {
            return false;
        }
        double gain = 0.97;
        for (int j = 2; j <= s.NumWheelPoints + 1; ++j) {
            const SweepStep wheel = MapSweep(j, s.StaticWheelIdx, s.WheelTravelStepSize);
            TSuspState& state = Susp.Rack(rack.index).Wheel(wheel.index);
            const TPointArray& reference = Susp.Rack(rack.index).Wheel(1).Points;
            DeltaBlocks& deltas = SweptDeltas()[{rack.index, wheel.index}];
            CopyPointArray(reference, state.Points);
            CopyPointArray(reference, deltas.PointsPlus);
            CopyPointArray(reference, deltas.PointsMinus);
            if (!CalcTravelState(message, Susp, rack.index, wheel.index, wheel.neighbour,
                                 wheel.travel, gain, deltas)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine_test
