#include "TravelPage.h"

#include <cmath>

#include "MChannels.h"

namespace app {
namespace {

// A step that is not above 0 becomes this, mm.
constexpr double kDefaultStep = 5.0;

std::string DefaultStepText() {
    return engine::ValueToDisplay(kDefaultStep, engine::utLength) +
           engine::FundUnits(engine::utLength).Units;
}

double Length(const std::string& text) { return engine::ValueFromDisplay(text, engine::utLength); }

std::string Shown(double value) { return engine::ValueToDisplay(value, engine::utLength); }

}  // namespace

TravelTexts TravelToDisplay(const engine::TSetup& setup) {
    TravelTexts texts;
    texts.bump = Shown(setup.Bump);
    texts.droop = Shown(setup.Droop);
    texts.wheelStep = Shown(setup.WheelTravelStepSize);
    texts.rackTravel = Shown(setup.RackTravel);
    texts.rackStep = Shown(setup.RackTravelStepSize);
    texts.axle = setup.ChassisMotion != engine::cmSingleWheel;
    return texts;
}

TravelValues TravelFromDisplay(const TravelTexts& texts) {
    TravelValues v;
    v.bump = Length(texts.bump);
    if (v.bump < 0.0) {
        v.bump = std::fabs(v.bump);
        v.message = "Wheel bump travel must be positive. It has been changed to a positive value.";
    }
    v.droop = Length(texts.droop);
    if (v.droop < 0.0) {
        v.droop = std::fabs(v.droop);
        v.message +=
            "\rWheel droop travel must be positive. It has been changed to a positive value.";
    }
    v.wheelStep = Length(texts.wheelStep);
    if (v.wheelStep <= 0.0) {
        v.wheelStep = kDefaultStep;
        v.message +=
            "\rWheel step size must be greater than 0. It has been reset to " + DefaultStepText();
    }
    // A negative rack travel is the user's to choose: the sweep sizes by its magnitude.
    v.rackTravel = Length(texts.rackTravel);
    v.rackStep = Length(texts.rackStep);
    if (v.rackStep <= 0.0) {
        v.rackStep = kDefaultStep;
        v.message +=
            "\rRack step size must be greater than 0. It has been reset to " + DefaultStepText();
    }
    v.chassisMotion = texts.axle ? engine::cmAxle : engine::cmSingleWheel;
    return v;
}

void WriteTravel(const TravelValues& values, engine::TSetup& setup) {
    setup.Bump = values.bump;
    setup.Droop = values.droop;
    setup.WheelTravelStepSize = values.wheelStep;
    setup.RackTravel = values.rackTravel;
    setup.RackTravelStepSize = values.rackStep;
    setup.ChassisMotion = values.chassisMotion;
}

}  // namespace app
