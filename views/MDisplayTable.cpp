/*
 * Turns the solved sweep in Susp into text tables, display grids and one written report,
 * converting values to display units on the way. Channel tables take two steps: DisplayTableCustom
 * fills a TextTable column by column, then ChannelTableGrid makes a shaded grid of it. The
 * link-load, length, coefficient and coordinate tables come out as grids from a single call.
 * Values come from the shared Setup, Susp, Vehicle and point-name data, so the sweep has to be
 * solved first; DisplayTableLinkLoads checks that itself, the others leave it to the caller. One
 * flag lasts between calls and limits the link-load caveat.
 */
#include "MDisplayTable.h"

#include "Error.h"
#include "MChannels.h"
#include "Messages.h"
#include "NumberText.h"
#include "PointSet.h"
#include "SGlobals.h"
#include "SetupNames.h"

namespace views {

using namespace engine;

namespace {

// One width for the columns of the channel tables and of the link-load table; the other grids
// bring their own widths.
inline constexpr std::int32_t kChannelColumnWidth = 1000;
// Also the grid row of the first point, so SetupPointsTableBlank and DataPointsGet have to start
// from the same value.
inline constexpr std::int32_t kPointsHeadingRows = 2;  // names, then the length unit

// The travel channel, the number of value rows and the fixed index of a sweep table.
struct SweepAxis {
    // Zero means that the view variable is neither wheel nor rack travel; DisplayTableCustom tests
    // for it before it adds the travel column.
    std::int32_t travelChannel = 0;
    std::int32_t count = 0;
    // The rack row when wheel travel is swept, the wheel index when rack travel is swept. It stays
    // 0 for any other variable, where the count is 0 too and no state is read.
    std::int16_t fixedIdx = 0;
};

// The number N of plotted states, which lie at indices 2 to N + 1 because index 1 holds the
// reference state. An unknown variable gives 0, so a loop over the sweep does not run and a table
// keeps its two heading rows only.
std::int32_t SweepCount(std::int32_t viewVariable) {
    if (viewVariable == vvWheelTravel) {
        return Setup.NumWheelPoints;
    }
    if (viewVariable == vvRackTravel) {
        return Setup.NumRackPoints;
    }
    return 0;
}

// The index that is not swept comes from the caller when it is above zero, otherwise from the
// static position in Setup. A wheel travel sweep with rackIdx 0 thus runs along the static rack
// row, and its wheelIdx is ignored.
SweepAxis ChooseAxis(std::int32_t viewVariable, std::int16_t rackIdx, std::int16_t wheelIdx) {
    SweepAxis axis;
    axis.count = SweepCount(viewVariable);
    if (viewVariable == vvWheelTravel) {
        axis.travelChannel = chWheelTravel;
        axis.fixedIdx = rackIdx > 0 ? rackIdx : Setup.StaticRackIdx;
    } else if (viewVariable == vvRackTravel) {
        axis.travelChannel = chRackTravel;
        axis.fixedIdx = wheelIdx > 0 ? wheelIdx : Setup.StaticWheelIdx;
    }
    return axis;
}

// Five decimals give "0.00000" and none give "0.", with the point kept. A negative count is taken
// as 0, since the cast to size_t would otherwise turn it into a huge length.
std::string DecimalsMask(std::int32_t decimals) {
    return "0." + std::string(static_cast<std::size_t>(decimals > 0 ? decimals : 0), '0');
}

std::string LengthText(double value) {
    return ValueToDisplay(value, utLength) + " " + FundUnits(utLength).Units;
}

std::string ForceText(double value) {
    return ValueToDisplay(value, utForce) + " " + FundUnits(utForce).Units;
}

// The link-load caveat shows once per run of the program, whichever table or export asks
// first; ResetLinkLoadWarning starts over.
bool warningShown = false;

}  // namespace

// The order of the list is the order of the columns from left to right. View types without a fixed
// list, the custom and all-channels tables among them, fall to the default and give an empty list.
std::vector<std::int32_t> ViewChannelList(std::int32_t viewType) {
    const std::int32_t third = Setup.ThirdSpringMechanism;
    std::vector<std::int32_t> list;
    switch (viewType) {
        case vtAntiDiveSquatRoll:
            list = {chAntiDiveSwingAxleLength,  chAntiDiveAngle,         chAntiDivePC,
                    chAntiSquatSwingAxleLength, chAntiSquatAngle,        chAntiSquatPC,
                    chAntiRollSwingAxleLength,  chAntiRollSwingAxleAngle};
            break;
        case vtLateralGeometry:
            list = {chCamberAngle,        chHalfTrack,          chKingpinOffset,
                    chKingpinInclination, chRollCentreToOrigin, chRollCentreToGround};
            break;
        case vtPlanLongitudinalGeometry:
            list = {chSteerAngle, chSteerAngleBump, chSteerAngleDelta};
            // The list has six channels at a front corner and five at a rear one, so the caster
            // columns move one place to the left at the rear.
            if (IsFrontSuspension()) {
                list.push_back(chAckermanPC);
            }
            list.insert(list.end(), {chCasterAngle, chCasterOffset});
            break;
        case vtSpringDetails:
            // The corner spring columns go out only when the centre spring works alone, and the
            // centre spring columns only when the corner spring works alone. With both springs and
            // a pushrod ratio the list has 2 + 2 + 1 + 2 + 2 + 4 = 13 channels; with the corner
            // spring alone it has 9 or 10, depending on that ratio.
            if (third != tsmCentreSpring) {
                list.insert(list.end(), {chSpringLength, chSpringVelocityRatio});
            }
            if (third != tsmCornerSpring) {
                list.insert(list.end(), {chCentreSpringLength, chCentreSpringVelRatio});
            }
            if (Setup.SpringMechanism != smInboardDirect &&
                Setup.SpringMechanism != smMacphersonStrut) {
                list.push_back(chPushrodVelocityRatio);
            }
            if (third != tsmCentreSpring) {
                list.insert(list.end(), {chWRateSpring, chWRateChangeSpring});
            }
            if (third != tsmCornerSpring) {
                list.insert(list.end(), {chWRateCentreSpring, chWRateChangeCentreSpring});
            }
            list.insert(list.end(),
                        {chWRateTotal, chWRateChangeTotal, chRollStiffness, chRollStiffnessChange});
            break;
        case vtAntiRollBarDetails:
            list = {chARBRotation,      chARBVelocityRatio, chARBRatio,
                    chWRateARB,         chWRateChangeARB,   chWRateTotal,
                    chWRateChangeTotal, chRollStiffness,    chRollStiffnessChange};
            break;
        case vtWishboneDriveshaftAngles:
            // Without a driveshaft the list starts empty and the four wishbone angles follow the
            // travel column directly.
            if (Setup.DriveShaftExists) {
                list = {chDriveshaftLength, chDriveshaftAngleXY, chDriveshaftAngleYZ,
                        chDriveshaftTotalAngle};
            }
            list.insert(list.end(), {chWBoneLatAngleUpper, chWBoneLatAngleLower,
                                     chWBoneLongAngleUpper, chWBoneLongAngleLower});
            break;
        default:
            break;
    }
    return list;
}

// Rows 0 and 1 hold names and units, and value row i + 1 holds state i + 1 of the sweep. The table
// starts with column 0 alone, and further columns are appended as channels are added. A view type
// that is no channel table gets the empty table back, already sized for the sweep.
TextTable DisplayTableCustom(std::int32_t viewType, std::int32_t viewVariable, std::int16_t rackIdx,
                             std::int16_t wheelIdx, const engine::CustomChannelSet* channels) {
    const SweepAxis axis = ChooseAxis(viewVariable, rackIdx, wheelIdx);
    // The arguments are the last row and last column index, not counts: with 20 points the rows
    // run from 0 to 21, two for headings and 20 for values.
    TextTable table(axis.count + 1, 0);
    if (viewType == vtAllChannels) {
        // Channel 1 takes the existing column 0, where the other views put the travel channel; the
        // rest are appended after it.
        TableAddChannelColumn(table, viewVariable, axis.fixedIdx, 1, 0);
        for (std::int32_t channel = 2; channel <= kNumChannels; ++channel) {
            // This channel has no single value for a cell, and reading it like the others raises
            // an error. Its figures are reached through LinkLoads() in TableAddLoadFactorRow.
            if (channel != chLinkLoadCoefficient) {
                TableAddChannelColumn(table, viewVariable, axis.fixedIdx, channel, -1);
            }
        }
        return table;
    }
    if (!IsChannelTableView(viewType)) {
        return table;
    }
    // A sweep along neither variable has no travel channel to head its first column.
    if (axis.travelChannel != 0) {
        TableAddChannelColumn(table, viewVariable, axis.fixedIdx, axis.travelChannel, 0);
    }
    std::vector<std::int32_t> list;
    if (viewType == vtCustomTable) {
        // A null set is accepted and leaves the travel column on its own. The keys are not
        // compared with the travel channel, so a set that contains it shows that column twice.
        if (channels != nullptr) {
            list = channels->Keys();
        }
    } else {
        list = ViewChannelList(viewType);
    }
    for (std::int32_t channel : list) {
        TableAddChannelColumn(table, viewVariable, axis.fixedIdx, channel, -1);
    }
    return table;
}

// Column -1 appends a new column; any other number must be a column that the table already has.
// The table needs at least N + 2 rows for the sweep, and fixedIdx must be a real index, because
// the fallback to the static position happens earlier, in ChooseAxis.
void TableAddChannelColumn(TextTable& table, std::int32_t viewVariable, std::int16_t fixedIdx,
                           std::int32_t channel, std::int32_t column) {
    if (column == -1) {
        column = table.AppendColumn();
    }
    const TChannel& info = Channels(channel);
    table(0, column) = info.Name;
    table(1, column) = info.Units;
    const std::int32_t count = SweepCount(viewVariable);
    for (std::int32_t i = 1; i <= count; ++i) {
        // The fixed index changes places with the swept one: wheel travel walks along one rack
        // row, rack travel walks down the rows at one wheel index. The + 1 steps over the
        // reference state at index 1.
        const TSuspState& state = viewVariable == vvWheelTravel ? Susp.Rack(fixedIdx).Wheel(i + 1)
                                                                : Susp.Rack(i + 1).Wheel(fixedIdx);
        table(i + 1, column) = ValueToDisplay(state.ChannelValues(channel), info.UnitType);
    }
}

ResultTable ChannelTableGrid(const TextTable& table) {
    const std::vector<std::int32_t> widths(static_cast<std::size_t>(table.Columns()),
                                           kChannelColumnWidth);
    // The heading rows are passed apart from the value rows, hence Rows() - 2, and the first
    // column apart from the rest. A table with 22 rows and 7 columns gives 2 + 20 rows and 1 + 6
    // columns, with seven widths.
    ResultTable grid = GridFromTable(2, table.Rows() - 2, 1, table.LastColumn(), table, widths);
    GridShadeRows(grid, 2);
    return grid;
}

// The counter names the last row written and is raised before use, so a caller starts it at its
// last heading row: 0 with one heading row, 1 with two. Afterwards it is the index of the last
// filled row, from which the callers work out the grid's size. The table must have a column for
// each value beside the label in column 0.
void TableAddRow(TextTable& table, std::int16_t& rowCounter, const std::string& label,
                 std::int32_t decimals, const std::vector<double>& values) {
    ++rowCounter;
    table(rowCounter, 0) = label;
    const std::string mask = DecimalsMask(decimals);
    for (std::size_t i = 0; i < values.size(); ++i) {
        table(rowCounter, static_cast<std::int32_t>(i) + 1) = halvo::Format(values[i], mask);
    }
}

// Appends to the text already in report and puts no break before its own first line. Under
// acceleration a front corner loses load and extends while a rear corner gains load and deflects;
// braking turns both round.
void DisplayDynamicsReport(std::string& report) {
    const bool front = IsFrontSuspension();
    // The words that turn round between a front and a rear corner; the blanks that pad
    // them are kept, so some lines carry two blanks.
    const std::string accelLoad = front ? "Reduction in" : "Additional ";
    const std::string brakeLoad = front ? "Additional " : "Reduction in";
    const std::string accelMove = front ? "extension " : "deflection";
    const std::string brakeMove = front ? "deflection" : "extension ";
    const TDynamics& d = Susp.Dynamics;

    std::vector<std::string> lines;
    lines.push_back(std::string(front ? "Front" : "Rear") + " suspension with outboard brakes");
    lines.push_back("Front Brake Bias = " + halvo::Format(Vehicle.FrontBrakeBalanceSplitPC, "0.0") +
                    "%");
    lines.push_back("");
    lines.push_back("ACCELERATION AT " + halvo::Format(Vehicle.GAccel, "0.0") + " g");
    lines.push_back(accelLoad + " wheel load = " + ForceText(d.WheelLoad.Accel));
    lines.push_back("Tyre " + accelMove + " = " + LengthText(d.TyreDefl.Accel));
    lines.push_back("Rigid link " + accelMove + " = " + LengthText(d.RigidLinkDefl.Accel));
    // The front corner gets a single suspension line here, because acceleration acts through the
    // rear hubs and antisquat corrects the rear corner only. Under braking both corners get an
    // uncorrected and a corrected line.
    if (front) {
        lines.push_back("Suspension " + accelMove + " = " + LengthText(d.SuspDefl.Accel));
    } else {
        lines.push_back("Uncorrected Suspension " + accelMove + " = " +
                        LengthText(d.SuspDefl.Accel));
        lines.push_back("Antisquat corrected Suspension " + accelMove + " = " +
                        LengthText(d.CorrectedSuspDefl.Accel));
    }
    lines.push_back("Total " + accelMove + " = " + LengthText(d.TotalDefl.Accel));
    lines.push_back("");
    lines.push_back("BRAKING AT " + halvo::Format(Vehicle.GBrake, "0.00") + " g");
    lines.push_back(brakeLoad + " wheel load = " + ForceText(d.WheelLoad.Brake));
    lines.push_back("Tyre " + brakeMove + " = " + LengthText(d.TyreDefl.Brake));
    lines.push_back("Rigid link " + brakeMove + " = " + LengthText(d.RigidLinkDefl.Brake));
    lines.push_back("Uncorrected Suspension " + brakeMove + " = " + LengthText(d.SuspDefl.Brake));
    lines.push_back("Antidive corrected Suspension " + brakeMove + " = " +
                    LengthText(d.CorrectedSuspDefl.Brake));
    lines.push_back("Total " + brakeMove + " = " + LengthText(d.TotalDefl.Brake));
    lines.push_back("");
    lines.push_back("NOTES");
    lines.push_back("Results use velocity ratio & antidive/squat at datum conditions.");
    lines.push_back("Acceleration forces are applied through rear wheel hubs.");
    lines.push_back("Braking forces are distributed to front and rear contact patches.");

    // The break goes before each line but the first, so the report ends without an empty line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            report += "\r\n";
        }
        report += lines[i];
    }
}

ResultTable DisplayTableQuadraticCoefficients() {
    // Fifty is the last row index and only an upper bound; the grid below takes just the rows that
    // were filled, at most ten.
    TextTable table(50, 3);
    table(0, 0) = "Coeffs For Damper Travel To";
    table(0, 1) = "a";
    table(0, 2) = "b";
    table(0, 3) = "c";
    std::int16_t row = 0;
    // The fit number picks the coefficients and the row counter picks the place, and the two part
    // company once a fit is skipped. Without a driveshaft, fit 7 lands in row 6.
    auto add = [&table, &row](const std::string& label, int fit) {
        const TQuadraticCoeffs& k = Susp.Coeffs(fit);
        TableAddRow(table, row, label, 5, {k.a, k.b, k.c});
    };
    add("Wheel Movement", 1);
    add("Camber Angle [deg]", 2);
    add("Bump Steer [deg]", 3);
    add("Pushrod To Wheel Velocity Ratio", 4);
    add("Roll Centre (to 0-line)", 5);
    if (Setup.DriveShaftExists) {
        add("DriveShaft IB CompoundAngle deg", 6);
    }
    add("AntiDive Angle [deg]", 7);
    add("AntiSquat Angle [deg]", 8);
    add("Swing Axle Length", 9);
    add("Swing Axle Inclination [deg]", 10);

    // With one heading row the counter equals the number of value rows: 10 with a driveshaft, 9
    // without.
    ResultTable grid = GridFromTable(1, row, 1, 3, table, {3000, 900, 900, 900});
    GridShadeRows(grid, 1);
    GridFormatHeader(grid);
    return grid;
}

ResultTable DisplayTableLinkLengths() {
    // Room for rows 0 to 50. The longest list is 10 common links, 6 for two rockers, 2 springs, 2
    // anti-roll bar links and the driveshaft, which ends at row 22.
    TextTable table(50, 2);
    table(0, 0) = "Link";
    table(0, 1) = "Length";
    table(1, 1) = FundUnits(utLength).Units;
    // Row 1 holds the unit, so the first link goes to row 2.
    std::int16_t row = 1;
    // The length in the display unit's own rounding, then shown with two decimals.
    auto add = [&table, &row](const std::string& label, double length) {
        // TableAddRow takes numbers, so the display text is read back into one. A length displayed
        // as 123.4 therefore appears as 123.40 and cannot show digits that the display unit rounds
        // away.
        TableAddRow(table, row, label, 2, {halvo::CDbl(ValueToDisplay(length, utLength))});
    };
    const TLinkLengths& l = Susp.Lengths;
    add("Tyre Radius", l.TyreRadius);
    add("Static Half Track", l.StaticHalfTrack);
    add("Upper Wishbone Front Link", l.UpperWishboneFrontLink);
    add("Upper Wishbone Rear Link", l.UpperWishboneRearLink);
    add("Upper Wishbone Axis to OB Joint", l.UpperWishboneAxisToOBJoint);
    add("Lower Wishbone Front Link", l.LowerWishboneFrontLink);
    add("Lower Wishbone Rear Link", l.LowerWishboneRearLink);
    add("Lower Wishbone Axis to OB Joint", l.LowerWishboneAxisToOBJoint);
    add("Trackrod", l.Trackrod);
    add("Steering Arm Lever", l.SteeringArmLever);

    // The same two lever fields serve one rocker and the first of two; only the labels change.
    // Mechanisms that are not listed add no rows here.
    switch (Setup.SpringMechanism) {
        case smInboardDirect:
            add("Rocker Input Lever", l.RockerInputLever);
            add("Rocker Output Lever", l.RockerOutputLever);
            break;
        case smInboardViaRocker:
        case smPullrodToUpright:
        case smPushrodToUpright:
        case smPullrodToUpperWishbone:
        case smPushrodToLowerWishbone:
            add(ActuatorName(), l.ActuatorLength);
            add("Rocker Input Lever", l.RockerInputLever);
            add("Rocker Output Lever", l.RockerOutputLever);
            break;
        case smTwoRockersToUpright:
        case smTwoRockersToLowerWishbone:
            add(ActuatorName(), l.ActuatorLength);
            add("First Rocker Input Lever", l.RockerInputLever);
            add("First Rocker Output Lever", l.RockerOutputLever);
            add("Interconnect Pushrod", l.InterconnectPushrod);
            add("Second Rocker Input Lever", l.SecondRockerInputLever);
            add("Second Rocker Output Lever", l.SecondRockerOutputLever);
            break;
        default:
            break;
    }
    switch (Setup.ThirdSpringMechanism) {
        case tsmCornerSpring:
            add("Static Spring Length", l.StaticSpringLength);
            break;
        case tsmCornerAndCentreSpring:
            add("Static Spring Length", l.StaticSpringLength);
            add("Static Centre Spring Length", l.StaticCentreSpringLength);
            break;
        case tsmCentreSpring:
            add("Static Centre Spring Length", l.StaticCentreSpringLength);
            break;
        default:
            break;
    }
    switch (Setup.ARBMechanism) {
        case arbDropLinkToLowerWishbone:
        case arbDropLinkToRocker:
        case arbDropLinkToUpright:
            add("ARB Input Lever", l.ARBInputLever);
            add("ARB Drop Link", l.ARBDropLink);
            break;
        case arbTBarToRocker:
            add("T-Bar Input Lever", l.TBarInputLever);
            add("T-Bar Drop Link", l.TBarDropLink);
            break;
        default:
            break;
    }
    if (Setup.DriveShaftExists) {
        add("Static Driveshaft Length", l.StaticDriveshaftLength);
    }

    // The counter started at 1, so it is one more than the number of links. Ten common links, two
    // rocker levers and one spring leave it at 14, and 13 value rows are passed.
    ResultTable grid = GridFromTable(2, row - 1, 1, 1, table, {3000, 900});
    GridShadeRows(grid, 2);
    GridFormatHeader(grid);
    return grid;
}

// Replaces the caller's grid with headings and point names and leaves the coordinate cells blank
// for DataPointsGet to fill.
void SetupPointsTableBlank(ResultTable& grid, bool editable) {
    // This is a reference to the shared names, so the Used marks that SetupPoints works out for
    // the current mechanism are the ones DataPointsGet reads later.
    TPointNameArray& design = PointNames();
    SetupPoints(design, Setup.SpringMechanism);

    std::int32_t used = 0;
    for (int i = 1; i <= kNumPoints; ++i) {
        used += design(i).Used ? 1 : 0;
    }
    // The row count includes the two heading rows, so the used points have to be counted before
    // the grid can be made.
    grid = ResultTable(kPointsHeadingRows + used, 4, kPointsHeadingRows, 1);
    grid.ColumnWidths() = {3500, 750, 750, 750};
    GridFormatHeader(grid);
    grid.SetEditable(editable);
    grid.Text(0, 0) = "Point";
    grid.Text(0, 1) = "X";
    grid.Text(0, 2) = "Y";
    grid.Text(0, 3) = "Z";
    for (std::int32_t c = 1; c <= 3; ++c) {
        grid.Text(1, c) = FundUnits(utLength).Units;
    }
    // Unused points take no row. If points 1, 2 and 4 are used they go to rows 2, 3 and 4, and
    // DataPointsGet must skip in the same way to keep each coordinate beside its name.
    std::int32_t row = kPointsHeadingRows;
    for (int i = 1; i <= kNumPoints; ++i) {
        if (design(i).Used) {
            grid.Text(row, 0) = design(i).Description;
            ++row;
        }
    }
    GridShadeRows(grid, kPointsHeadingRows);
}

// Run SetupPointsTableBlank on the same grid first and leave the mechanism unchanged in between,
// since the rows are matched by counting used points and not by name. The wheel index comes before
// the rack index, the reverse of DisplayTableCustom; both are 16-bit integers, so the compiler
// does not notice a swap.
void DataPointsGet(std::int16_t heaveIdx, std::int16_t steerIdx, ResultTable& grid) {
    const TPointNameArray& design = PointNames();
    const TPointArray& shown = Susp.Rack(steerIdx).Wheel(heaveIdx).Points;
    std::int32_t row = kPointsHeadingRows;
    for (int i = 1; i <= kNumPoints; ++i) {
        if (!design(i).Used) {
            continue;
        }
        grid.Text(row, 1) = ValueToDisplay(shown(i).X, utLength);
        grid.Text(row, 2) = ValueToDisplay(shown(i).Y, utLength);
        grid.Text(row, 3) = ValueToDisplay(shown(i).Z, utLength);
        ++row;
    }
}

ResultTable DisplayTableCoordinates(std::int16_t wheelIdx, std::int16_t rackIdx) {
    // Only 0 asks for the static position here; a negative index is passed on as it is, unlike in
    // ChooseAxis.
    if (wheelIdx == 0) {
        wheelIdx = Setup.StaticWheelIdx;
    }
    if (rackIdx == 0) {
        rackIdx = Setup.StaticRackIdx;
    }
    ResultTable grid;
    SetupPointsTableBlank(grid, false);
    DataPointsGet(wheelIdx, rackIdx, grid);
    return grid;
}

// The grid is written only when the outcome is Built; with NotAvailable or NotCalculated the
// caller's grid keeps its old content. The rack index has no static fallback here and must name a
// solved row.
LinkLoadOutcome DisplayTableLinkLoads(std::int32_t subTable, std::int16_t rackIdx,
                                      ResultTable& grid) {
    // Only the listed mechanisms have a link-load table. Any other, such as smInboardDirect or
    // smInboardViaRocker, gets the message and returns before the caveat, so the caveat is still
    // due later.
    switch (Setup.SpringMechanism) {
        case smOutboardToUpright:
        case smOutboardToLowerWishbone:
        case smPullrodToUpright:
        case smPushrodToUpright:
        case smPullrodToUpperWishbone:
        case smPushrodToLowerWishbone:
        case smTwoRockersToUpright:
        case smTwoRockersToLowerWishbone:
        case smMacphersonStrut:
            break;
        default:
            halvo::ShowMessageBox(kNotAvailableText, halvo::kMsgOkOnly, "");
            return LinkLoadOutcome::NotAvailable;
    }
    LinkLoadOutcome outcome = LinkLoadOutcome::NotCalculated;
    if (Setup.GeometryValid && Setup.Calculated) {
        // Sub-table 0 stands for the first one. The load factors are read only after both Setup
        // flags are found set.
        const TextTable table = DisplayTableLoadFactors(subTable == 0 ? 1 : subTable, rackIdx);
        const std::vector<std::int32_t> widths(9, kChannelColumnWidth);
        grid = GridFromTable(2, Setup.NumWheelPoints, 1, 8, table, widths);
        GridShadeRows(grid, 2);
        outcome = LinkLoadOutcome::Built;
    }
    // This runs whether or not a grid was built, so the caveat can appear, and be used up, on a
    // call that returns NotCalculated.
    if (ActuatorActsOnWishbone() && !warningShown) {
        halvo::ShowMessageBox(
            "Link loads are calculated assuming the actuator (pushrod, pullrod or spring) is "
            "attached directly to the upright.\rThey are inaccurate when the actuator is "
            "attached to a wishbone because a portion of the wishbone goes into bending.\rThe "
            "inaccuracy increases with the distance between the line of action of the "
            "actuator and the outboard wishbone joint.",
            halvo::kMsgExclamation, "");
        warningShown = true;
    }
    return outcome;
}

// Column 0 is the travel, columns 1 to 4 belong to the first link and 5 to 8 to the second, each
// block being X, Y, Z and the combined load. A sub-table outside the three cases raises a
// subscript error before any cell is written.
TextTable DisplayTableLoadFactors(std::int32_t subTable, std::int16_t rackIdx) {
    const std::int32_t n = Setup.NumWheelPoints;
    TextTable table(n + 1, 8);
    std::string first;
    std::string second;
    switch (subTable) {
        case lltUpperWishbone:
            first = "Upper Rear W'bone Leg Load Factors";
            second = "Upper Front W'bone Leg Load Factors";
            break;
        case lltLowerWishbone:
            first = "Lower Rear W'bone Leg Load Factors";
            second = "Lower Front W'bone Leg Load Factors";
            break;
        case lltActuatorAndTrackRod:
            first = ActuatorName() + " Load Factors";
            second = "Track Rod Load Factors";
            break;
        default:
            halvo::Raise(halvo::kErrSubscript, "MDisplayTable.DisplayTableLoadFactors");
    }
    table(0, 0) = "Wheel Travel";
    table(1, 0) = FundUnits(utLength).Units;
    // The same title is repeated over the X, Y and Z columns of a block; the offset of 4 leads to
    // the second block.
    for (std::int32_t c = 1; c <= 3; ++c) {
        table(0, c) = first;
        table(0, c + 4) = second;
    }
    table(0, 4) = "Combined Load";
    table(0, 8) = "Combined Load";
    table(1, 1) = table(1, 5) = "X";
    table(1, 2) = table(1, 6) = "Y";
    table(1, 3) = table(1, 7) = "Z";
    table(1, 4) = table(1, 8) = FundUnits(utForce).Units;

    // Two heading rows and a sweep that starts at state 2 make the table row and the wheel index
    // the same number, and TableAddLoadFactorRow relies on that.
    for (std::int32_t w = 2; w <= n + 1; ++w) {
        TableAddLoadFactorRow(subTable, w, rackIdx, table);
    }
    return table;
}

void TableAddLoadFactorRow(std::int32_t subTable, std::int32_t wheelIdx, std::int16_t rackIdx,
                           TextTable& table) {
    const TSuspState& state = Susp.Rack(rackIdx).Wheel(wheelIdx);
    table(wheelIdx, 0) =
        ValueToDisplay(state.ChannelValues(chWheelTravel), Channels(chWheelTravel).UnitType);
    for (std::int32_t side = 0; side <= 1; ++side) {
        // Each sub-table owns two neighbouring link rows: sub-table 1 reads rows 1 and 2,
        // sub-table 2 reads 3 and 4, sub-table 3 reads 5 and 6. Side 0 writes from column 1 and
        // side 1 from column 5.
        const TLinkLoadRow& link = state.ChannelValues.LinkLoads()(2 * subTable - 1 + side);
        const std::int32_t base = 1 + 4 * side;
        table(wheelIdx, base) = ValueToDisplay(link(1), utRatio);
        table(wheelIdx, base + 1) = ValueToDisplay(link(2), utRatio);
        table(wheelIdx, base + 2) = ValueToDisplay(link(3), utRatio);
        // The combined load is a force and is converted as one, while the three factors before it
        // are plain ratios.
        table(wheelIdx, base + 3) = ValueToDisplay(link(kLinkLoadCase), utForce);
    }
}

// The next link-load request with an actuator on a wishbone shows the caveat again, provided the
// mechanism has a link-load table.
void ResetLinkLoadWarning() { warningShown = false; }

}  // namespace views
