#include "SCalcs.h"

#include <array>
#include <atomic>
#include <vector>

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

// The places of the sweep's static state, which the properties of every state read: the
// row that solves it publishes them, and the others wait for them. At zero travel a state
// is its row's reference as copied in, so they are the reference's places, there as soon
// as that row's rack state is.
class StaticPlaces {
public:
    void Publish(bool available) {
        state_.store(available ? kAvailable : kMissing);
        state_.notify_all();
    }

    // False when the row could not give them: the sweep fails then all the same.
    bool Wait() const {
        state_.wait(kPending);
        return state_.load() == kAvailable;
    }

private:
    static constexpr int kPending = 0;
    static constexpr int kAvailable = 1;
    static constexpr int kMissing = 2;
    mutable std::atomic<int> state_{kPending};
};

// A solved state of a row whose properties wait until no later state of the row starts
// from it: they rewrite some of its places, and the strut's chassis pickup is put back
// only then. Its delta blocks are kept till then.
struct PendingState {
    std::int16_t wheel = 0;
    std::int16_t lastUse = 0;
    DeltaBlocks deltas;
};

// One rack row of the sweep with its states' properties (the first pass) and what the
// row's states give together (the second). The properties of each state are recorded
// apart as they are worked out and handed on in wheel order by the second pass, as working
// them out over the solved row would have left them; a row whose sweep went through has
// the record of every state up to the first that failed.
class RowSolver {
public:
    RowSolver(const TSuspState& design, const TPointArray& staticPlaces, StaticPlaces& published,
              int lead)
        : design_(design), staticPoints_(staticPlaces), published_(published), lead_(lead) {}

    void Solve(int position, RowRecords& records) const {
        const auto k = static_cast<std::int16_t>(position + 2);
        std::int16_t r = 0;
        double rackTravel = 0.0;
        std::int16_t unused = 0;
        MapRackSweepIndex(k, r, rackTravel, unused);
        // Reused row after row: the records keep the room of their messages.
        thread_local std::array<StepRecord, kStoreSize + 1> properties;
        thread_local std::vector<PendingState> pending;
        // At most the state just solved, the one before it and the first of the bump side,
        // which the zero-travel state starts from, wait at once.
        pending.reserve(3);
        std::int16_t firstFailed = kStoreSize + 1;
        records.first.Record([&](std::string& message) {
            return Sweep(position, r, rackTravel, properties, pending, firstFailed, message);
        });
        records.second.Record([&](std::string& message) {
            for (std::int16_t w = 2; w <= Setup.NumWheelPoints + 1; ++w) {
                if (!properties[static_cast<std::size_t>(w)].Replay(message)) {
                    return false;
                }
            }
            return CalculateRowProperties(Susp, r, message);
        });
    }

private:
    bool Sweep(int position, std::int16_t r, double rackTravel,
               std::array<StepRecord, kStoreSize + 1>& properties,
               std::vector<PendingState>& pending, std::int16_t& firstFailed,
               std::string& message) const {
        TRackRow& row = Susp.Rack(r);
        row.Wheel.ForEachMade([](TSuspState& state) { state.ChannelValues.Clear(); });
        CopyPointArray(design_.Points, row.Wheel(1).Points);
        bool rackSolved = false;
        try {
            rackSolved = CalcRackState(message, Susp, r, rackTravel);
        } catch (...) {
            if (position == lead_) {
                published_.Publish(false);
            }
            throw;
        }
        if (position == lead_) {
            published_.Publish(rackSolved);
        }
        if (!rackSolved) {
            return false;
        }

        // Each state is solved from its neighbour, so its properties wait for the last
        // step that starts from it.
        const std::int16_t lastWheelStep = Add16(Setup.NumWheelPoints, 1);
        std::array<std::int16_t, kStoreSize + 1> lastUse{};
        for (std::int16_t j = 2; j <= lastWheelStep; ++j) {
            std::int16_t w = 0;
            double wheelTravel = 0.0;
            std::int16_t n = 0;
            MapWheelSweepIndex(j, w, wheelTravel, n);
            lastUse.at(static_cast<std::size_t>(n)) = j;
        }

        for (PendingState& slot : pending) {
            slot.wheel = 0;
        }
        double gain = kInitialGain;
        for (std::int16_t j = 2; j <= lastWheelStep; ++j) {
            std::int16_t w = 0;
            double wheelTravel = 0.0;
            std::int16_t n = 0;
            MapWheelSweepIndex(j, w, wheelTravel, n);
            PendingState& solved = FreeSlot(pending);
            solved.wheel = w;
            solved.lastUse = lastUse.at(static_cast<std::size_t>(w));
            TSuspState& state = row.Wheel(w);
            const TPointArray& reference = row.Wheel(1).Points;
            CopyPointArray(reference, state.Points);
            CopyPointArray(reference, solved.deltas.PointsPlus);
            CopyPointArray(reference, solved.deltas.PointsMinus);
            if (!CalcTravelState(message, Susp, r, w, n, wheelTravel, gain, solved.deltas)) {
                return false;
            }
            for (PendingState& waiting : pending) {
                if (waiting.wheel != 0 && waiting.lastUse <= j) {
                    Finish(row, waiting, properties, firstFailed);
                    waiting.wheel = 0;
                }
            }
        }
        return true;
    }

    static PendingState& FreeSlot(std::vector<PendingState>& pending) {
        for (PendingState& slot : pending) {
            if (slot.wheel == 0) {
                return slot;
            }
        }
        return pending.emplace_back();
    }

    // The state's chassis pickup put back and its properties recorded apart; none after a
    // state of lower index whose properties failed, as the pass in wheel order stops there.
    void Finish(TRackRow& row, PendingState& waiting,
                std::array<StepRecord, kStoreSize + 1>& properties,
                std::int16_t& firstFailed) const {
        TSuspState& state = row.Wheel(waiting.wheel);
        // The strut's chassis pickup does not move with the wheel.
        if (Setup.SpringMechanism == smMacphersonStrut) {
            const TPoint& top = design_.Points(ptSAI);
            CopyPoint(top, state.Points(ptSAI));
            CopyPoint(top, waiting.deltas.PointsPlus(ptSAI));
            CopyPoint(top, waiting.deltas.PointsMinus(ptSAI));
        }
        if (waiting.wheel > firstFailed || !published_.Wait()) {
            return;
        }
        StepRecord& record = properties[static_cast<std::size_t>(waiting.wheel)];
        record.Record([&](std::string& message) {
            return CalculateStateProperties(state, waiting.deltas, row.Wheel(1), staticPoints_,
                                            message);
        });
        if (record.Failed()) {
            firstFailed = waiting.wheel;
        }
    }

    const TSuspState& design_;
    const TPointArray& staticPoints_;
    StaticPlaces& published_;
    int lead_;
};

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
    // the same row: the rows are independent of each other but for the places of the
    // sweep's static state, which the row that holds it publishes first.
    MakeSweepRows(Susp);
    const int rows = Setup.NumRackPoints;
    const int lead = Setup.StaticRackIdx - 2;
    StaticPlaces published;
    if (lead < 0 || lead >= rows) {
        published.Publish(true);
    }
    const RowSolver solver(design, Susp.Rack(Setup.StaticRackIdx).Wheel(1).Points, published, lead);
    const SolvedRows sweep = SolveRows(
        rows, lead, rows * Setup.NumWheelPoints,
        [&solver](int position, RowRecords& records) { solver.Solve(position, records); });
    if (!sweep.ReplayFirstPasses(message)) {
        return false;
    }
    swept = true;
    // The properties in rack order.
    std::vector<int> byRack(static_cast<std::size_t>(rows));
    for (int position = 0; position < rows; ++position) {
        std::int16_t r = 0;
        double rackTravel = 0.0;
        std::int16_t unused = 0;
        MapRackSweepIndex(static_cast<std::int16_t>(position + 2), r, rackTravel, unused);
        byRack.at(static_cast<std::size_t>(r - 2)) = position;
    }
    if (!sweep.ReplaySecondPasses(byRack, message)) {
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
