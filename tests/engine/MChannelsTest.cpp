/*
 * Checks how engine values become display text and are read back, and how the unit and channel
 * tables that steer this are built. The fixture resets the shared engine records before a test,
 * and a test that needs other units then calls BuildUnitTables with its labels before it converts
 * anything. Unit rows hold a label, factor and format, and channel rows take copies of them, so
 * the order of table building decides what a channel shows. Failures arrive as numbered errors,
 * which RaisedBy catches so that tests can compare them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "EngineTestSupport.h"
#include "MChannels.h"
#include "NumberText.h"

namespace {

using namespace engine;
using engine_test::RaisedBy;
using engine_test::UnitLabels;

// The unit tables, points and vehicle data are shared by the whole process, so a test must not
// rely on what an earlier one left behind. The reset also leaves default tables that work without
// a call to BuildUnitTables.
class ChannelsTest : public ::testing::Test {
protected:
    void SetUp() override { engine_test::ResetRecords(); }
    // The separators are process-wide too. The FromDisplay tests swap them, and without this step
    // later tests would run with a decimal comma.
    void TearDown() override { halvo::SetLocaleSeparators('.', ','); }
};

struct ToDisplayCase {
    const char* name;
    // Labels go by position: length, force, mass, then rate. Those left out keep their defaults,
    // so {"mm", "lbs"} changes force and leaves mass and rate alone.
    UnitLabels labels;
    double value;
    EUnitType unitType;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const ToDisplayCase& c, std::ostream* os) { *os << c.name; }

class ToDisplay : public ChannelsTest, public ::testing::WithParamInterface<ToDisplayCase> {};

TEST_P(ToDisplay, ShowsTheValueInTheChosenUnit) {
    // The factor and format are read from the unit table, so the labels must be in place before
    // the conversion. With "lbs", 1000 x 0.2247319 gives 224.73, which the whole-number format
    // shows as 225.
    engine_test::BuildUnitTables(GetParam().labels);
    EXPECT_EQ(ValueToDisplay(GetParam().value, GetParam().unitType), GetParam().text);
}

// Hand-worked: display = value x the unit's 32-bit factor, rounded to the mask.
INSTANTIATE_TEST_SUITE_P(
    Units, ToDisplay,
    ::testing::Values(ToDisplayCase{"InchOfMillimetres", {"in"}, 25.4, utLength, "1.000"},
                      ToDisplayCase{"Millimetres", {"mm"}, 12.25, utLength, "12.25"},
                      ToDisplayCase{"KilogramForce", {"mm", "kg"}, 9.81, utForce, "1.0"},
                      ToDisplayCase{"PoundForce", {"mm", "lbs"}, 1000.0, utForce, "225"},
                      ToDisplayCase{"Newtons", {"mm", "N"}, 1234.6, utForce, "1235"},
                      ToDisplayCase{"PoundMass", {"mm", "kg", "lbs"}, 10.0, utMass, "22.0"},
                      ToDisplayCase{"Percent", {}, 0.5, utPercent, "50.0"},
                      ToDisplayCase{
                          "DefaultTyreRateInPoundsPerInch", {}, 1000.0 / 5.708223, utRate, "1000"},
                      ToDisplayCase{"RatioRoundsHalfUp", {}, 0.0625, utRatio, "0.063"},
                      ToDisplayCase{"TwoDecimalsRoundsHalfUp", {}, 0.125, utNumber2dp, "0.13"},
                      ToDisplayCase{"AngleNegative", {}, -1.2344, utAngle, "-1.234"},
                      ToDisplayCase{"RollStiffnessNewtons",
                                    {"mm", "kg", "kg", "N/mm"},
                                    1234567.0,
                                    utRollStiffness,
                                    "1,234,567"},
                      ToDisplayCase{"RollStiffnessKilograms",
                                    {"mm", "kg", "kg", "kg/mm"},
                                    981000.0,
                                    utRollStiffness,
                                    "100,000"},
                      ToDisplayCase{"RollStiffnessPoundInches", {}, 1e6, utRollStiffness, "8,848"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelsTest, AnEmptyValueShowsZeroInEveryConvertibleUnit) {
    // Unit type 1 is left out because it has no type and raises instead. An empty value gives a
    // bare "0" that ignores the format of the unit, unlike a whole number 0, which shows as "0.00"
    // for a length.
    for (int unitType : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        EXPECT_EQ(ValueToDisplay(ChannelValue(), unitType), "0") << "unit type " << unitType;
    }
}

TEST_F(ChannelsTest, WholeNumbersConvertLikeFloats) {
    // The percent factor is 100, so -999 becomes -99900 and the format adds one decimal.
    EXPECT_EQ(ValueToDisplay(ChannelValue(-999), utPercent), "-99900.0");
    EXPECT_EQ(ValueToDisplay(ChannelValue(0), utLength), "0.00");
}

struct FromDisplayCase {
    const char* name;
    // Same positions and defaults as in ToDisplayCase. The cases here leave it empty and so read
    // in the default units.
    UnitLabels labels;
    const char* text;
    EUnitType unitType;
    double value;
};

void PrintTo(const FromDisplayCase& c, std::ostream* os) { *os << c.name; }

class FromDisplay : public ChannelsTest, public ::testing::WithParamInterface<FromDisplayCase> {};

// Text is read up to the first character that cannot continue the number: "12.5mm" gives 12.5,
// "1,5" gives 1 and "abc" gives 0. The result is then divided by the factor, so "25" percent
// becomes 25 / 100 = 0.25.
TEST_P(FromDisplay, ReadsTheLeadingNumberWithAPointWhateverTheLocale) {
    engine_test::BuildUnitTables(GetParam().labels);
    EXPECT_EQ(ValueFromDisplay(GetParam().text, GetParam().unitType), GetParam().value);
    // The comma is now the decimal separator and the point the group separator. The same text must
    // still give the same value, so reading may not depend on the locale.
    halvo::SetLocaleSeparators(',', '.');
    EXPECT_EQ(ValueFromDisplay(GetParam().text, GetParam().unitType), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FromDisplay,
    ::testing::Values(FromDisplayCase{"UnitAfterNumber", {}, "12.5mm", utLength, 12.5},
                      FromDisplayCase{"NoNumber", {}, "abc", utLength, 0.0},
                      FromDisplayCase{"CommaEndsTheNumber", {}, "1,5", utLength, 1.0},
                      FromDisplayCase{"LeadingBlanks", {}, "  -3.25", utAngle, -3.25},
                      FromDisplayCase{"PercentBackToFraction", {}, "25", utPercent, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelsTest, AnInchReadsBackThroughTheSingleFactor) {
    engine_test::BuildUnitTables({"in"});
    const double millimetres = ValueFromDisplay("1", utLength);
    // The factor 1 / 25.4 is held as a 32-bit float slightly below the exact ratio, so its
    // reciprocal is about 25.40000009. Rounding to seven decimals gives 25.4000001, and an exact
    // 25.4 here would mean the factor had been held in 64 bits.
    EXPECT_EQ(std::round(millimetres * 1e7) / 1e7, 25.4000001);
    // The 64-bit product of the 32-bit factor, not the exact ratio.
    EXPECT_EQ(halvo::GeneralText(25.0 * static_cast<double>(FundUnits(utLength).Factor)),
              "0.984251964837313");
}

// The label is accepted when the tables are built and the error comes only at conversion. An empty
// value raises as well, so the "0" shortcut does not hide a bad unit.
TEST_F(ChannelsTest, AnUnknownLabelMakesEveryConversionOfItsUnitFail) {
    engine_test::BuildUnitTables({"cm"});
    // The unary plus turns each captureless lambda into a plain function pointer. Lambdas have
    // distinct types, and the braced list needs one common type.
    for (auto call : {+[] { (void)ValueToDisplay(25.0, utLength); },
                      +[] { (void)ValueToDisplay(ChannelValue(), utLength); },
                      +[] { (void)ValueFromDisplay("25", utLength); }}) {
        const halvo::Error e = RaisedBy(call);
        EXPECT_EQ(e.Number(), 1000);
        EXPECT_EQ(e.Description(), "There was a problem converting units.");
    }
    // Other units are unaffected.
    EXPECT_EQ(ValueToDisplay(9.81, utForce), "1.0");
}

// Letter case counts, so "MM" is not "mm". Roll stiffness has no label of its own in the list, yet
// it fails too because it follows the rate label.
TEST_F(ChannelsTest, LabelsAreMatchedExactly) {
    engine_test::BuildUnitTables({"MM", "KG", "Kg", "N/MM"});
    for (int unitType : {utLength, utForce, utMass, utRate, utRollStiffness}) {
        EXPECT_EQ(RaisedBy([&] { (void)ValueToDisplay(1.0, unitType); }).Number(), 1000)
            << "unit type " << unitType;
    }
}

// Here the length row already holds the inch factor and format when the unknown label arrives.
// They stay in force under the new label, whereas tables built with "cm" from the start raise on
// conversion.
TEST_F(ChannelsTest, AnUnknownLabelLaterKeepsTheRowAsItWas) {
    engine_test::BuildUnitTables({"in"});
    FundUnits(utLength).Units = "cm";
    InitialiseChannels();
    EXPECT_EQ(FundUnits(utLength).Units, "cm");
    EXPECT_EQ(ValueToDisplay(25.4, utLength), "1.000");
    // The channel copies the row as it stands, so it pairs the label "cm" with the three-decimal
    // inch format.
    EXPECT_EQ(Channels(chHalfTrack).Units, "cm");
    EXPECT_EQ(Channels(chHalfTrack).Format, "0.000");
}

// Two kinds of failure are kept apart. Row 1 lies inside the table but has no type, which gives
// the conversion error 1000, while 11 and -1 lie outside it and give a subscript error. SetChannel
// checks both its channel number and its unit type.
TEST_F(ChannelsTest, TheRowWithoutATypeAndRowsOutsideTheTable) {
    EXPECT_EQ(RaisedBy([] { (void)ValueToDisplay(1.0, 1); }).Number(), 1000);
    EXPECT_EQ(RaisedBy([] { (void)ValueToDisplay(1.0, 11); }).Number(), halvo::kErrSubscript);
    EXPECT_EQ(RaisedBy([] { (void)ValueFromDisplay("1", -1); }).Number(), halvo::kErrSubscript);
    EXPECT_EQ(RaisedBy([] { SetChannel(52, "x", utLength); }).Number(), halvo::kErrSubscript);
    EXPECT_EQ(RaisedBy([] { SetChannel(1, "x", 11); }).Number(), halvo::kErrSubscript);
}

TEST_F(ChannelsTest, RollStiffnessFollowsTheRateLabel) {
    engine_test::BuildUnitTables({"mm", "kg", "kg", "N/mm"});
    EXPECT_EQ(FundUnits(utRollStiffness).Units, "N.mm/deg");
    EXPECT_EQ(FundUnits(utRollStiffness).Factor, 1.0f);
    EXPECT_EQ(FundUnits(utRollStiffness).Format, "###,##0");
    EXPECT_EQ(Channels(chRollStiffness).Units, "N.mm/deg");

    // Pounds per inch brings both a force and a length factor into roll stiffness. 0.2247319 /
    // 25.4 is about 0.0088477, so 1,000,000 N.mm/deg shows as 8,848.
    engine_test::BuildUnitTables({"mm", "kg", "kg", "lb/in"});
    EXPECT_EQ(Channels(chRollStiffness).Units, "lb.in/deg");
    // Worked out in 64 bits before it is held in 32.
    EXPECT_EQ(Channels(chRollStiffness).Factor, static_cast<float>(0.2247319 / 25.4));
}

// Each channel copies label, factor and format of its unit type when built, and keeps
// them through a later change of the unit table.
TEST_F(ChannelsTest, ChannelsCopyTheirUnitWhenBuilt) {
    // Row 0 exists but carries no name. Channel numbers start at 1 and run up to and including
    // kNumChannels.
    EXPECT_TRUE(Channels(0).Name.empty());
    for (int channel = 1; channel <= kNumChannels; ++channel) {
        const TChannel& row = Channels(channel);
        const TChannel& unit = FundUnits(row.UnitType);
        EXPECT_FALSE(row.Name.empty()) << channel;
        EXPECT_EQ(row.Units, unit.Units) << channel;
        EXPECT_EQ(row.Factor, unit.Factor) << channel;
        EXPECT_EQ(row.Format, unit.Format) << channel;
        // A zero factor would flatten any value of the channel to zero and leave nothing to divide
        // by when reading text back.
        EXPECT_NE(row.Factor, 0.0f) << channel;
    }

    // Writing the label alone changes neither factor nor format. SetFundUnitsData works them out
    // for the unit table, but channels keep their old copies until InitialiseChannels runs.
    FundUnits(utLength).Units = "in";
    SetFundUnitsData();
    EXPECT_EQ(Channels(chHalfTrack).Units, "mm");
    EXPECT_EQ(Channels(chHalfTrack).Format, "0.00");
    InitialiseChannels();
    EXPECT_EQ(Channels(chHalfTrack).Units, "in");
}

struct ChannelCase {
    const char* name;
    EChannel channel;
    const char* channelName;
    EUnitType unitType;
};

void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

class ChannelRows : public ChannelsTest, public ::testing::WithParamInterface<ChannelCase> {};

// Names are compared character for character, so the trailing blank of "Steer Angle - Bump " is
// part of the stored name.
TEST_P(ChannelRows, CarryTheirNameAndUnitType) {
    EXPECT_EQ(Channels(GetParam().channel).Name, GetParam().channelName);
    EXPECT_EQ(Channels(GetParam().channel).UnitType, GetParam().unitType);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChannelRows,
    ::testing::Values(
        ChannelCase{"First", chAckermanPC, "Ackerman %", utPercent},
        ChannelCase{"SteerAngleBumpTrailingBlank", chSteerAngleBump, "Steer Angle - Bump ",
                    utAngle},
        ChannelCase{"LinkLoads", chLinkLoadCoefficient, "Link Load Coefficient", utRatio},
        ChannelCase{"RollStiffness", chRollStiffness, "Roll Stiffness", utRollStiffness},
        ChannelCase{"RollStiffnessChange", chRollStiffnessChange, "Roll Stiffness Change",
                    utPercent},
        ChannelCase{"RollCentreY", chRollCentreYPosition, "Roll Centre Y position", utLength},
        ChannelCase{"WheelRate", chWRateTotal, "W'Rate Total", utRate},
        ChannelCase{"CentreSpring", chCentreSpringVelRatio, "Centre Spring Vel. Ratio", utRatio},
        ChannelCase{"Last", chWBoneLatAngleLower, "W'bone Lat. Angle Lower", utAngle}),
    [](const auto& info) { return std::string(info.param.name); });

// One channel serves both ends of the car under different names. The dive channels read Anti-Dive
// at the front and Anti-Rise at the rear, and the squat channels read Anti-Lift at the front and
// Anti-Squat at the rear.
struct AxleCase {
    const char* name;
    double contactPatchX;
    EChannel channel;
    const char* channelName;
};

void PrintTo(const AxleCase& c, std::ostream* os) { *os << c.name; }

class AxleNames : public ChannelsTest, public ::testing::WithParamInterface<AxleCase> {};

TEST_P(AxleNames, FollowTheCornerPosition) {
    // The corner counts as rear only when its contact patch X is greater than CGX. At 1750 against
    // 1750 the front names apply, and at 1751 the rear ones do. Both values must be set before
    // SetAxleChannelNames, which reads them when called.
    Vehicle.CGX = 1750.0;
    StaticPoints()(ptWTCP).X = GetParam().contactPatchX;
    SetAxleChannelNames();
    EXPECT_EQ(Channels(GetParam().channel).Name, GetParam().channelName);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, AxleNames,
    ::testing::Values(
        AxleCase{"FrontDiveAngle", 0.0, chAntiDiveAngle, "Anti-Dive Angle"},
        AxleCase{"FrontDiveLength", 0.0, chAntiDiveSwingAxleLength, "Anti-Dive Swing Axle Length"},
        AxleCase{"FrontDivePercent", 0.0, chAntiDivePC, "Anti-Dive %"},
        AxleCase{"FrontLiftAngle", 0.0, chAntiSquatAngle, "Anti-Lift Angle"},
        AxleCase{"FrontLiftLength", 0.0, chAntiSquatSwingAxleLength, "Anti-Lift Swing Axle Length"},
        AxleCase{"FrontLiftPercent", 1750.0, chAntiSquatPC, "Anti-Lift %"},
        AxleCase{"RearRiseAngle", 2920.0, chAntiDiveAngle, "Anti-Rise Angle"},
        AxleCase{"RearRiseLength", 2920.0, chAntiDiveSwingAxleLength,
                 "Anti-Rise Swing Axle Length"},
        AxleCase{"RearRisePercent", 1751.0, chAntiDivePC, "Anti-Rise %"},
        AxleCase{"RearSquatAngle", 2920.0, chAntiSquatAngle, "Anti-Squat Angle"},
        AxleCase{"RearSquatLength", 2920.0, chAntiSquatSwingAxleLength,
                 "Anti-Squat Swing Axle Length"},
        AxleCase{"RearSquatPercent", 2920.0, chAntiSquatPC, "Anti-Squat %"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelsTest, RebuildingTheTablesPutsTheDefaultAxleNamesBack) {
    StaticPoints()(ptWTCP).X = 0.0;
    Vehicle.CGX = 1750.0;
    // InitGeo ends with the names that suit the corner position, here the front. Only the names
    // change, and the unit types stay as they were.
    InitGeo();
    EXPECT_EQ(Channels(chAntiSquatAngle).Name, "Anti-Lift Angle");
    EXPECT_EQ(Channels(chAntiSquatAngle).UnitType, utAngle);
    EXPECT_EQ(Channels(chAntiSquatPC).UnitType, utPercent);
    // InitialiseChannels alone writes the default names, Anti-Dive and Anti-Squat, whatever the
    // corner position. Code that rebuilds the channels must set the axle names again afterwards.
    InitialiseChannels();
    EXPECT_EQ(Channels(chAntiSquatAngle).Name, "Anti-Squat Angle");
    EXPECT_EQ(Channels(chAntiDiveAngle).Name, "Anti-Dive Angle");
}

}  // namespace
