// The wheel-position solver: moves the corner to a requested wheel travel (vertical
// movement of the contact patch ptWTCP, positive in bump) by raising one driven ball
// joint (ptUWO, or ptLWO for the strut), rebuilding the upright around it and correcting
// the driven height by a scalar gain until the contact patch has moved as requested.
// The gain is the caller's and carries from solve to solve.
#pragma once

#include <cstdint>
#include <string>

#include "Error.h"
#include "SGlobals.h"

namespace engine {

// Raised when the iteration does not settle.
inline constexpr std::int32_t kErrUnableToIterate = halvo::kErrComponentBase + 100;
inline constexpr const char* kUnableToIterate = "Unable to iterate wheel position";

// The travel offset of the plus and minus blocks: 0.1 x the step, as a 32-bit float, at
// most 1.0.
float TravelDelta(double wheelTravelStepSize);

// Solves the state's delta blocks at t - delta and t + delta, then Rack(r).Wheel(w) at t
// (skipped at zero travel), from the row's reference Rack(r).Wheel(1) and the neighbour
// Rack(r).Wheel(n), tracking the linkage after each; the state and the blocks come in
// as copies of the reference. False with message set when a link or lever could not
// follow; errors of the iteration pass through.
bool CalcTravelState(std::string& message, TSusp& susp, std::int16_t r, std::int16_t w,
                     std::int16_t n, double t, double& gain, DeltaBlocks& deltas);

// Places the upright of target for wheel travel t with the tyre of the given radius,
// adapting gain. Raises kErrUnableToIterate when the iteration does not settle.
void CalcWheelState(double t, double& gain, const TPointArray& reference,
                    const TPointArray& neighbour, TPointArray& target, double tyreRadius);

// newPoint := p turned about the axis a1-a2 until its Z is newHeight; c is the foot of p
// on the axis and newCentre contributes its height. Either axis point may come first.
void LocatePointByRotation(const TPoint& a1, const TPoint& a2, const TPoint& p, const TPoint& c,
                           const TPoint& newCentre, TPoint& newPoint, double newHeight);

// q := the point on the ray p1 towards p2 whose distance from p1 is |p2 - p0|.
void PointAlongLineAtDistance(const TPoint& p0, const TPoint& p1, const TPoint& p2, TPoint& q);

// q := the point on the ray p1 towards p2 whose distance from p1 is wanted.
void PointTowardsAtDistance(const TPoint& p1, const TPoint& p2, double wanted, TPoint& q);

// The strut's substitute upper inner pivots, 200 mm ahead of and behind b at Y = 0, from
// the strut axis a to e.
void MakeFictitiousWishbonePoints(const TPoint& a, const TPoint& b, TPoint& q1, TPoint& q2,
                                  const TPoint& e);

// The contact patch: the lowest point of the wheel circle of radius tyreRadius about the
// wheel centre w in the plane normal to the spin axis w-s (s inboard of w).
TPoint SetWheelOrientation(const TPoint& w, const TPoint& s, double tyreRadius);

}  // namespace engine
