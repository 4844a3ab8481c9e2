/*
 * Converts the vehicle and load-case boxes between display text and the vehicle record, driven by
 * two tables that pair each text member with its box name and caption. VehicleToDisplay makes the
 * texts; VehicleRefusal and VehicleFromDisplay both make them again from the same record, so that
 * only boxes whose text no longer shows the record are checked or parsed. A caller that wants a
 * message for bad text asks VehicleRefusal first, because VehicleFromDisplay reports it by
 * raising.
 */
#include "VehiclePage.h"

#include <vector>

#include "MChannels.h"
#include "NumberText.h"

namespace app {
namespace {

using engine::ValueToDisplay;

// Narrowing to single precision and widening again changes the digits: a typed 0.8 is stored as
// about 0.80000001192.
double Accel(const std::string& text) {
    return static_cast<double>(halvo::CSng(PlainFieldNumber(text)));
}

// Rounded to the two decimals the box shows.
double BrakeBalance(const std::string& text) {
    // The number is formatted as the box would show it and that text is parsed back, so 55.678
    // becomes "55.68" and is stored as 55.68.
    return halvo::GroupedNumber(ValueToDisplay(PlainFieldNumber(text), engine::utNumber2dp));
}

// The boxes that convert through the unit table, with their unit types, pages, object
// names and captions.
struct UnitField {
    std::string VehicleTexts::*text;
    double engine::TVehicle::*value;
    int unitType;
    int page;
    const char* name;
    const char* caption;
};

// VehicleRefusal reports the first bad box it meets, so within a page the rows must stay in the
// order the boxes appear on screen. The page decides in which of its two passes a row is checked.
constexpr UnitField kUnitFields[] = {
    {&VehicleTexts::cgx, &engine::TVehicle::CGX, engine::utLength, kVehiclePage, "txtCoGX",
     "Centre of gravity X position:"},
    {&VehicleTexts::cgz, &engine::TVehicle::CGZ, engine::utLength, kVehiclePage, "txtCoGZ",
     "Centre of gravity height:"},
    {&VehicleTexts::wheelbase, &engine::TVehicle::Wheelbase, engine::utLength, kVehiclePage,
     "txtWheelbase", "Wheelbase:"},
    {&VehicleTexts::mass, &engine::TVehicle::Mass, engine::utMass, kVehiclePage, "txtTotalMass",
     "Total mass:"},
    {&VehicleTexts::kTyre, &engine::TVehicle::KTyre, engine::utRate, kVehiclePage,
     "txtTyreStiffness", "Tyre stiffness:"},
    {&VehicleTexts::kLink, &engine::TVehicle::KLink, engine::utRate, kVehiclePage,
     "txtLinkStiffness", "Suspension link stiffness:"},
    {&VehicleTexts::kSpring, &engine::TVehicle::KSpring, engine::utRate, kVehiclePage,
     "txtSpringStiffness", "Spring stiffness:"},
    {&VehicleTexts::kThirdSpring, &engine::TVehicle::KThirdSpring, engine::utRate, kVehiclePage,
     "txtKThirdSpring", "Third spring stiffness:"},
    {&VehicleTexts::kArb, &engine::TVehicle::KARB, engine::utForce, kVehiclePage, "txtARBRate",
     "ARB rate:"},
    {&VehicleTexts::xForce, &engine::TVehicle::XForce, engine::utForce, kLoadCasesPage, "txtForceX",
     "X direction:"},
    {&VehicleTexts::yForce, &engine::TVehicle::YForce, engine::utForce, kLoadCasesPage, "txtForceY",
     "Y direction:"},
    {&VehicleTexts::zForce, &engine::TVehicle::ZForce, engine::utForce, kLoadCasesPage, "txtForceZ",
     "Z direction:"},
};

// The boxes of the load-case page read as plain numbers.
struct PlainField {
    std::string VehicleTexts::*text;
    const char* name;
    const char* caption;
};

// These rows carry no record member, since each value has its own conversion; a new row also needs
// its own lines in VehicleToDisplay and VehicleFromDisplay.
constexpr PlainField kPlainFields[] = {
    {&VehicleTexts::accel, "txtAccel", "Acceleration:"},
    {&VehicleTexts::brake, "txtBraking", "Braking:"},
    {&VehicleTexts::brakeBalance, "txtBrakeBalance", "% Front brake balance:"},
};

// The label beside a box: the ARB rate is per degree.
std::string UnitLabel(const UnitField& field) {
    // The unit table gives only the force unit, so the ARB row is recognised by its member pointer
    // and gets the suffix, for example "N" becoming "N/deg".
    const std::string label = engine::FundUnits(field.unitType).Units;
    return field.value == &engine::TVehicle::KARB ? label + "/deg" : label;
}

}  // namespace

std::span<const VehicleBox> VehicleBoxes() {
    // Built on the first call and kept until the program ends, so the returned span stays valid
    // for callers that hold it.
    static const std::vector<VehicleBox> boxes = [] {
        std::vector<VehicleBox> all;
        for (const UnitField& f : kUnitFields) {
            all.push_back({f.text, f.name, f.caption});
        }
        for (const PlainField& f : kPlainFields) {
            all.push_back({f.text, f.name, f.caption});
        }
        return all;
    }();
    return boxes;
}

std::string AccelerationText(double g) { return halvo::StrNoLeadingZero(g); }

std::optional<FieldRefusal> VehicleRefusal(const VehicleTexts& t, const engine::TVehicle& vehicle) {
    const VehicleTexts shown = VehicleToDisplay(vehicle);
    // Gives a refusal for one box, or nothing when its text still shows the record or reads as a
    // number. The unchanged case comes first, so an untouched box is not refused.
    const auto refusal = [&](std::string VehicleTexts::*text, const std::string& unit, int page,
                             const char* name, const char* caption) -> std::optional<FieldRefusal> {
        if (ShowsRecord(t.*text, shown.*text)) {
            return std::nullopt;
        }
        if (auto message = RefusalOfFieldText(t.*text, unit, FieldName(caption))) {
            return FieldRefusal{{page, name}, *message};
        }
        return std::nullopt;
    };
    const auto unitRefusal = [&](int page) -> std::optional<FieldRefusal> {
        for (const UnitField& f : kUnitFields) {
            if (f.page != page) {
                continue;
            }
            if (auto r = refusal(f.text, UnitLabel(f), page, f.name, f.caption)) {
                return r;
            }
        }
        return std::nullopt;
    };
    // Top to bottom: the vehicle page, then the load cases' report boxes above its forces.
    if (auto r = unitRefusal(kVehiclePage)) {
        return r;
    }
    // Plain numbers have no unit to name, hence the empty unit text.
    for (const PlainField& f : kPlainFields) {
        if (auto r = refusal(f.text, "", kLoadCasesPage, f.name, f.caption)) {
            return r;
        }
    }
    return unitRefusal(kLoadCasesPage);
}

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

// Works on a copy, so when a later box raises, the caller's record has not been half changed.
engine::TVehicle VehicleFromDisplay(const VehicleTexts& t, const engine::TVehicle& vehicle) {
    const VehicleTexts shown = VehicleToDisplay(vehicle);
    engine::TVehicle v = vehicle;
    for (const UnitField& field : kUnitFields) {
        // Parsing an untouched box would replace the stored value by its rounded display text, and
        // each Apply could then shift the record a little.
        if (!ShowsRecord(t.*field.text, shown.*field.text)) {
            v.*field.value = FieldValue(t.*field.text, field.unitType);
        }
    }
    if (!ShowsRecord(t.accel, shown.accel)) {
        v.GAccel = Accel(t.accel);
    }
    if (!ShowsRecord(t.brake, shown.brake)) {
        v.GBrake = Accel(t.brake);
    }
    if (!ShowsRecord(t.brakeBalance, shown.brakeBalance)) {
        v.FrontBrakeBalanceSplitPC = BrakeBalance(t.brakeBalance);
    }
    return v;
}

}  // namespace app
