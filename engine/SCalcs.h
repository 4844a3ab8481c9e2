// The calculation of the corner held in the program-wide records, from the input checks
// through the sweep of rack travel by wheel travel to the properties, dynamics, steering
// figures and fits; and the move of the design geometry to a new ride height. Travels in
// mm, positive in bump for the wheel.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What precedes every failure report, followed by two carriage returns and the reason.
inline constexpr const char* kCalculationFailed = "Calculations could not be completed.";
inline constexpr const char* kErrorOccurred = "The following error occurred: ";

// Runs the whole calculation. On success Calculated := GeometryValid; on failure one
// exclamation message through ShowMessageBox and Calculated as it was. The rack rows of
// the sweep are solved, each with its states' properties, on worker threads, with the
// results, the message and the flags of sweeping every row and then working out the
// properties row by row; after a failure the states are no results, and states after the
// failing one may hold new points and channels.
void CalculateSuspension();

// Wheel index, wheel travel and start state of sweep step j: the bump side outward from
// static first, then zero travel, then the droop side outward.
void MapWheelSweepIndex(std::int16_t sweepStep, std::int16_t& wheelIdx, double& wheelTravel,
                        std::int16_t& neighbourIdx);

// The same for the rack, with the rack travel handed to the rack state.
void MapRackSweepIndex(std::int16_t sweepStep, std::int16_t& rackIdx, double& rackTravel,
                       std::int16_t& neighbourIdx);

// Every state's channels empty, the link-load factors included, so that no channel
// keeps a number from an earlier calculation.
void ClearChannelValues();

inline constexpr const char* kNotCalculated =
    "The suspension must be calculated before the ride height can be adjusted.";

// Moves the design geometry by the wheel travel (positive towards bump). False with
// status set when the results are not calculated for the current data or the linkage
// cannot follow; the design geometry is then untouched. On success the results no
// longer belong to the data: Calculated is cleared.
bool AdjustRideHeight(double travel, std::string& status);

}  // namespace engine
