#include "SteeringGeometry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "CheckedInt16.h"
#include "CheckedMath.h"
#include "Error.h"
#include "RowWorkers.h"
#include "SDampFit.h"
#include "SGeoProp.h"

namespace engine {

namespace {

constexpr std::int32_t kZero = 0;

// chRollCentreToOrigin of every state as the property pass left it. The single-wheel roll centre
// rewrites chRollCentreToOrigin while it pairs states, so both states of a pair read from here.
class RollCentreHeights {
public:
    RollCentreHeights() : heights_(static_cast<std::size_t>(kStoreSize) * kStoreSize, 0.0) {}

    // Takes the heights of wheel states 1 to lastWheel of rack row r.
    void Take(const TRackRow& row, int r, int lastWheel) {
        for (int w = 1; w <= lastWheel; ++w) {
            heights_[Index(r, w)] = row.Wheel(w).ChannelValues(chRollCentreToOrigin).ToDouble();
        }
    }

    double operator()(int r, int w) const { return heights_[Index(r, w)]; }

private:
    static std::size_t Index(int r, int w) {
        if (r < 1 || r > kStoreSize || w < 1 || w > kStoreSize) {
            halvo::Raise(halvo::kErrSubscript);
        }
        return static_cast<std::size_t>((r - 1) * kStoreSize + (w - 1));
    }
    std::vector<double> heights_;
};

}  // namespace

void CalculateSteeringGeometry(TSusp& susp) {
    const int lastRack = Setup.NumRackPoints + 1;
    const int lastWheel = Setup.NumWheelPoints + 1;
    const int staticRack = Setup.StaticRackIdx;
    const int staticWheel = Setup.StaticWheelIdx;

    // A state is made at its first use. Each worker makes and writes the states of its own
    // rows only; those of the opposite rack travels, which other rows' workers read, are
    // made here, on this thread.
    for (int w = 2; w <= lastWheel; ++w) {
        for (int r = 2; r <= lastRack; ++r) {
            (void)susp.Rack(2 * staticRack - r).Wheel(w);
        }
    }

    // Wheel travel and roll-centre height above the patch, the design row included, and
    // the roll-centre heights before any is rewritten; rows in order, as one thread goes.
    // On the heap: the snapshot of the whole store is large for the stack.
    RollCentreHeights heights;
    const int rows = lastRack;
    RunTasks(rows, TaskWorkers(rows, rows * lastWheel, kStatesPerPassWorker),
             [&susp, &heights, lastWheel](int task) {
                 const int r = task + 1;
                 TRackRow& row = susp.Rack(r);
                 const double referencePatchZ = row.Wheel(1).Points(ptWTCP).Z;
                 for (int w = 1; w <= lastWheel; ++w) {
                     TSuspState& state = row.Wheel(w);
                     TChannelValues& ch = state.ChannelValues;
                     const double patchZ = state.Points(ptWTCP).Z;
                     ch(chWheelTravel) = patchZ - referencePatchZ;
                     ch(chRollCentreToGround) = ch(chRollCentreToOrigin).ToDouble() - patchZ;
                 }
                 heights.Take(row, r, lastWheel);
             });

    // The band of wheel travels that have an opposite number on the other side.
    const std::int16_t band =
        ToInt16(halvo::Div(std::min(Setup.Bump, Setup.Droop), Setup.WheelTravelStepSize));
    const int bandTop = staticWheel + band;
    const double designTrackRodY = susp.Rack(1).Wheel(1).Points(ptTRI).Y;

    // One state; rc is the roll centre of the last state before it, wheel positions in
    // order and rows in order within each, that has one of its own, and becomes its own
    // where it has one.
    auto visit = [&](int r, int w, double& yrc, double& zrc) {
        TSuspState& state = susp.Rack(r).Wheel(w);
        TChannelValues& ch = state.ChannelValues;
        const TPoint& patch = state.Points(ptWTCP);

        ch(chRackTravel) = state.Points(ptTRI).Y - designTrackRodY;

        // The same wheel at the opposite rack travel stands in for the other wheel.
        const int opposite = 2 * staticRack - r;
        const double s = ch(chSteerAngle).ToDouble();
        const double m = -susp.Rack(opposite).Wheel(w).ChannelValues(chSteerAngle).ToDouble();
        ch(chSteerAngleDelta) = s - m;
        if (r < staticRack) {
            ch(chAckermanPC) =
                AckermannPercentage(s, m, Vehicle.Wheelbase, susp.Lengths.StaticHalfTrack);
        } else if (r > staticRack) {
            ch(chAckermanPC) =
                AckermannPercentage(-m, -s, Vehicle.Wheelbase, susp.Lengths.StaticHalfTrack);
        } else {
            ch(chAckermanPC) =
                AckermannPercentage(0.0, 0.0, Vehicle.Wheelbase, susp.Lengths.StaticHalfTrack);
        }

        if (Setup.ChassisMotion == cmAxle) {
            ch(chRollCentreYPosition) = kZero;
        } else if (Setup.ChassisMotion == cmSingleWheel) {
            if (w >= staticWheel - band && w <= bandTop) {
                const int mirrored = 2 * staticWheel - w;
                const TPoint& otherPatch = susp.Rack(r).Wheel(mirrored).Points(ptWTCP);
                const ClampedPoint2d point =
                    RollCentreClamped(patch.Y, patch.Z, otherPatch.Y, otherPatch.Z, heights(r, w),
                                      heights(r, mirrored));
                yrc = point.x;
                zrc = point.y;
                ch(chRollCentreYPosition) = yrc;
                ch(chRollCentreToOrigin) = zrc;
                ch(chRollCentreToGround) = zrc - patch.Z;
            } else {
                ch(chRollCentreYPosition) = kZero;
            }
        }

        TPoint& centre = state.Points(ptUWO_MACPH);
        centre.X = static_cast<double>(patch.X);
        centre.Y = yrc;
        centre.Z = zrc;
    };

    // Up to the band's last wheel position no state takes a roll centre from another row:
    // before the band there is none yet, within it each state has its own. Past the band
    // every state takes the one the last state before it shows: the band's last state of
    // the last row.
    const int bandEnd = std::min(bandTop, lastWheel);
    ForEachStateInWheelOrder(2, lastRack, 2, bandEnd, [&visit](int r, int w) {
        double yrc = 0.0;
        double zrc = 0.0;
        visit(r, w, yrc, zrc);
    });
    double lastY = 0.0;
    double lastZ = 0.0;
    if (bandEnd >= 2 && lastRack >= 2) {
        const TPoint& last = susp.Rack(lastRack).Wheel(bandEnd).Points(ptUWO_MACPH);
        lastY = last.Y;
        lastZ = last.Z;
    }
    ForEachStateInWheelOrder(2, lastRack, std::max(bandEnd + 1, 2), lastWheel,
                             [&visit, lastY, lastZ](int r, int w) {
                                 double yrc = lastY;
                                 double zrc = lastZ;
                                 visit(r, w, yrc, zrc);
                             });

    FitDamperTravelCoefficients(susp.Rack(staticRack), susp.Coeffs);
}

}  // namespace engine
