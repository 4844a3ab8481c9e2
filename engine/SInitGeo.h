// Bringing the records into a state from which a calculation can start: the defaults of
// a new suspension, the size of the rack-travel by wheel-travel sweep, and what follows
// from a loaded or edited set-up.
#pragma once

namespace engine {

// Puts Setup and Vehicle to their defaults and empties the whole store: every point at
// the origin without labels, every channel empty, the static points named. Leaves the
// travel settings, the file info, CentreSpringSystem, ChassisMotion,
// AdjustRHByPushRodLength, KThirdSpring, KARB and the link lengths, dynamics and fits.
void InitialiseData();

// After a file failed to open: InitialiseData, and the travel ranges and steps and the
// layout and stiffness fields it keeps back to those of a new corner too, so that nothing
// of the failed file is stored at shutdown or taken by the next older-format file.
void InitialiseDataAfterFailedOpen();

// Sizes the sweep from the travel ranges and steps so that it fits the store, enlarging
// a step (by 0.5 in mm, 0.05 otherwise) as often as needed and saying so in one
// information message; a count too large even for 16 bits is enlarged the same way. A step
// of 0 raises 11, a range no number of enlargements brings into the store 6.
void SetTravelPoints();

// After a load, an edit or a change of units: the sweep size, the axle names of the
// channels, the labels of the point set and the points that mirror or copy others.
void InitGeo();

}  // namespace engine
