/*
 * Checks the shared records of the engine: copying points, the questions asked about the layout,
 * the limits of the indexed stores and the cells that hold channel values. Susp, Setup, Vehicle
 * and Settings are global, so tests that use them go through a fixture that resets them first. A
 * channel cell is empty, a whole number or a double, and much of the code checks that this kind
 * survives, since markers are stored as whole numbers. Wrong indexes and non-finite writes have to
 * raise an error with a known number and leave the stored values alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "SGlobals.h"

namespace {

using namespace engine;
using engine_test::RaisedBy;

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { engine_test::ResetRecords(); }
};

TEST_F(RecordsTest, CopyPointArrayMovesEveryCoordinate) {
    TPointArray source;
    TPointArray destination;
    for (int i = 1; i <= kNumPoints; ++i) {
        // Each axis has its own formula and the values change with the index, so swapped axes or a
        // shifted index would show. Point 2, for example, is (3, -4.5, 1002).
        source(i).X = i * 1.5;
        source(i).Y = -i * 2.25;
        source(i).Z = 1000.0 + i;
        destination(i).X = 7.0;
    }

    CopyPointArray(source, destination);

    for (int i = 1; i <= kNumPoints; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(destination(i).X, i * 1.5);
        EXPECT_EQ(destination(i).Y, -i * 2.25);
        EXPECT_EQ(destination(i).Z, 1000.0 + i);
    }
}

TEST_F(RecordsTest, CopyPointMovesTheCoordinates) {
    const TPoint source{1.0, 2.0, 3.0};
    TPoint destination{9.0, 9.0, 9.0};

    CopyPoint(source, destination);

    EXPECT_EQ(destination.X, 1.0);
    EXPECT_EQ(destination.Y, 2.0);
    EXPECT_EQ(destination.Z, 3.0);
}

struct FrontCase {
    const char* name;
    double contactPatchX;
    bool front;
};

void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes through WithParamInterface because RecordsTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class FrontOrRear : public RecordsTest, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(FrontOrRear, ComparesTheStaticContactPatchWithTheCentreOfGravity) {
    Vehicle.CGX = 1750.0;
    StaticPoints()(ptWTCP).X = GetParam().contactPatchX;
    // A solved state elsewhere in the store must not count.
    Susp.Rack(2).Wheel(2).Points(ptWTCP).X = 5000.0;
    // The comparison includes equality: a patch at 1750 is front, one at 1751 is rear. X therefore
    // grows towards the back of the car.
    EXPECT_EQ(IsFrontSuspension(), GetParam().front);
}

INSTANTIATE_TEST_SUITE_P(ContactPatch, FrontOrRear,
                         ::testing::Values(FrontCase{"AtCentreOfGravity", 1750.0, true},
                                           FrontCase{"OneMillimetreBehind", 1751.0, false},
                                           FrontCase{"WellAhead", 0.0, true},
                                           FrontCase{"AxleBehind", 2920.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TBarCase {
    const char* name;
    std::int32_t arb;
    std::int32_t thirdSpring;
    std::int32_t centreSpring;
    bool tBar;
};

void PrintTo(const TBarCase& c, std::ostream* os) { *os << c.name; }

class TBarPresence : public RecordsTest, public ::testing::WithParamInterface<TBarCase> {};

// The cases fit one rule: a T-bar is present when the bar mechanism is 3, or when there is a third
// spring and the centre spring system is 0. CornerSpringsLateralBar has system 0 but no third
// spring, so the system number alone does not count.
TEST_P(TBarPresence, FollowsTheBarAndTheCentreSpringDrive) {
    engine::Setup.ARBMechanism = GetParam().arb;
    engine::Setup.ThirdSpringMechanism = GetParam().thirdSpring;
    engine::Setup.CentreSpringSystem = GetParam().centreSpring;
    EXPECT_EQ(HasTBar(), GetParam().tBar);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TBarPresence,
                         ::testing::Values(TBarCase{"TBarBarCornerSprings", 3, 0, 1, true},
                                           TBarCase{"TBarBarLateralCentreSpring", 3, 2, 1, true},
                                           TBarCase{"CornerAndCentreViaTBar", 0, 1, 0, true},
                                           TBarCase{"CentreOnlyViaTBar", 1, 2, 0, true},
                                           TBarCase{"CornerSpringsLateralBar", 1, 0, 0, false},
                                           TBarCase{"CentreOnlyViaRocker", 0, 2, 1, false},
                                           TBarCase{"NoBarNoCentreSpring", 0, 0, 0, false},
                                           TBarCase{"DropLinkToUprightViaRocker", 4, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What each spring layout is built from, read off its drawing rather than its number.
struct SpringLayoutCase {
    const char* name;
    std::int32_t spring;
    bool rocker;
    bool singleRocker;
    bool twoRockers;
    bool rodDriven;
    bool directActing;
    bool linkLoads;
};

void PrintTo(const SpringLayoutCase& c, std::ostream* os) { *os << c.name; }

// Needs no record reset, because these functions take the layout number as an argument.
class SpringLayouts : public ::testing::TestWithParam<SpringLayoutCase> {};

TEST_P(SpringLayouts, NameTheirParts) {
    const SpringLayoutCase& c = GetParam();
    EXPECT_EQ(engine::HasRocker(c.spring), c.rocker);
    EXPECT_EQ(engine::HasSingleRocker(c.spring), c.singleRocker);
    EXPECT_EQ(engine::HasTwoRockers(c.spring), c.twoRockers);
    EXPECT_EQ(engine::IsRodDriven(c.spring), c.rodDriven);
    EXPECT_EQ(engine::IsDirectActing(c.spring), c.directActing);
    EXPECT_EQ(engine::HasLinkLoads(c.spring), c.linkLoads);
}

// The two-rocker layouts are not rod driven although they use rockers. Link loads belong to the
// layouts whose spring acts on the upright or the lower wishbone and to the strut, not to the two
// inboard ones. A number outside the known layouts answers false to everything instead of raising.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SpringLayouts,
    ::testing::Values(
        SpringLayoutCase{"NoSpring", engine::smNone, false, false, false, false, false, false},
        SpringLayoutCase{"OutboardToUpright", engine::smOutboardToUpright, false, false, false,
                         false, true, true},
        SpringLayoutCase{"OutboardToLowerWishbone", engine::smOutboardToLowerWishbone, false, false,
                         false, false, true, true},
        SpringLayoutCase{"InboardDirect", engine::smInboardDirect, false, false, false, false, true,
                         false},
        SpringLayoutCase{"InboardViaRocker", engine::smInboardViaRocker, true, true, false, false,
                         false, false},
        SpringLayoutCase{"PullrodToUpright", engine::smPullrodToUpright, true, true, false, true,
                         false, true},
        SpringLayoutCase{"PushrodToLowerWishbone", engine::smPushrodToLowerWishbone, true, true,
                         false, true, false, true},
        SpringLayoutCase{"TwoRockersToUpright", engine::smTwoRockersToUpright, true, false, true,
                         false, false, true},
        SpringLayoutCase{"TwoRockersToLowerWishbone", engine::smTwoRockersToLowerWishbone, true,
                         false, true, false, false, true},
        SpringLayoutCase{"MacphersonStrut", engine::smMacphersonStrut, false, false, false, false,
                         true, true},
        SpringLayoutCase{"UnknownLayout", 12, false, false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewKinds, ChannelTablesAreTheSevenViewsThatListChannelsAgainstTravel) {
    for (std::int32_t view : {engine::vtAntiDiveSquatRoll, engine::vtSpringDetails,
                              engine::vtWishboneDriveshaftAngles, engine::vtCustomTable}) {
        EXPECT_TRUE(engine::IsChannelTableView(view)) << view;
    }
    // vtAllChannels does not count as a channel table, despite its name.
    for (std::int32_t view :
         {engine::vtNone, engine::vtBumpDroopCoordinates, engine::vtPlot, engine::vtAllChannels}) {
        EXPECT_FALSE(engine::IsChannelTableView(view)) << view;
    }
}

TEST_F(RecordsTest, AFreshStateHasEmptyChannelsAndSixByFourEmptyLinkLoads) {
    // First, middle and last: 50 is the highest rack and wheel index, as the out-of-range cases
    // show.
    for (auto [rack, wheel] : {std::pair{1, 1}, std::pair{2, 37}, std::pair{50, 50}}) {
        SCOPED_TRACE(testing::Message() << "Rack(" << rack << ").Wheel(" << wheel << ")");
        const TChannelValues& values = Susp.Rack(rack).Wheel(wheel).ChannelValues;
        for (int channel = 1; channel <= kNumChannels; ++channel) {
            // Reading this channel as a single value raises a type mismatch, so its cells are
            // checked one by one through LinkLoads().
            if (channel == chLinkLoadCoefficient) {
                continue;
            }
            EXPECT_TRUE(values(channel).IsEmpty()) << "channel " << channel;
        }
        int cells = 0;
        for (int link = lnkUpperRearLeg; link <= lnkTrackRod; ++link) {
            for (int k = 1; k <= kLinkLoadCase; ++k) {
                EXPECT_TRUE(values.LinkLoads()(link)(k).IsEmpty());
                ++cells;
            }
        }
        // Six links with four load cases each. The count guards against loops that run too short
        // and so check nothing.
        EXPECT_EQ(cells, 24);
    }
}

TEST_F(RecordsTest, LinkLoadChannelIsNoSingleValue) {
    TChannelValues& values = Susp.Rack(1).Wheel(1).ChannelValues;
    EXPECT_EQ(RaisedBy([&] { values(chLinkLoadCoefficient) = 1.0; }).Number(),
              halvo::kErrTypeMismatch);
    // The const reference selects the read-only overload, so reading is shown to fail in the same
    // way as writing.
    const TChannelValues& readOnly = values;
    EXPECT_EQ(RaisedBy([&] { (void)readOnly(chLinkLoadCoefficient); }).Number(),
              halvo::kErrTypeMismatch);
}

// The access is kept as a function so that it runs inside RaisedBy. Evaluated in the table itself,
// it would raise while the tests are being set up.
struct IndexCase {
    const char* name;
    std::function<void()> access;
};

void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class OutOfRange : public RecordsTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(OutOfRange, RaisesSubscriptOutOfRange) {
    const halvo::Error e = RaisedBy(GetParam().access);
    EXPECT_EQ(e.Number(), halvo::kErrSubscript);
    EXPECT_EQ(e.Description(), "Subscript out of range");
}

// Indexes start at 1, so 0 has to raise, and so does the first index past the end: 51 for racks
// and wheels, 7 for links, 5 for load cases and 11 for fit rows. WheelFiftyOne uses square
// brackets, which covers the second form of access.
INSTANTIATE_TEST_SUITE_P(
    Store, OutOfRange,
    ::testing::Values(
        IndexCase{"RackZero", [] { (void)Susp.Rack(0); }},
        IndexCase{"RackFiftyOne", [] { (void)Susp.Rack(51); }},
        IndexCase{"WheelZero", [] { (void)Susp.Rack(1).Wheel(0); }},
        IndexCase{"WheelFiftyOne", [] { (void)Susp.Rack(50).Wheel[51]; }},
        IndexCase{"PointZero", [] { (void)StaticPoints()(0); }},
        IndexCase{"PointFifty", [] { (void)Susp.Rack(3).Wheel(3).Points(50); }},
        IndexCase{"ChannelZero", [] { (void)Susp.Rack(1).Wheel(1).ChannelValues(0); }},
        IndexCase{"ChannelFiftyTwo", [] { (void)Susp.Rack(1).Wheel(1).ChannelValues(52); }},
        IndexCase{"LinkSeven", [] { (void)Susp.Rack(1).Wheel(1).ChannelValues.LinkLoads()(7); }},
        IndexCase{"LoadCaseFive",
                  [] { (void)Susp.Rack(1).Wheel(1).ChannelValues.LinkLoads()(1)(5); }},
        IndexCase{"FitRowEleven", [] { (void)Susp.Coeffs(11); }},
        IndexCase{"SelectedTableFourteen", [] { (void)Settings.PrintOptions.SelectedTables(14); }},
        IndexCase{"ExportTableZero", [] { (void)Settings.ExportOptions.ExportTables(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    double value;
    std::int32_t error;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class NonFiniteWrite : public RecordsTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(NonFiniteWrite, IsRefusedAndLeavesTheStoreAsItWas) {
    // Known values go in first, so that a refused write which still changed something can be seen.
    TSuspState& state = Susp.Rack(4).Wheel(9);
    state.Points(ptWC).Z = 300.0;
    state.ChannelValues(chCamberAngle) = -1.5;

    EXPECT_EQ(RaisedBy([&] { state.Points(ptWC).Z = GetParam().value; }).Number(),
              GetParam().error);
    EXPECT_EQ(RaisedBy([&] { state.ChannelValues(chCamberAngle) = GetParam().value; }).Number(),
              GetParam().error);
    // Compound assignment needs its own check: 300 times infinity is infinite and 300 times NaN is
    // NaN, so the product has to be tested before it is stored.
    EXPECT_EQ(RaisedBy([&] { state.Points(ptWC).Z *= GetParam().value; }).Number(),
              GetParam().error);

    EXPECT_EQ(state.Points(ptWC).Z, 300.0);
    EXPECT_TRUE(state.ChannelValues(chCamberAngle).IsDouble());
    EXPECT_EQ(state.ChannelValues(chCamberAngle).ToDouble(), -1.5);
}

// Infinity of either sign counts as an overflow, while NaN counts as an invalid call, so the two
// can be told apart by the error number.
INSTANTIATE_TEST_SUITE_P(
    Values, NonFiniteWrite,
    ::testing::Values(
        WriteCase{"PlusInfinity", std::numeric_limits<double>::infinity(), halvo::kErrOverflow},
        WriteCase{"MinusInfinity", -std::numeric_limits<double>::infinity(), halvo::kErrOverflow},
        WriteCase{"NaN", std::numeric_limits<double>::quiet_NaN(), halvo::kErrInvalidCall}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, CoordinateArithmeticOverflowIsCaughtAtTheWrite) {
    TPoint& point = Susp.Rack(2).Wheel(2).Points(ptLWO);
    point.X = 1e300;
    // The product 1e310 is beyond the largest double, about 1.8e308, and becomes infinity in plain
    // arithmetic. The error comes only when it is assigned to the coordinate.
    EXPECT_EQ(RaisedBy([&] { point.X = point.X * 1e10; }).Number(), halvo::kErrOverflow);
    // Dividing by zero would also give infinity, but it has its own error number, so the divisor
    // must be looked at before the result.
    EXPECT_EQ(RaisedBy([&] { point.X /= 0.0; }).Number(), halvo::kErrDivisionByZero);
    EXPECT_EQ(point.X, 1e300);
}

TEST_F(RecordsTest, ChannelCellsTellWholeNumbersFromFloats) {
    TChannelValues& values = Susp.Rack(2).Wheel(3).ChannelValues;
    // The type of the assigned value decides the kind of the cell: an int makes it whole, a double
    // makes it floating, even when the number is 0.0.
    values(chAntiDivePC) = -999;  // a marker
    values(chCamberAngle) = 0.0;
    values(chRollStiffness) = 999999;

    EXPECT_TRUE(values(chAntiDivePC).IsWhole());
    EXPECT_EQ(values(chAntiDivePC).ToDouble(), -999.0);
    EXPECT_TRUE(values(chCamberAngle).IsDouble());
    EXPECT_TRUE(values(chRollStiffness).IsWhole());
    EXPECT_EQ(values(chRollStiffness).ToDouble(), 999999.0);

    values(chAntiDivePC).Clear();
    EXPECT_TRUE(values(chAntiDivePC).IsEmpty());
    EXPECT_EQ(values(chAntiDivePC).ToDouble(), 0.0);
}

// A cell holds every whole number and every finite double as it was written, bit for bit,
// and tells them apart from each other and from an empty cell.
struct CellCase {
    const char* name;
    std::function<void(ChannelValue&)> write;
    ChannelValue::Kind kind;
    double read;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class ChannelCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(ChannelCell, ReadsBackExactlyWhatWasWritten) {
    const CellCase& c = GetParam();
    ChannelValue cell;
    c.write(cell);
    EXPECT_EQ(cell.GetKind(), c.kind);
    EXPECT_EQ(cell.IsEmpty(), c.kind == ChannelValue::Kind::Empty);
    EXPECT_EQ(cell.IsWhole(), c.kind == ChannelValue::Kind::Whole);
    EXPECT_EQ(cell.IsDouble(), c.kind == ChannelValue::Kind::Double);
    // Compared as bits because == takes 0.0 and -0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(cell.ToDouble()), std::bit_cast<std::uint64_t>(c.read));
    // The same write on a second cell must give an equal cell, so equality depends on the content
    // and not on leftovers of how the cell was filled.
    ChannelValue copy;
    c.write(copy);
    EXPECT_EQ(copy, cell);
}

// The whole-number limits read back exactly because a double holds integers up to 2^53. Cleared
// writes 5.5 first, so an emptied cell has to behave like one that was never written. The doubles
// cover the places where a packed format would lose something: the sign of zero, the largest
// magnitude and the smallest denormal.
INSTANTIATE_TEST_SUITE_P(
    Values, ChannelCell,
    ::testing::Values(
        CellCase{"NeverWritten", [](ChannelValue&) {}, ChannelValue::Kind::Empty, 0.0},
        CellCase{"Cleared", [](ChannelValue& v) { (v = 5.5).Clear(); }, ChannelValue::Kind::Empty,
                 0.0},
        CellCase{"WholeZero", [](ChannelValue& v) { v = std::int32_t{0}; },
                 ChannelValue::Kind::Whole, 0.0},
        CellCase{"SmallestWhole",
                 [](ChannelValue& v) { v = std::numeric_limits<std::int32_t>::min(); },
                 ChannelValue::Kind::Whole, -2147483648.0},
        CellCase{"LargestWhole",
                 [](ChannelValue& v) { v = std::numeric_limits<std::int32_t>::max(); },
                 ChannelValue::Kind::Whole, 2147483647.0},
        CellCase{"MinusOne", [](ChannelValue& v) { v = ChannelValue(std::int32_t{-1}); },
                 ChannelValue::Kind::Whole, -1.0},
        CellCase{"NegativeZero", [](ChannelValue& v) { v = -0.0; }, ChannelValue::Kind::Double,
                 -0.0},
        CellCase{"LargestDouble", [](ChannelValue& v) { v = -std::numeric_limits<double>::max(); },
                 ChannelValue::Kind::Double, -std::numeric_limits<double>::max()},
        CellCase{
            "SmallestDenormal",
            [](ChannelValue& v) { v = ChannelValue(std::numeric_limits<double>::denorm_min()); },
            ChannelValue::Kind::Double, std::numeric_limits<double>::denorm_min()}),
    [](const auto& info) { return std::string(info.param.name); });

// Kind comes first, then number. The two floating zeros are equal although their bits differ, but
// a floating 0, a whole 0 and an empty cell are three different things.
TEST(ChannelCellTest, CellsCompareByKindAndNumber) {
    EXPECT_EQ(ChannelValue(0.0), ChannelValue(-0.0));
    EXPECT_NE(ChannelValue(0.0), ChannelValue(std::int32_t{0}));
    EXPECT_NE(ChannelValue(std::int32_t{0}), ChannelValue());
    EXPECT_NE(ChannelValue(0.0), ChannelValue());
    EXPECT_NE(ChannelValue(std::int32_t{7}), ChannelValue(std::int32_t{-7}));
}

TEST(CustomChannelSet, KeepsInsertionOrderAndRefusesDuplicates) {
    CustomChannelSet set;
    set.Add(chCamberAngle);
    set.Add(chAckermanPC);
    set.Add(chWheelTravel);

    const halvo::Error e = RaisedBy([&] { set.Add(chAckermanPC); });
    EXPECT_EQ(e.Number(), 457);
    EXPECT_EQ(e.Description(), "This key is already associated with an element of this collection");
    // The refused key leaves the set as it was. The keys come back in the order they were added,
    // 14, 1, 47, and not sorted by number.
    EXPECT_EQ(set.Keys(), (std::vector<std::int32_t>{14, 1, 47}));

    set.Remove(chAckermanPC);
    // Removing a key that is not there does nothing, while adding one twice raises.
    set.Remove(chSteerAngle);  // not in the set
    set.Add(chAckermanPC);
    // A key that is removed and added again goes to the end and does not get its old place back.
    EXPECT_EQ(set.Keys(), (std::vector<std::int32_t>{14, 47, 1}));
    EXPECT_TRUE(set.Exists(chWheelTravel));
    EXPECT_FALSE(set.Exists(chSteerAngle));
    EXPECT_EQ(set.Count(), 3);
}

}  // namespace
