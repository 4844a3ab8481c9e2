#include "VehiclePage.h"

#include "MChannels.h"
#include "NumberText.h"

namespace app {
namespace {

using engine::ValueFromDisplay;
using engine::ValueToDisplay;

double Accel(const std::string& text) {
    if (text.empty()) {
        return 0.0;
    }
    return static_cast<double>(halvo::CSng(halvo::CDbl(text)));
}

// Rounded to the two decimals the box shows.
double BrakeBalance(const std::string& text) {
    if (text.empty()) {
        return 0.0;
    }
    return halvo::CDbl(ValueToDisplay(halvo::CDbl(text), engine::utNumber2dp));
}

// The boxes that convert through the unit table, with their unit types.
struct UnitField {
    std::string VehicleTexts::*text;
    double engine::TVehicle::*value;
    int unitType;
};

constexpr UnitField kUnitFields[] = {
    {&VehicleTexts::cgx, &engine::TVehicle::CGX, engine::utLength},
    {&VehicleTexts::cgz, &engine::TVehicle::CGZ, engine::utLength},
    {&VehicleTexts::wheelbase, &engine::TVehicle::Wheelbase, engine::utLength},
    {&VehicleTexts::mass, &engine::TVehicle::Mass, engine::utMass},
    {&VehicleTexts::kTyre, &engine::TVehicle::KTyre, engine::utRate},
    {&VehicleTexts::kLink, &engine::TVehicle::KLink, engine::utRate},
    {&VehicleTexts::kSpring, &engine::TVehicle::KSpring, engine::utRate},
    {&VehicleTexts::kThirdSpring, &engine::TVehicle::KThirdSpring, engine::utRate},
    {&VehicleTexts::kArb, &engine::TVehicle::KARB, engine::utForce},
    {&VehicleTexts::xForce, &engine::TVehicle::XForce, engine::utForce},
    {&VehicleTexts::yForce, &engine::TVehicle::YForce, engine::utForce},
    {&VehicleTexts::zForce, &engine::TVehicle::ZForce, engine::utForce},
};

}  // namespace

std::string AccelerationText(double g) { return halvo::StrNoLeadingZero(g); }

VehicleTexts VehicleToDisplay(const engine::TVehicle& v) {
    VehicleTexts t;
    for (const UnitField& field : kUnitFields) {
        t.*field.text = ValueToDisplay(v.*field.value, field.unitType);
    }
    t.accel = AccelerationText(v.GAccel);
    t.brake = AccelerationText(v.GBrake);
    t.brakeBalance = ValueToDisplay(v.FrontBrakeBalanceSplitPC, engine::utNumber2dp);
    return t;
}

engine::TVehicle VehicleFromDisplay(const VehicleTexts& t, const engine::TVehicle& vehicle) {
    engine::TVehicle v = vehicle;
    for (const UnitField& field : kUnitFields) {
        v.*field.value = ValueFromDisplay(t.*field.text, field.unitType);
    }
    v.GAccel = Accel(t.accel);
    v.GBrake = Accel(t.brake);
    v.FrontBrakeBalanceSplitPC = BrakeBalance(t.brakeBalance);
    return v;
}

}  // namespace app
