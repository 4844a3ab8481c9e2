// Display names of the set-up enumerations and the result views, the titles of tables,
// plots, printouts and exports, and the travel that a sweep index stands for. Pure reads
// of Setup and the tables; a value without a name gives the empty text.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The actuator word of Setup.SpringMechanism: "Spring", "Pushrod", "Pullrod", ...
std::string ActuatorName();

std::string SpringMechanismName(std::int32_t springMechanism);
std::string SpringSystemName(std::int32_t thirdSpringMechanism);
std::string CentreSpringViaName(std::int32_t centreSpringSystem);
std::string ViewName(std::int32_t viewType);
std::string LinkLoadTableName(std::int32_t table);

// Wheel travel of a wheel index, mm, positive in bump: (StaticWheelIdx - index) x step.
double WheelTravelFromIndex(std::int16_t wheelIdx);
// Rack travel shown for a rack index, mm: (index - StaticRackIdx) x step.
double RackTravelFromIndex(std::int16_t rackIdx);

// Title and subtitle of a view. For view types 13, 15 and those outside 1 to 16 both
// stay as the caller passed them. A plot (14) of a channel outside 0 to 51 raises 9.
void ViewTitle(std::int32_t viewType, std::int32_t viewSubType, std::int32_t viewVariable,
               std::int16_t wheelIdx, std::int16_t rackIdx, std::string& title,
               std::string& subtitle);

}  // namespace engine
