/*
 * Turns set-up codes and sweep indices into display text. The name functions look a code up by its
 * position in a fixed table, through one bounds-checked helper, while the travel functions scale
 * the distance of an index from the static one. ViewTitle joins these pieces into a title and
 * subtitle, so its text follows the current Setup and the display length unit.
 */
#include "SetupNames.h"

#include <cstddef>

#include "CheckedInt16.h"
#include "CheckedMath.h"
#include "MChannels.h"
#include "NumberText.h"
#include "SGlobals.h"

namespace engine {

namespace {

// N is deduced from the table, so the bound follows when entries are added: a table of three
// accepts 0 to 2.
template <std::size_t N>
std::string NameAt(const char* const (&names)[N], std::int32_t value) {
    if (value < 0 || value >= static_cast<std::int32_t>(N)) {
        return "";
    }
    return names[value];
}

// A travel in the display length unit, as general number text with its label.
std::string TravelText(double travel) {
    // Travels are held in mm and multiplied by the unit's Factor: 25 mm with a Factor of 0.5 shows
    // as 12.5 and the label.
    const TChannel& length = FundUnits(utLength);
    return halvo::CStr(halvo::Checked(travel * static_cast<double>(length.Factor))) + " " +
           length.Units;
}

}  // namespace

// Indexed by the same code as SpringMechanismName, so the two tables must stay in step: code 7 is
// "Pullrod" here and the pullrod to the upper wishbone there.
std::string ActuatorName() {
    static constexpr const char* kNames[] = {"None",    "Spring",  "Spring",  "Spring",
                                             "Pushrod", "Pullrod", "Pushrod", "Pullrod",
                                             "Pushrod", "Pushrod", "Pushrod", "Strut"};
    return NameAt(kNames, Setup.SpringMechanism);
}

std::string SpringMechanismName(std::int32_t springMechanism) {
    static constexpr const char* kNames[] = {
        "None (for link behaviour only)",
        "Outboard spring to upright",
        "Outboard spring to lower wishbone",
        "Inboard spring direct to upper wishbone/rocker",
        "Inboard spring via rocker to upper wishbone/rocker",
        "Inboard spring via rocker and pullrod to upright",
        "Inboard spring via rocker and pushrod to upright",
        "Inboard spring via rocker and pullrod to upper wishbone",
        "Inboard spring via rocker and pushrod to lower wishbone",
        "Inboard spring via two rockers and pushrod to upright",
        "Inboard spring via two rockers and pushrod to lower wishbone",
        "Macpherson strut",
    };
    return NameAt(kNames, springMechanism);
}

std::string SpringSystemName(std::int32_t thirdSpringMechanism) {
    static constexpr const char* kNames[] = {"Corner spring", "Corner and centre spring",
                                             "Centre spring"};
    return NameAt(kNames, thirdSpringMechanism);
}

std::string CentreSpringViaName(std::int32_t centreSpringSystem) {
    static constexpr const char* kNames[] = {"Longitudinal via T-bar", "Lateral via rocker"};
    return NameAt(kNames, centreSpringSystem);
}

// The blank entries at 0 and 13 hold their places, so that the names after them stay on their
// codes, such as 14 for "Plot".
std::string ViewName(std::int32_t viewType) {
    static constexpr const char* kNames[] = {
        "",
        "Anti-Dive, -Squat & -Roll",
        "Lateral Geometry",
        "Plan & Longitudinal Geometry",
        "Spring Details",
        "Anti-Roll Bar Details",
        "Wishbone & Driveshaft Angles",
        "Custom Table",
        "Bump & Droop Coordinates",
        "Link Loads",
        "Link Lengths",
        "Dynamics Report",
        "Quadratic Coefficients",
        "",
        "Plot",
        "3d View",
    };
    return NameAt(kNames, viewType);
}

std::string LinkLoadTableName(std::int32_t table) {
    switch (table) {
        case lltUpperWishbone:
            return "Upper Wishbone Loads";
        case lltLowerWishbone:
            return "Lower Wishbone Loads";
        case lltActuatorAndTrackRod:
            // The actuator word comes from the current set-up, for example "Pushrod & Track Rod
            // Loads".
            return ActuatorName() + " & Track Rod Loads";
        default:
            return "";
    }
}

// Lower indices are further into bump: with static index 6 and a step of 10, index 4 gives (6 - 4)
// x 10 = 20.
double WheelTravelFromIndex(std::int16_t wheelIdx) {
    return halvo::Checked(static_cast<double>(Sub16(Setup.StaticWheelIdx, wheelIdx)) *
                          Setup.WheelTravelStepSize);
}

// The subtraction runs the other way from wheel travel: with static index 6 and a step of 5, index
// 4 gives -10.
double RackTravelFromIndex(std::int16_t rackIdx) {
    return halvo::Checked(static_cast<double>(Sub16(rackIdx, Setup.StaticRackIdx)) *
                          Setup.RackTravelStepSize);
}

void ViewTitle(std::int32_t viewType, std::int32_t viewSubType, std::int32_t viewVariable,
               std::int16_t wheelIdx, std::int16_t rackIdx, std::string& title,
               std::string& subtitle) {
    // Both lines are built before the view is known, so the two indices must be usable even for a
    // view that shows neither.
    const std::string wheelLine =
        "Values at wheel travel from static = " + TravelText(WheelTravelFromIndex(wheelIdx));
    const std::string rackLine =
        "Values at rack travel from static = " + TravelText(RackTravelFromIndex(rackIdx));

    std::string suffix;
    std::string plainSubtitle;
    // The title names the travel that varies, the subtitle the one held fixed. With another
    // viewVariable both texts stay empty.
    if (viewVariable == vvRackTravel) {
        suffix = " v. Rack travel from static";
        plainSubtitle = wheelLine;
    } else if (viewVariable == vvWheelTravel) {
        suffix = " v. Wheel travel from static";
        plainSubtitle = rackLine;
    }

    if (IsChannelTableView(viewType)) {
        title = ViewName(viewType);
        subtitle = plainSubtitle;
        return;
    }
    switch (viewType) {
        case vtBumpDroopCoordinates:
            title = ViewName(viewType);
            // This view shows a single state, so both travels are needed to identify it.
            subtitle = wheelLine + "\r\n" + rackLine;
            break;
        case vtLinkLoads:
            title = ViewName(viewType) + " - " + LinkLoadTableName(viewSubType);
            subtitle = "";
            break;
        case vtLinkLengths:
        case vtDynamicsReport:
        case vtQuadraticCoefficients:
            title = ViewName(viewType);
            subtitle = "";
            break;
        case vtPlot:
            // The channel is looked up before anything is assigned, so a bad channel number leaves
            // title and subtitle untouched.
            title = Channels(viewSubType).Name + suffix;
            subtitle = plainSubtitle;
            break;
        case vtAllChannels:
            // The title is written out because this view's code lies beyond the end of the
            // ViewName table.
            title = "All channels";
            subtitle = plainSubtitle;
            break;
        default:
            break;
    }
}

}  // namespace engine
