#include "SCalcs.h"

#include "CheckedInt16.h"
#include "DynamicsFigures.h"
#include "Error.h"
#include "InputChecks.h"
#include "LocusTracking.h"
#include "Messages.h"
#include "RackState.h"
#include "RowWorkers.h"
#include "SGeoProp.h"
#include "SGlobals.h"
#include "StaticSetup.h"
#include "SteeringGeometry.h"
#include "WheelState.h"

namespace engine {

namespace {

constexpr double kInitialGain = 0.97;

void MapSweepIndex(std::int16_t sweepStep, std::int16_t staticIdx, double stepSize,
                   std::int16_t& index, double& travel, std::int16_t& neighbourIdx) {
    if (sweepStep < staticIdx) {
        index = Add16(Sub16(staticIdx, sweepStep), 1);
        neighbourIdx = index == Sub16(staticIdx, 1) ? std::int16_t{1} : Add16(index, 1);
    } else if (sweepStep == staticIdx) {
        index = staticIdx;
        neighbourIdx = Sub16(staticIdx, 1);
    } else {
        index = sweepStep;
        neighbourIdx = sweepStep == Add16(staticIdx, 1) ? std::int16_t{1} : Sub16(sweepStep, 1);
    }
    travel = static_cast<double>(Sub16(staticIdx, index)) * stepSize;
}

// The sweep and everything derived from it; false with message set when a step fails.
// Each row of the sweep empties its states' channels first; swept tells that every row
// did.
bool Calculate(std::string& message, bool& swept) {
    if (!CheckInputGeometry(message)) {
        return false;
    }
    TSuspState& design = Susp.Rack(1).Wheel(1);
    SetupMacphersonPoints();
    CalculateLinkLengths(design, Susp);
    CalculateDerivedPoints(design, Susp);
    const TPointArray& p = design.Points;
    if (!CheckActuatorGeometry(message, p(ptUWO), p(ptLWO), p(ptPRO), p(ptUWCR))) {
        return false;
    }

    // Every rack row from the design geometry, every wheel state from its neighbour in
    // the same row: the rows are independent of each other.
    const std::int16_t lastRackStep = Add16(Setup.NumRackPoints, 1);
    const std::int16_t lastWheelStep = Add16(Setup.NumWheelPoints, 1);
    MakeSweepRows(Susp);
    auto solveRow = [&design, lastWheelStep](int position, std::string& rowMessage) {
        const auto k = static_cast<std::int16_t>(position + 2);
        std::int16_t r = 0;
        double rackTravel = 0.0;
        std::int16_t unused = 0;
        MapRackSweepIndex(k, r, rackTravel, unused);
        TRackRow& row = Susp.Rack(r);
        row.Wheel.ForEachMade([](TSuspState& state) { state.ChannelValues.Clear(); });
        CopyPointArray(design.Points, row.Wheel(1).Points);
        if (!CalcRackState(rowMessage, Susp, r, rackTravel)) {
            return false;
        }
        double gain = kInitialGain;
        for (std::int16_t j = 2; j <= lastWheelStep; ++j) {
            std::int16_t w = 0;
            double wheelTravel = 0.0;
            std::int16_t n = 0;
            MapWheelSweepIndex(j, w, wheelTravel, n);
            TSuspState& state = row.Wheel(w);
            const TPointArray& reference = row.Wheel(1).Points;
            CopyPointArray(reference, state.Points);
            CopyPointArray(reference, state.PointsPlus);
            CopyPointArray(reference, state.PointsMinus);
            if (!CalcTravelState(rowMessage, Susp, r, w, n, wheelTravel, gain)) {
                return false;
            }
        }
        return true;
    };
    if (!SolveRowsInOrder(lastRackStep - 1, solveRow, message)) {
        return false;
    }
    swept = true;

    // The strut's chassis pickup does not move with the wheel.
    if (Setup.SpringMechanism == smMacphersonStrut) {
        const TPoint& top = design.Points(ptSAI);
        for (int r = 2; r <= lastRackStep; ++r) {
            for (int w = 2; w <= lastWheelStep; ++w) {
                TSuspState& state = Susp.Rack(r).Wheel(w);
                CopyPoint(top, state.Points(ptSAI));
                CopyPoint(top, state.PointsPlus(ptSAI));
                CopyPoint(top, state.PointsMinus(ptSAI));
            }
        }
    }

    if (!CalculateGeometricProperties(Susp, message)) {
        return false;
    }
    // The lateral centre spring has no chassis point of its own to measure to: its static
    // length is the one the motion ratios give at the static state.
    if (HasCentreSpring(Setup.ThirdSpringMechanism) &&
        Setup.CentreSpringSystem == cssLateralViaRocker) {
        const TSuspState& atStatic = Susp.Rack(Setup.StaticRackIdx).Wheel(Setup.StaticWheelIdx);
        Susp.Lengths.StaticCentreSpringLength =
            atStatic.ChannelValues(chCentreSpringLength).ToDouble();
    }
    CalculateDynamics(Susp.Rack(Setup.StaticRackIdx));
    CalculateSteeringGeometry(Susp);
    return true;
}

}  // namespace

void MapWheelSweepIndex(std::int16_t sweepStep, std::int16_t& wheelIdx, double& wheelTravel,
                        std::int16_t& neighbourIdx) {
    MapSweepIndex(sweepStep, Setup.StaticWheelIdx, Setup.WheelTravelStepSize, wheelIdx, wheelTravel,
                  neighbourIdx);
}

void MapRackSweepIndex(std::int16_t sweepStep, std::int16_t& rackIdx, double& rackTravel,
                       std::int16_t& neighbourIdx) {
    MapSweepIndex(sweepStep, Setup.StaticRackIdx, Setup.RackTravelStepSize, rackIdx, rackTravel,
                  neighbourIdx);
}

void ClearChannelValues() {
    Susp.Rack.ForEachMadeState([](TSuspState& state) { state.ChannelValues.Clear(); });
}

void CalculateSuspension() {
    std::string message;
    bool completed = false;
    bool swept = false;
    try {
        // The sweep's rows are emptied by the sweep's workers.
        const int lastRack = Setup.NumRackPoints + 1;
        Susp.Rack.ForEachMadeRow([lastRack](int r, TRackRow& row) {
            if (r < 2 || r > lastRack) {
                row.Wheel.ForEachMade([](TSuspState& state) { state.ChannelValues.Clear(); });
            }
        });
        completed = Calculate(message, swept);
    } catch (const halvo::Error& error) {
        // A reason that a step gave wins over the error it then ran into.
        if (message.empty() && error.Number() != 0) {
            message = kErrorOccurred + error.Description();
        }
    }
    if (!swept) {
        // Rows the sweep did not reach (or ran ahead of a failure) keep no earlier numbers.
        ClearChannelValues();
    }
    if (completed) {
        Setup.Calculated = Setup.GeometryValid;
        return;
    }
    halvo::ShowMessageBox(std::string(kCalculationFailed) + "\r\r" + message,
                          halvo::kMsgExclamation, "");
}

bool AdjustRideHeight(double travel, std::string& status) {
    // The start state comes from the sweep: without a sweep of the current data the
    // solver would pick its roots from stale or absent geometry.
    if (!Setup.Calculated) {
        status = kNotCalculated;
        return false;
    }
    TPointArray& design = Susp.Rack(1).Wheel(1).Points;
    const TPointArray& start =
        Susp.Rack(Setup.StaticRackIdx).Wheel(Sub16(Setup.StaticWheelIdx, 1)).Points;

    TPointArray working;
    CopyPointArray(design, working);
    double gain = kInitialGain;
    CalcWheelState(travel, gain, design, start, working, Susp.Lengths.TyreRadius);
    if (!CheckUprightLinks(working, Susp, status)) {
        return false;
    }
    if (!TrackLinkageLoci(working, design, start, Susp, status)) {
        return false;
    }

    if (Setup.AdjustRHByPushRodLength) {
        const std::int32_t spring = Setup.SpringMechanism;
        auto keep = [&](EPoint point) { CopyPoint(design(point), working(point)); };
        if (IsRodDriven(spring)) {
            for (EPoint point : {ptPRI, ptPRICR, ptR1O, ptSAOCR, ptARDL, ptARI}) {
                keep(point);
            }
        } else if (HasTwoRockers(spring)) {
            for (EPoint point : {ptPRI, ptPRICR, ptR1O, ptSAOCR, ptR2I, ptR2O, ptARDL, ptARI}) {
                keep(point);
            }
        }
        if (HasTBar()) {
            for (EPoint point : {ptTBDLI, ptTBDLO, ptTBDLO2, ptTSI, ptTBP1, ptTBP2}) {
                keep(point);
            }
        }
    }

    CopyPointArray(working, design);
    Setup.Calculated = false;
    return true;
}

}  // namespace engine
