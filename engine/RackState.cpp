#include "RackState.h"

#include "LocusTracking.h"
#include "SGetLocn.h"
#include "WheelState.h"

namespace engine {

bool CalcRackState(std::string& message, TSusp& susp, std::int32_t r, double rackTravel) {
    // A snapshot of the static geometry: the "before" positions and the hints.
    TPointArray staticPoints;
    CopyPointArray(susp.Rack(1).Wheel(1).Points, staticPoints);
    TPointArray& row = susp.Rack(r).Wheel(1).Points;

    row(ptTRI).Y = staticPoints(ptTRI).Y - rackTravel;

    // The upright turns about the ball joints to follow the track rod.
    GetLocationFromArrays(row, staticPoints, staticPoints, ptUWO, ptLWO, ptTRI, ptTRO);
    GetLocationFromArrays(row, staticPoints, staticPoints, ptUWO, ptTRO, ptLWO, ptWSA);
    GetLocationFromArrays(row, staticPoints, staticPoints, ptUWO, ptTRO, ptLWO, ptWC);
    CopyPoint(SetWheelOrientation(row(ptWC), row(ptWSA), susp.Lengths.TyreRadius), row(ptWTCP));

    if (!CheckUprightLinks(row, susp, message)) {
        return false;
    }
    return TrackLinkageLoci(row, staticPoints, staticPoints, susp, message);
}

}  // namespace engine
