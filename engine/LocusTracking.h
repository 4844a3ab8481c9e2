// Locus tracking: once the upright of a state is placed, every point that hangs on the
// upright or the wishbones follows it (steering axis, driveshaft, actuator, rockers,
// anti-roll bar, T-bar, centre spring), each by three-sphere location. A lever or link
// that changed length means the linkage cannot follow the travel.
#pragma once

#include <string>

#include "SGlobals.h"

namespace engine {

// Relocates the dependent points of target. The reference block gives the "before"
// positions, the hint block picks between the two solutions. False after a failed lever
// check, with message set and GeometryValid of Setup cleared; the placements before the
// check stay, those after it are not made.
bool TrackLinkageLoci(TPointArray& target, const TPointArray& reference, const TPointArray& hints,
                      TSusp& susp, std::string& message);

// q1 := the point of the line p4-p3 at the X of p5; q2 := that of the line p2-p1.
void InterpolatePointsAtX(const TPoint& p1, const TPoint& p2, const TPoint& p3, const TPoint& p4,
                          const TPoint& p5, TPoint& q1, TPoint& q2);

// The links that tie a placed upright to the chassis (wishbone legs and track rod; the
// strut has no upper wishbone) against their static lengths in susp.Lengths. The
// three-sphere location always yields a point, also for a travel the linkage cannot
// reach; this is where such a state is caught. False with message set and GeometryValid
// cleared when a link is more than 1e-3 mm off.
bool CheckUprightLinks(const TPointArray& target, const TSusp& susp, std::string& message);

}  // namespace engine
