// The editor's vehicle and load-case pages: chassis details, rates, the accelerations
// and brake balance of the Dynamics Report and the load case at the contact patch, as
// display text and back into the vehicle record. Internal units: mm, kg, N/mm,
// N.mm/deg, N; accelerations in g, the brake balance in percent.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "EditorFields.h"
#include "SGlobals.h"

namespace app {

struct VehicleTexts {
    std::string cgx;
    std::string cgz;
    std::string wheelbase;
    std::string mass;
    std::string accel;
    std::string brake;
    std::string brakeBalance;
    std::string kTyre;
    std::string kLink;
    std::string kSpring;
    std::string kThirdSpring;
    std::string kArb;
    std::string xForce;
    std::string yForce;
    std::string zForce;
};

// A box of the vehicle and load-case pages: its text, its object name and its caption,
// in the order Apply checks them.
struct VehicleBox {
    std::string VehicleTexts::*text;
    const char* name;
    const char* caption;
};
std::span<const VehicleBox> VehicleBoxes();

VehicleTexts VehicleToDisplay(const engine::TVehicle& vehicle);

// The first box of the vehicle and load-case pages whose typed text is no number, in
// page order.
std::optional<FieldRefusal> VehicleRefusal(const VehicleTexts& texts,
                                           const engine::TVehicle& vehicle);

// Every box read into a copy of the record (the description stays as it was). A box that
// still shows the record's value keeps it. A typed acceleration is a single-precision
// number and a typed brake balance keeps two decimals. Text that is no number in the
// acceleration, braking or brake-balance box raises 13 (blank text reads as 0); a number
// beyond the range raises 6.
engine::TVehicle VehicleFromDisplay(const VehicleTexts& texts, const engine::TVehicle& vehicle);

// The short decimal text of an acceleration: a blank in place of a plus sign and no
// whole-part zero (" .8", "-1.5").
std::string AccelerationText(double g);

}  // namespace app
