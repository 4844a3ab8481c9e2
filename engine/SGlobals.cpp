/*
 * Holds the single shared instances of settings, set-up, vehicle and results, with accessors that
 * hand out references into them, so a write through one is seen by every later reader. The layout
 * queries recompute from the current records at each call and cache nothing.
 */
#include "SGlobals.h"

#include "Error.h"

namespace engine {

TAppSettings Settings;
TSetup Setup;
TVehicle Vehicle;
TSusp Susp;

ChannelValue& TChannelValues::operator()(int channel) {
    ChannelValue& value = values_(channel);
    if (channel == chLinkLoadCoefficient) {
        halvo::Raise(halvo::kErrTypeMismatch, "ChannelValues");
    }
    return value;
}

const ChannelValue& TChannelValues::operator()(int channel) const {
    const ChannelValue& value = values_(channel);
    if (channel == chLinkLoadCoefficient) {
        halvo::Raise(halvo::kErrTypeMismatch, "ChannelValues");
    }
    return value;
}

void TChannelValues::Clear() {
    for (ChannelValue& value : values_) {
        value.Clear();
    }
    // The factors (6 links by 4 cases) are stored apart from values_, so the loop above does not
    // reach them.
    for (TLinkLoadRow& row : linkLoads_) {
        for (ChannelValue& value : row) {
            value.Clear();
        }
    }
}

void TRackStore::ReserveRows(int first, int last) {
    for (int r = first; r <= last; ++r) {
        const TRackRow& row = rows_(r);
        // Rack rows count from 1 and slots from 0: row 1 takes slot 0, row 50 slot 49.
        row.Wheel.ReserveIn(slots_.Slot(r - 1));
        row.Wheel.Reserve();
    }
}

TPointArray& StaticPoints() { return Susp.Rack(1).Wheel(1).Points; }

TPointNameArray& PointNames() {
    static TPointNameArray names;
    return names;
}

void CopyPointArray(const TPointArray& source, TPointArray& destination) { destination = source; }

void CopyPoint(const TPoint& source, TPoint& destination) { destination = source; }

bool HasTBar(const TSetup& setup) {
    if (setup.ARBMechanism == arbTBarToRocker) {
        return true;
    }
    // CentreSpringSystem defaults to the T-bar value 0 even without a centre spring, so it counts
    // only once HasCentreSpring holds.
    return HasCentreSpring(setup.ThirdSpringMechanism) &&
           setup.CentreSpringSystem == cssLongitudinalViaTBar;
}

bool HasTBar() { return HasTBar(Setup); }

bool ActuatorActsOnWishbone() {
    switch (Setup.SpringMechanism) {
        case smOutboardToLowerWishbone:
        case smPullrodToUpperWishbone:
        case smPushrodToLowerWishbone:
        case smTwoRockersToLowerWishbone:
            return true;
        default:
            return false;
    }
}

// X grows rearward: with CGX 1750, a contact patch at 1750 still counts as front, one at 1751 as
// rear.
bool IsFrontSuspension() { return StaticPoints()(ptWTCP).X <= Vehicle.CGX; }

}  // namespace engine
