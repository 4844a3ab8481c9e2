// The editor's travel page: the wheel-travel and rack-travel sweep as display text, and
// back into the set-up record with the corrections a sweep needs (positive travels,
// positive steps) and the message that names them. Lengths in mm internally.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "EditorFields.h"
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

// A length box of the page: its text, the set-up field it shows, its object name and
// its caption.
struct TravelBox {
    std::string TravelTexts::*text;
    double engine::TSetup::*value;
    const char* name;
    const char* caption;
};
std::span<const TravelBox> TravelBoxes();

TravelTexts TravelToDisplay(const engine::TSetup& setup);

// The first box whose typed text is no number, in page order.
std::optional<FieldRefusal> TravelRefusal(const TravelTexts& texts, const engine::TSetup& setup);

// Reads every box and corrects what a sweep cannot take. A box that still shows the
// set-up's value keeps it; another is read through the length unit, and one whose number
// is beyond the range of a double raises 6. Nothing is stored here.
TravelValues TravelFromDisplay(const TravelTexts& texts, const engine::TSetup& setup);

void WriteTravel(const TravelValues& values, engine::TSetup& setup);

}  // namespace app
