/*
 * Fills a table of display units and a table of result channels, and converts numbers between
 * internal and display units. The length, force, mass and rate labels have to stand in FundUnits
 * before InitialiseChannels runs, since they select the factors and masks. Each channel then holds
 * a copy of its unit row, while the conversions read FundUnits directly. After a label changes,
 * InitialiseChannels brings both tables back into step, and SetAxleChannelNames has to follow it
 * because the default names are written again.
 */
#include "MChannels.h"

#include <cstddef>
#include <iterator>

#include "CheckedMath.h"
#include "Error.h"
#include "NumberText.h"

namespace engine {

IndexedArray<TChannel, 0, 10> FundUnits;
IndexedArray<TChannel, 0, kNumChannels> Channels;

namespace {

// A label that a row with selectable units may carry, with the multiplier from internal units and
// the mask for printing.
struct UnitChoice {
    const char* label;
    float factor;
    const char* format;
};

// Applies the choice whose label matches the row's label exactly; returns false and
// leaves the row alone when none does.
template <std::size_t N>
bool ApplyChoice(TChannel& row, const UnitChoice (&choices)[N]) {
    for (const UnitChoice& choice : choices) {
        if (row.Units == choice.label) {
            row.Factor = choice.factor;
            row.Format = choice.format;
            return true;
        }
    }
    // SetFundUnitsData ignores this result; an unmatched label surfaces later, in ConvertibleUnit,
    // if the row's factor is still 0.
    return false;
}

// Writes the label too, whereas ApplyChoice takes the label as its input and only reads it.
void SetFixedRow(int unitType, const char* label, float factor, const char* format) {
    TChannel& row = FundUnits(unitType);
    row.Units = label;
    row.Factor = factor;
    row.Format = format;
}

struct ChannelRow {
    EChannel channel;
    const char* name;
    EUnitType unitType;
};

// The order of the rows is free, because InitialiseChannels files each one under its own channel
// code.
constexpr ChannelRow kChannelRows[] = {
    {chAckermanPC, "Ackerman %", utPercent},
    {chAntiDiveAngle, "Anti-Dive Angle", utAngle},
    {chAntiDiveSwingAxleLength, "Anti-Dive Swing Axle Length", utLength},
    {chAntiDivePC, "Anti-Dive %", utPercent},
    {chAntiRollPC, "Anti-Roll %", utPercent},
    {chAntiSquatSwingAxleLength, "Anti-Squat Swing Axle Length", utLength},
    {chAntiSquatAngle, "Anti-Squat Angle", utAngle},
    {chAntiSquatPC, "Anti-Squat %", utPercent},
    {chAntiRollSwingAxleAngle, "Anti-Roll Swing Axle Angle", utAngle},
    {chAntiRollSwingAxleLength, "Anti-Roll Swing Axle Length", utLength},
    {chARBRotation, "ARB Rotation", utAngle},
    {chARBVelocityRatio, "ARB Velocity Ratio", utRatio},
    {chARBRatio, "ARB Ratio", utRatio},
    {chCamberAngle, "Camber Angle", utAngle},
    {chCasterAngle, "Caster Angle", utAngle},
    {chCasterOffset, "Caster Offset", utLength},
    {chCentreSpringVelRatio, "Centre Spring Vel. Ratio", utRatio},
    {chCentreSpringLength, "Centre Spring Length", utLength},
    {chDriveshaftAngleXY, "Driveshaft Angle XY", utAngle},
    {chDriveshaftAngleYZ, "Driveshaft Angle YZ", utAngle},
    {chDriveshaftTotalAngle, "Driveshaft Total Angle", utAngle},
    {chDriveshaftLength, "Driveshaft Length", utLength},
    {chHalfTrack, "Half Track", utLength},
    {chKingpinInclination, "Kingpin Inclination", utAngle},
    {chKingpinOffset, "Kingpin Offset", utLength},
    {chLinkLoadCoefficient, "Link Load Coefficient", utRatio},
    {chPushrodVelocityRatio, "Pushrod Velocity Ratio", utRatio},
    {chRackTravel, "Rack Travel", utLength},
    {chRollCentreToOrigin, "Roll Centre to Origin", utLength},
    {chRollCentreToGround, "Roll Centre to Ground", utLength},
    {chRollCentreYPosition, "Roll Centre Y position", utLength},
    {chRollStiffness, "Roll Stiffness", utRollStiffness},
    {chRollStiffnessChange, "Roll Stiffness Change", utPercent},
    {chSpringVelocityRatio, "Spring Velocity Ratio", utRatio},
    {chSpringLength, "Spring Length", utLength},
    {chSteerAngle, "Steer Angle", utAngle},
    {chSteerAngleBump, "Steer Angle - Bump ", utAngle},
    {chSteerAngleDelta, "Steer Angle - Delta", utAngle},
    {chWRateARB, "W'Rate ARB", utRate},
    {chWRateChangeARB, "W'Rate Change ARB", utPercent},
    {chWRateSpring, "W'Rate Spring", utRate},
    {chWRateChangeSpring, "W'Rate Change Spring", utPercent},
    {chWRateCentreSpring, "W'Rate Centre Spring", utRate},
    {chWRateChangeCentreSpring, "W'Rate Change Centre Spring", utPercent},
    {chWRateTotal, "W'Rate Total", utRate},
    {chWRateChangeTotal, "W'Rate Change Total", utPercent},
    {chWheelTravel, "Wheel Travel", utLength},
    {chWBoneLongAngleUpper, "W'bone Long. Angle Upper", utAngle},
    {chWBoneLongAngleLower, "W'bone Long. Angle Lower", utAngle},
    {chWBoneLatAngleUpper, "W'bone Lat. Angle Upper", utAngle},
    {chWBoneLatAngleLower, "W'bone Lat. Angle Lower", utAngle},
};

// Stops the build when the table and kNumChannels drift apart. It counts rows only, so each
// channel must still be listed exactly once.
static_assert(std::size(kChannelRows) == kNumChannels);

// Gate for both directions of conversion: with a factor of 0 any value would display as zero, and
// the way back would divide by zero. The source name goes into the error, so it tells which
// conversion was asked for.
const TChannel& ConvertibleUnit(int unitType, const char* source) {
    const TChannel& unit = FundUnits(unitType);
    if (unit.Factor == 0.0f) {
        halvo::Raise(kErrUnitConversion, source, kUnitConversionText);
    }
    return unit;
}

}  // namespace

// Rows with selectable units keep the label they came with and gain a factor and mask; the others
// are written whole. Running it again after a label change works the factors out afresh.
void SetFundUnitsData() {
    SetFixedRow(utNumber, "-", 1.0f, "0");
    SetFixedRow(utNumber2dp, "-", 1.0f, "0.00");
    SetFixedRow(utRatio, "-", 1.0f, "0.000");
    SetFixedRow(utAngle, "deg", 1.0f, "0.000");

    // A length of 25.4 mm times 0.03937008 shows as 1.000 in.
    static constexpr UnitChoice kLength[] = {{"mm", 1.0f, "0.00"}, {"in", 0.03937008f, "0.000"}};
    ApplyChoice(FundUnits(utLength), kLength);

    static constexpr UnitChoice kForce[] = {
        {"lbs", 0.2247319f, "###0"}, {"kg", 0.1019368f, "###0.0"}, {"N", 1.0f, "###0"}};
    ApplyChoice(FundUnits(utForce), kForce);

    static constexpr UnitChoice kMass[] = {{"kg", 1.0f, "0.0"}, {"lbs", 2.20462f, "0.0"}};
    ApplyChoice(FundUnits(utMass), kMass);

    // Percentages are held as fractions: 0.125 times 100 shows as 12.5.
    SetFixedRow(utPercent, "%", 100.0f, "0.0");

    // A rate of 10 N/mm times 5.708223 is 57.08, shown as 57 lb/in.
    static constexpr UnitChoice kRate[] = {
        {"lb/in", 5.708223f, "####0"}, {"kg/mm", 0.1019368f, "####0"}, {"N/mm", 1.0f, "####0"}};
    ApplyChoice(FundUnits(utRate), kRate);

    // Roll stiffness follows the rate label; its factors are worked out in 64 bits and
    // then held in 32 like every factor.
    const std::string& rate = FundUnits(utRate).Units;
    // With lb/in the factor comes to about 0.0088477, so 1000 N.mm/deg shows as 9 lb.in/deg. A
    // label outside the three leaves this whole row as it was.
    if (rate == "lb/in") {
        SetFixedRow(utRollStiffness, "lb.in/deg", static_cast<float>(0.2247319 / 25.4), "###,##0");
    } else if (rate == "kg/mm") {
        SetFixedRow(utRollStiffness, "kg.mm/deg", static_cast<float>(1.0 / 9.81), "###,##0");
    } else if (rate == "N/mm") {
        SetFixedRow(utRollStiffness, "N.mm/deg", 1.0f, "###,##0");
    }
}

void SetChannel(int channel, const std::string& name, int unitType) {
    TChannel& row = Channels(channel);
    // Both rows are looked up before the first write, so an index outside either table leaves the
    // channel unchanged.
    const TChannel& unit = FundUnits(unitType);
    row.Name = name;
    row.UnitType = unitType;
    row.Units = unit.Units;
    row.Factor = unit.Factor;
    row.Format = unit.Format;
}

void InitialiseChannels() {
    // The units must come first: SetChannel copies from them, and in the other order the channels
    // would carry the labels and factors of the previous build.
    SetFundUnitsData();
    for (const ChannelRow& row : kChannelRows) {
        SetChannel(row.channel, row.name, row.unitType);
    }
}

// Both outcomes write all six names, so the axle can be switched back and forth without a reset.
// Units, factors and formats stay as they are.
void SetAxleChannelNames() {
    const bool front = IsFrontSuspension();
    Channels(chAntiDiveAngle).Name = front ? "Anti-Dive Angle" : "Anti-Rise Angle";
    Channels(chAntiDiveSwingAxleLength).Name =
        front ? "Anti-Dive Swing Axle Length" : "Anti-Rise Swing Axle Length";
    Channels(chAntiDivePC).Name = front ? "Anti-Dive %" : "Anti-Rise %";
    Channels(chAntiSquatAngle).Name = front ? "Anti-Lift Angle" : "Anti-Squat Angle";
    Channels(chAntiSquatSwingAxleLength).Name =
        front ? "Anti-Lift Swing Axle Length" : "Anti-Squat Swing Axle Length";
    Channels(chAntiSquatPC).Name = front ? "Anti-Lift %" : "Anti-Squat %";
}

std::string ValueToDisplay(const ChannelValue& value, int unitType) {
    const TChannel& unit = ConvertibleUnit(unitType, "MChannels.ValueToDisplay");
    // Tested after the unit, so an empty value with an unusable unit still raises. The mask is
    // bypassed: an empty length shows as 0, a length of zero as 0.00.
    if (value.IsEmpty()) {
        return "0";
    }
    // The 32-bit factor is widened first, so the product is worked out in 64 bits and checked
    // before it is formatted.
    const double shown = halvo::Checked(value.ToDouble() * static_cast<double>(unit.Factor),
                                        "MChannels.ValueToDisplay");
    return halvo::Format(shown, unit.Format);
}

std::string ValueToDisplay(double value, int unitType) {
    return ValueToDisplay(ChannelValue(value), unitType);
}

double ValueFromDisplay(const std::string& text, int unitType) {
    // An unknown unit fails before a number out of range does.
    (void)ConvertibleUnit(unitType, "MChannels.ValueFromDisplay");
    // For a percentage the text "12.5" is read as 12.5 and comes back as 0.125.
    return ValueFromDisplayNumber(halvo::Val(text), unitType);
}

// Undoes ValueToDisplay except for the digits its mask rounded away: 1 in divided by 0.03937008 is
// about 25.4 mm. Errors carry the name ValueFromDisplay, so text and number input report alike.
double ValueFromDisplayNumber(double shown, int unitType) {
    const TChannel& unit = ConvertibleUnit(unitType, "MChannels.ValueFromDisplay");
    return halvo::Div(shown, static_cast<double>(unit.Factor), "MChannels.ValueFromDisplay");
}

}  // namespace engine
