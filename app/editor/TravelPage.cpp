/*
 * Shows the travel settings of the set-up as text and reads them back, with one table tying each
 * box to its text, its set-up member and its caption. TravelRefusal should run before
 * TravelFromDisplay, which reads without checking the syntax. Reading does not touch the set-up:
 * it returns corrected values with a message about the corrections, and WriteTravel stores them.
 */
#include "TravelPage.h"

#include <cmath>

#include "MChannels.h"

namespace app {
namespace {

// A step that is not above 0 becomes this, mm.
constexpr double kDefaultStep = 5.0;

// Gives the 5 mm default in the current display unit, so the message matches what the boxes show.
std::string DefaultStepText() {
    return engine::ValueToDisplay(kDefaultStep, engine::utLength) +
           engine::FundUnits(engine::utLength).Units;
}

double Length(const std::string& text) { return FieldValue(text, engine::utLength); }

std::string Shown(double value) { return engine::ValueToDisplay(value, engine::utLength); }

// The order here is the order in which TravelRefusal looks at the boxes, and so decides which
// refusal is reported when several texts are wrong. The captions also name the boxes in messages,
// without their colon.
constexpr TravelBox kTravelBoxes[] = {
    {&TravelTexts::bump, &engine::TSetup::Bump, "txtBump",
     "Maximum bump travel of tyre contact patch:"},
    {&TravelTexts::droop, &engine::TSetup::Droop, "txtDroop",
     "Maximum droop travel of tyre contact patch:"},
    {&TravelTexts::wheelStep, &engine::TSetup::WheelTravelStepSize, "txtWheelStep",
     "Step size to increment tyre contact patch postion by:"},
    {&TravelTexts::rackTravel, &engine::TSetup::RackTravel, "txtRackTravel",
     "Maximum rack travel either side of central position:"},
    {&TravelTexts::rackStep, &engine::TSetup::RackTravelStepSize, "txtRackStep",
     "Step size to increment rack position by:"},
};

}  // namespace

std::span<const TravelBox> TravelBoxes() { return kTravelBoxes; }

TravelTexts TravelToDisplay(const engine::TSetup& setup) {
    TravelTexts texts;
    for (const TravelBox& box : kTravelBoxes) {
        texts.*box.text = Shown(setup.*box.value);
    }
    // Any motion other than the single wheel shows as axle, and is written back as cmAxle.
    texts.axle = setup.ChassisMotion != engine::cmSingleWheel;
    return texts;
}

// Only the syntax is judged here. A negative travel or a zero step passes, and TravelFromDisplay
// corrects it.
std::optional<FieldRefusal> TravelRefusal(const TravelTexts& texts, const engine::TSetup& setup) {
    const std::string unit = engine::FundUnits(engine::utLength).Units;
    for (const TravelBox& box : kTravelBoxes) {
        const std::string& text = texts.*box.text;
        if (ShowsRecord(text, Shown(setup.*box.value))) {
            continue;
        }
        if (auto message = RefusalOfFieldText(text, unit, FieldName(box.caption))) {
            return FieldRefusal{{kTravelPage, box.name}, *message};
        }
    }
    return std::nullopt;
}

TravelValues TravelFromDisplay(const TravelTexts& texts, const engine::TSetup& setup) {
    // A box keeps the set-up's own value while it shows it.
    const auto read = [&](double engine::TSetup::*value, std::string TravelTexts::*text) {
        // The comparison formats the held value again, so the display unit must be the one the
        // texts were made with; otherwise an untouched box would be read as typed text.
        const double held = setup.*value;
        return ShowsRecord(texts.*text, Shown(held)) ? held : Length(texts.*text);
    };
    TravelValues v;
    v.bump = read(&engine::TSetup::Bump, &TravelTexts::bump);
    // The sign is tested after the reading, so a negative value held by the set-up itself is
    // corrected too. With millimetres shown, "-25" is stored as 25.
    if (v.bump < 0.0) {
        v.bump = std::fabs(v.bump);
        v.message = "Wheel bump travel must be positive. It has been changed to a positive value.";
    }
    v.droop = read(&engine::TSetup::Droop, &TravelTexts::droop);
    if (v.droop < 0.0) {
        v.droop = std::fabs(v.droop);
        v.message +=
            "\rWheel droop travel must be positive. It has been changed to a positive value.";
    }
    v.wheelStep = read(&engine::TSetup::WheelTravelStepSize, &TravelTexts::wheelStep);
    // Blank text passes the refusal and reads as 0, so an emptied step box ends up here and
    // becomes 5 mm. The rack step below works the same way.
    if (v.wheelStep <= 0.0) {
        v.wheelStep = kDefaultStep;
        v.message +=
            "\rWheel step size must be greater than 0. It has been reset to " + DefaultStepText();
    }
    // A negative rack travel is the user's to choose: the sweep sizes by its magnitude.
    v.rackTravel = read(&engine::TSetup::RackTravel, &TravelTexts::rackTravel);
    v.rackStep = read(&engine::TSetup::RackTravelStepSize, &TravelTexts::rackStep);
    if (v.rackStep <= 0.0) {
        v.rackStep = kDefaultStep;
        v.message +=
            "\rRack step size must be greater than 0. It has been reset to " + DefaultStepText();
    }
    v.chassisMotion = texts.axle ? engine::cmAxle : engine::cmSingleWheel;
    return v;
}

// Stores the values as they stand, so they should come from TravelFromDisplay, where signs and
// steps are corrected. The message is not stored and is left to the caller.
void WriteTravel(const TravelValues& values, engine::TSetup& setup) {
    setup.Bump = values.bump;
    setup.Droop = values.droop;
    setup.WheelTravelStepSize = values.wheelStep;
    setup.RackTravel = values.rackTravel;
    setup.RackTravelStepSize = values.rackStep;
    setup.ChassisMotion = values.chassisMotion;
}

}  // namespace app
