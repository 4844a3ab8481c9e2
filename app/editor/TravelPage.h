// The editor's travel page: the wheel-travel and rack-travel sweep as display text, and
// back into the set-up record with the corrections a sweep needs (positive travels,
// positive steps) and the message that names them. Lengths in mm internally.
#pragma once

#include <cstdint>
#include <string>

#include "SGlobals.h"

namespace app {

struct TravelTexts {
    std::string bump;
    std::string droop;
    std::string wheelStep;
    std::string rackTravel;
    std::string rackStep;
    bool axle = false;  // "&Axle" selected, else "&Single wheel"
};

// The values to store and the corrections made, CR before every text but the bump's.
struct TravelValues {
    double bump = 0.0;
    double droop = 0.0;
    double wheelStep = 0.0;
    double rackTravel = 0.0;
    double rackStep = 0.0;
    std::int32_t chassisMotion = engine::cmSingleWheel;
    std::string message;
};

TravelTexts TravelToDisplay(const engine::TSetup& setup);

// Reads every box through the length unit and corrects what a sweep cannot take. A
// box whose number is beyond the range of a double raises 6; nothing is stored here.
TravelValues TravelFromDisplay(const TravelTexts& texts);

void WriteTravel(const TravelValues& values, engine::TSetup& setup);

}  // namespace app
