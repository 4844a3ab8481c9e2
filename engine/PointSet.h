// The labels of the 49 pickup points: their short names (the points' keys in the data
// file), their descriptions and which of them the chosen layout uses.
#pragma once

#include <cstdint>

#include "SGlobals.h"

namespace engine {

// Writes the 49 short names, index by index; touches nothing else.
void SetupPointsShortNames(TPointNameArray& points);

// Sets ShortName, Used and, for the points that the layout reaches, Description, by the
// spring mechanism given and DriveShaftExists, ThirdSpringMechanism, CentreSpringSystem
// and ARBMechanism of Setup. A point the layout does not reach keeps its description.
void SetupPoints(TPointNameArray& points, std::int32_t springMechanism);

}  // namespace engine
