#include "SteeringGeometry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "CheckedInt16.h"
#include "CheckedMath.h"
#include "Error.h"
#include "SDampFit.h"
#include "SGeoProp.h"

namespace engine {

namespace {

constexpr std::int32_t kZero = 0;

// chRollCentreToOrigin of every state as the property pass left it. The single-wheel roll centre
// rewrites chRollCentreToOrigin while it pairs states, so both states of a pair read from here.
class RollCentreHeights {
public:
    RollCentreHeights(const TSusp& susp, int lastRack, int lastWheel)
        : heights_(static_cast<std::size_t>(kStoreSize) * kStoreSize, 0.0) {
        for (int r = 1; r <= lastRack; ++r) {
            const TRackRow& row = susp.Rack(r);
            for (int w = 1; w <= lastWheel; ++w) {
                heights_[Index(r, w)] = row.Wheel(w).ChannelValues(chRollCentreToOrigin).ToDouble();
            }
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

    // Wheel travel and roll-centre height above the patch, the design row included.
    for (int r = 1; r <= lastRack; ++r) {
        TRackRow& row = susp.Rack(r);
        const double referencePatchZ = row.Wheel(1).Points(ptWTCP).Z;
        for (int w = 1; w <= lastWheel; ++w) {
            TSuspState& state = row.Wheel(w);
            TChannelValues& ch = state.ChannelValues;
            const double patchZ = state.Points(ptWTCP).Z;
            ch(chWheelTravel) = patchZ - referencePatchZ;
            ch(chRollCentreToGround) = ch(chRollCentreToOrigin).ToDouble() - patchZ;
        }
    }

    // On the heap: the snapshot of the whole store is large for the stack.
    const RollCentreHeights heights(susp, lastRack, lastWheel);

    // The band of wheel travels that have an opposite number on the other side.
    const std::int16_t band =
        ToInt16(halvo::Div(std::min(Setup.Bump, Setup.Droop), Setup.WheelTravelStepSize));
    const double designTrackRodY = susp.Rack(1).Wheel(1).Points(ptTRI).Y;
    // A state without a roll centre of its own takes the one of the last state before it
    // that has one, wheel positions in order and rows in order within each: none before
    // the band.
    double yrc = 0.0;
    double zrc = 0.0;
    for (int w = 2; w <= lastWheel; ++w) {
        for (int r = 2; r <= lastRack; ++r) {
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
                if (w >= staticWheel - band && w <= staticWheel + band) {
                    const int mirrored = 2 * staticWheel - w;
                    const TPoint& otherPatch = susp.Rack(r).Wheel(mirrored).Points(ptWTCP);
                    const ClampedPoint2d point =
                        RollCentreClamped(patch.Y, patch.Z, otherPatch.Y, otherPatch.Z,
                                          heights(r, w), heights(r, mirrored));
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
        }
    }

    FitDamperTravelCoefficients(susp.Rack(staticRack), susp.Coeffs);
}

}  // namespace engine
