/*
 * Checks the display texts the engine makes from its numeric codes: actuator words, enumeration
 * names, load table names, and the title and subtitle of a view with the travel it quotes. The
 * functions under test read the global Setup record, so a fixture fills it before each test and a
 * test then overwrites just the fields it varies. Tabled cases run through two parameterised
 * suites built on that fixture. Unknown codes give an empty name or leave the caller's strings
 * alone, while an index difference beyond 16 bits or a plot channel outside its table raises a
 * numbered error.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EngineTestSupport.h"
#include "SetupNames.h"

namespace {

using namespace engine;
using engine_test::RaisedBy;

class NamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that it cannot undo the sweep values set below.
        engine_test::ResetRecords();
        // 5 bump and 5 droop steps of 5 mm, 5 rack steps either side of 5 mm.
        engine::Setup.StaticWheelIdx = 7;
        // Eleven points centred on index 7 occupy indices 2 to 12 (7 - 5 and 7 + 5), which is why
        // the travel tests probe 2, 7 and 12.
        engine::Setup.NumWheelPoints = 11;
        engine::Setup.WheelTravelStepSize = 5.0;
        engine::Setup.StaticRackIdx = 7;
        engine::Setup.NumRackPoints = 11;
        engine::Setup.RackTravelStepSize = 5.0;
    }
};

TEST_F(NamesTest, ActuatorWordByMechanism) {
    // The position in this array is the mechanism code, so it needs an entry for every code from 0
    // to 11 that the loop reads. Code 0 has the real word "None", which differs from the empty
    // text given for a code outside the range.
    const char* expected[] = {"None",    "Spring",  "Spring",  "Spring",  "Pushrod", "Pullrod",
                              "Pushrod", "Pullrod", "Pushrod", "Pushrod", "Pushrod", "Strut"};
    for (int mechanism = 0; mechanism <= 11; ++mechanism) {
        engine::Setup.SpringMechanism = mechanism;
        EXPECT_EQ(ActuatorName(), expected[mechanism]) << mechanism;
    }
    // These are the nearest codes outside both ends of the range; they must give an empty text and
    // not raise.
    for (int mechanism : {-1, 12}) {
        engine::Setup.SpringMechanism = mechanism;
        EXPECT_EQ(ActuatorName(), "") << mechanism;
    }
}

// The name functions share one signature, a 32-bit code in and a string out, so a plain function
// pointer lets a single test body serve them all.
struct NameCase {
    const char* name;
    std::string (*function)(std::int32_t);
    std::int32_t value;
    const char* text;
};

// GoogleTest finds this overload through the argument's type and prints the case name in its
// messages instead of the bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class EnumerationNames : public NamesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(EnumerationNames, GiveTheTextOrNothing) {
    EXPECT_EQ(GetParam().function(GetParam().value), GetParam().text);
}

// Rows sit at the ends of each range and just past them. ViewName also has gaps inside its range:
// 0, 13 and 16 give no text although 12, 14 and 15 do. Load table 3 is absent because its text
// depends on the spring mechanism, so it has its own test.
INSTANTIATE_TEST_SUITE_P(
    Values, EnumerationNames,
    ::testing::Values(
        NameCase{"SpringNone", SpringMechanismName, 0, "None (for link behaviour only)"},
        NameCase{"SpringViaRocker", SpringMechanismName, 4,
                 "Inboard spring via rocker to upper wishbone/rocker"},
        NameCase{"SpringTwoRockers", SpringMechanismName, 10,
                 "Inboard spring via two rockers and pushrod to lower wishbone"},
        NameCase{"SpringStrut", SpringMechanismName, 11, "Macpherson strut"},
        NameCase{"SpringBeyond", SpringMechanismName, 12, ""},
        NameCase{"SpringNegative", SpringMechanismName, -1, ""},
        NameCase{"SystemCorner", SpringSystemName, 0, "Corner spring"},
        NameCase{"SystemBoth", SpringSystemName, 1, "Corner and centre spring"},
        NameCase{"SystemCentre", SpringSystemName, 2, "Centre spring"},
        NameCase{"SystemBeyond", SpringSystemName, 3, ""},
        NameCase{"ViaTBar", CentreSpringViaName, 0, "Longitudinal via T-bar"},
        NameCase{"ViaRocker", CentreSpringViaName, 1, "Lateral via rocker"},
        NameCase{"ViaBeyond", CentreSpringViaName, 2, ""}, NameCase{"ViewNone", ViewName, 0, ""},
        NameCase{"ViewAnti", ViewName, 1, "Anti-Dive, -Squat & -Roll"},
        NameCase{"ViewWishbones", ViewName, 6, "Wishbone & Driveshaft Angles"},
        NameCase{"ViewCoordinates", ViewName, 8, "Bump & Droop Coordinates"},
        NameCase{"ViewQuadratic", ViewName, 12, "Quadratic Coefficients"},
        NameCase{"ViewThirteen", ViewName, 13, ""}, NameCase{"ViewPlot", ViewName, 14, "Plot"},
        NameCase{"View3d", ViewName, 15, "3d View"}, NameCase{"ViewAllChannels", ViewName, 16, ""},
        NameCase{"ViewNegative", ViewName, -1, ""},
        NameCase{"LoadsUpper", LinkLoadTableName, 1, "Upper Wishbone Loads"},
        NameCase{"LoadsLower", LinkLoadTableName, 2, "Lower Wishbone Loads"},
        NameCase{"LoadsZero", LinkLoadTableName, 0, ""},
        NameCase{"LoadsFour", LinkLoadTableName, 4, ""},
        NameCase{"LoadsNegative", LinkLoadTableName, -3, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NamesTest, ActuatorLoadTableIsNamedAfterTheActuator) {
    engine::Setup.SpringMechanism = smTwoRockersToUpright;
    EXPECT_EQ(LinkLoadTableName(lltActuatorAndTrackRod), "Pushrod & Track Rod Loads");
    engine::Setup.SpringMechanism = smNone;
    EXPECT_EQ(LinkLoadTableName(lltActuatorAndTrackRod), "None & Track Rod Loads");
    // Without an actuator word the fixed part is still appended, so the result begins with a
    // space.
    engine::Setup.SpringMechanism = 12;
    EXPECT_EQ(LinkLoadTableName(lltActuatorAndTrackRod), " & Track Rod Loads");
}

// Wheel travel is (static - index) * step, so index 2 gives (7 - 2) * 5 = 25, while rack travel is
// (index - static) * step and gives -25 for the same index. These products are exact in double,
// hence the exact comparisons.
TEST_F(NamesTest, TravelFromIndexRunsOppositeWaysForWheelAndRack) {
    EXPECT_EQ(WheelTravelFromIndex(2), 25.0);
    EXPECT_EQ(WheelTravelFromIndex(7), 0.0);
    EXPECT_EQ(WheelTravelFromIndex(12), -25.0);
    EXPECT_EQ(RackTravelFromIndex(2), -25.0);
    EXPECT_EQ(RackTravelFromIndex(7), 0.0);
    EXPECT_EQ(RackTravelFromIndex(12), 25.0);
}

TEST_F(NamesTest, TravelFromIndexOverflowsInsteadOfWrapping) {
    // The difference 32767 - (-1) is 32768, one more than a signed 16-bit integer holds.
    engine::Setup.StaticWheelIdx = 32767;
    EXPECT_EQ(RaisedBy([] { (void)WheelTravelFromIndex(-1); }).Number(), halvo::kErrOverflow);
    // The rack subtracts the other way round, so here the static index is the negative one: 32767
    // - (-2) = 32769.
    engine::Setup.StaticRackIdx = -2;
    EXPECT_EQ(RaisedBy([] { (void)RackTravelFromIndex(32767); }).Number(), halvo::kErrOverflow);
}

// One call of ViewTitle with the texts expected back. The meaning of subType follows the view: a
// load table number for view 9, a channel for view 14. The variable is the one that runs through
// the view, so the subtitle quotes the other one, which is held fixed.
struct TitleCase {
    const char* name;
    std::string length;
    std::int32_t viewType;
    std::int32_t subType;
    std::int32_t variable;
    std::int16_t wheelIdx;
    std::int16_t rackIdx;
    const char* title;
    const char* subtitle;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class ViewTitles : public NamesTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(ViewTitles, NameTheViewAndTheFixedPosition) {
    const TitleCase& c = GetParam();
    // The subtitle quotes travel in the case's length unit, so the unit tables must be in place
    // before ViewTitle runs.
    engine_test::BuildUnitTables({c.length});
    engine::Setup.SpringMechanism = smPullrodToUpright;
    // Starting from recognisable texts separates a view that clears the subtitle from one that
    // writes nothing: views 0, 13, 15 and 17 must hand both strings back unchanged.
    std::string title = "caller's title";
    std::string subtitle = "caller's subtitle";
    ViewTitle(c.viewType, c.subType, c.variable, c.wheelIdx, c.rackIdx, title, subtitle);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(subtitle, c.subtitle);
}

// With the fixture's sweep, wheel index 3 is (7 - 3) * 5 = 20 mm and rack index 9 is (9 - 7) * 5 =
// 10 mm. The inch row fixes the effect of a single-precision factor: 25 / 25.4 in double would be
// 0.984251968503937, which departs from the expected text in the ninth decimal.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewTitles,
    ::testing::Values(
        TitleCase{"TableAgainstWheelTravel", "mm", 2, 0, vvWheelTravel, 3, 9, "Lateral Geometry",
                  "Values at rack travel from static = 10 mm"},
        TitleCase{"TableAgainstRackTravel", "mm", 4, 0, vvRackTravel, 3, 9, "Spring Details",
                  "Values at wheel travel from static = 20 mm"},
        TitleCase{"TableWithoutVariable", "mm", 7, 0, 0, 3, 9, "Custom Table", ""},
        TitleCase{"CoordinatesTwoLines", "mm", 8, 0, vvRackTravel, 2, 2, "Bump & Droop Coordinates",
                  "Values at wheel travel from static = 25 mm\r\n"
                  "Values at rack travel from static = -25 mm"},
        TitleCase{"LinkLoadsUpper", "mm", 9, 1, vvWheelTravel, 7, 7,
                  "Link Loads - Upper Wishbone Loads", ""},
        TitleCase{"LinkLoadsActuator", "mm", 9, 3, vvWheelTravel, 7, 7,
                  "Link Loads - Pullrod & Track Rod Loads", ""},
        TitleCase{"LinkLoadsNoTable", "mm", 9, 0, vvWheelTravel, 7, 7, "Link Loads - ", ""},
        TitleCase{"LinkLengths", "mm", 10, 0, vvWheelTravel, 7, 7, "Link Lengths", ""},
        TitleCase{"DynamicsReport", "mm", 11, 0, vvRackTravel, 7, 7, "Dynamics Report", ""},
        TitleCase{"PlotAgainstWheelTravel", "mm", 14, chCamberAngle, vvWheelTravel, 7, 12,
                  "Camber Angle v. Wheel travel from static",
                  "Values at rack travel from static = 25 mm"},
        TitleCase{"PlotAgainstRackTravel", "mm", 14, chSteerAngleBump, vvRackTravel, 12, 7,
                  "Steer Angle - Bump  v. Rack travel from static",
                  "Values at wheel travel from static = -25 mm"},
        TitleCase{"AllChannels", "mm", 16, 0, vvWheelTravel, 7, 7, "All channels",
                  "Values at rack travel from static = 0 mm"},
        TitleCase{"InchesQuoteTheSingleFactorProduct", "in", 1, 0, vvRackTravel, 2, 7,
                  "Anti-Dive, -Squat & -Roll",
                  "Values at wheel travel from static = 0.984251964837313 in"},
        TitleCase{"Thirteen", "mm", 13, 0, vvWheelTravel, 7, 7, "caller's title",
                  "caller's subtitle"},
        TitleCase{"ThreeDView", "mm", 15, 0, vvWheelTravel, 7, 7, "caller's title",
                  "caller's subtitle"},
        TitleCase{"NoView", "mm", 0, 0, vvWheelTravel, 7, 7, "caller's title", "caller's subtitle"},
        TitleCase{"BeyondTheViews", "mm", 17, 0, vvWheelTravel, 7, 7, "caller's title",
                  "caller's subtitle"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NamesTest, PlotOfAChannelOutsideTheTableRaises) {
    std::string title;
    std::string subtitle;
    // The travel variable and both indices are valid, which leaves the channel as the sole cause
    // of the subscript error.
    for (std::int32_t channel : {-1, 52}) {
        EXPECT_EQ(RaisedBy([&] {
                      ViewTitle(vtPlot, channel, vvWheelTravel, 7, 7, title, subtitle);
                  }).Number(),
                  halvo::kErrSubscript)
            << channel;
    }
}

}  // namespace
