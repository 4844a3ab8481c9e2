/*
 * Checks which suspension points a layout puts in use, how they are described and what short names
 * they get. A parameterised case writes its Layout into the program-wide Setup through Apply, runs
 * SetupPoints with the spring mechanism as an argument, and compares the resulting table with a
 * set of point numbers or a text. Single tests then cover what survives from one layout to the
 * next, and a sweep over many layouts checks rules that hold for all of them. Apply has to run
 * before SetupPoints, which takes only the spring directly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "PointSet.h"

namespace {

using namespace engine;

// The defaults describe a bare linkage, so a case gives only the leading fields up to the last one
// it changes. Cases are brace-initialised by position; reordering the fields changes what they
// mean.
struct Layout {
    std::int32_t spring = smNone;
    bool driveShaft = false;
    std::int32_t thirdSpring = tsmCornerSpring;
    std::int32_t centreSpring = cssLongitudinalViaTBar;
    std::int32_t arb = arbNone;
};

// Leaves out layout.spring, because SetupPoints takes the spring mechanism as an argument; a
// caller has to pass it there itself. The four fields written here stay in Setup until they are
// overwritten or reset.
void Apply(const Layout& layout) {
    engine::Setup.DriveShaftExists = layout.driveShaft;
    engine::Setup.ThirdSpringMechanism = layout.thirdSpring;
    engine::Setup.CentreSpringSystem = layout.centreSpring;
    engine::Setup.ARBMechanism = layout.arb;
}

std::set<int> UsedPoints(const TPointNameArray& points) {
    std::set<int> used;
    for (int i = 1; i <= kNumPoints; ++i) {
        if (points(i).Used) {
            used.insert(i);
        }
    }
    return used;
}

std::set<int> Join(std::initializer_list<std::set<int>> parts) {
    std::set<int> all;
    for (const std::set<int>& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// Points every wishbone corner uses, and those a strut keeps of them.
const std::set<int> kWishbones{2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 41};
// The wishbone set without 4, 6 and 7, which are ptUWO, ptUWIR and ptUWIF in the short name list
// below.
const std::set<int> kStrutCorner{2, 3, 8, 9, 10, 11, 12, 41};
// With a centre spring alone, a pushrod layout keeps only 15 to 18 of these: 19 and 20 belong to
// the corner spring.
const std::set<int> kRocker{15, 16, 17, 18, 19, 20};
const std::set<int> kSecondRocker{24, 25, 26, 27};
const std::set<int> kLateralBar{37, 38, 39, 40};
// 46 (ptTBDLO2) is no part of it; the sweep below expects it to stay out of use in every layout.
const std::set<int> kTBar{44, 45, 47, 48};
const std::set<int> kCentreSpringViaTBar{42, 43};

class PointSetTest : public ::testing::Test {
protected:
    // Setup outlives a test, so without the reset a case would start from the mechanisms the one
    // before it left.
    void SetUp() override { engine_test::ResetRecords(); }
};

struct UsedCase {
    const char* name;
    Layout layout;
    std::set<int> used;
};

void PrintTo(const UsedCase& c, std::ostream* os) { *os << c.name; }

class UsedPointsByLayout : public PointSetTest, public ::testing::WithParamInterface<UsedCase> {};

TEST_P(UsedPointsByLayout, AreExactlyThoseTheLayoutNeeds) {
    Apply(GetParam().layout);
    TPointNameArray& points = PointNames();
    SetupPoints(points, GetParam().layout.spring);
    EXPECT_EQ(UsedPoints(points), GetParam().used);
}

// Each expectation is a base set plus what the mechanisms add. PushrodCentreSpringOnlyViaTBar, for
// example, gives the 11 wishbone points, 15 to 18 of the rocker, 42 and 43 for the centre spring
// and the four T-bar points, 21 in all. The last four cases hold values that name no mechanism:
// each is expected to add nothing and leave the plain wishbone set, whichever field it sits in.
INSTANTIATE_TEST_SUITE_P(
    Layouts, UsedPointsByLayout,
    ::testing::Values(
        UsedCase{"BareLinkage", {}, kWishbones},
        UsedCase{"OutboardToUpright", {smOutboardToUpright}, Join({kWishbones, {15, 20}})},
        UsedCase{"InboardViaRocker", {smInboardViaRocker}, Join({kWishbones, kRocker})},
        UsedCase{"PushrodCentreSpringOnlyViaTBar",
                 {smPushrodToUpright, false, tsmCentreSpring, cssLongitudinalViaTBar},
                 Join({kWishbones, {15, 16, 17, 18}, kCentreSpringViaTBar, kTBar})},
        UsedCase{"PullrodCornerAndLateralCentreSpring",
                 {smPullrodToUpright, false, tsmCornerAndCentreSpring, cssLateralViaRocker},
                 Join({kWishbones, kRocker, {49}})},
        UsedCase{"InboardDirectCentreSpringOnly",
                 {smInboardDirect, false, tsmCentreSpring, cssLateralViaRocker},
                 Join({kWishbones, {15, 20, 49}})},
        UsedCase{"TBarBarOnly", {smNone, false, 0, 0, arbTBarToRocker}, Join({kWishbones, kTBar})},
        UsedCase{"CentreSpringViaTBarWithLateralBar",
                 {smNone, false, tsmCornerAndCentreSpring, cssLongitudinalViaTBar,
                  arbDropLinkToLowerWishbone},
                 Join({kWishbones, kLateralBar, kCentreSpringViaTBar, kTBar})},
        UsedCase{"TwoRockersWithDriveshaft",
                 {smTwoRockersToUpright, true},
                 Join({kWishbones, {13, 14}, kRocker, kSecondRocker})},
        UsedCase{"TwoRockersBarToRocker",
                 {smTwoRockersToLowerWishbone, false, 0, 0, arbDropLinkToRocker},
                 Join({kWishbones, kRocker, kSecondRocker, kLateralBar})},
        UsedCase{"StrutBarToUpright",
                 {smMacphersonStrut, false, 0, 0, arbDropLinkToUpright},
                 Join({kStrutCorner, {15, 20}, kLateralBar})},
        UsedCase{"MechanismBeyondTheLast", {12}, kWishbones},
        UsedCase{"NegativeMechanism", {-1}, kWishbones},
        UsedCase{
            "CentreSpringDriveUnknown", {smNone, false, tsmCornerAndCentreSpring, 2}, kWishbones},
        UsedCase{"BarKindUnknown", {smNone, false, 0, 0, 5}, kWishbones}),
    [](const auto& info) { return std::string(info.param.name); });

struct DescriptionCase {
    const char* name;
    Layout layout;
    EPoint point;
    const char* description;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class DescriptionsByLayout : public PointSetTest,
                             public ::testing::WithParamInterface<DescriptionCase> {};

// Compared character for character, so doubled and trailing blanks count. The Used flag plays no
// part: StubAxle checks ptWSA, which has a description although the sweep below expects it never
// to be used.
TEST_P(DescriptionsByLayout, AreWordedForTheLayout) {
    Apply(GetParam().layout);
    SetupPoints(PointNames(), GetParam().layout.spring);
    EXPECT_EQ(PointNames()(GetParam().point).Description, GetParam().description);
}

// The same point is worded by the mechanism it serves: ptR1O is a shock absorber pickup on the
// small rocker for smInboardViaRocker, one on the rocker for smPushrodToLowerWishbone, and the
// rocker output for smTwoRockersToUpright. In the centre spring cases, 0 and 1 choose between the
// T-bar and the lateral drive.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DescriptionsByLayout,
    ::testing::Values(
        DescriptionCase{"TrackRodOutboardTwoBlanks", {}, ptTRO, "Trackrod outboard  pickup"},
        DescriptionCase{"StubAxle", {}, ptWSA, "Fictitious stub axle"},
        DescriptionCase{"StrutOnUpright", {smMacphersonStrut}, ptPRO, "Strut pickup on upright"},
        DescriptionCase{"StrutOnChassis", {smMacphersonStrut}, ptSAI, "Strut pickup on chassis"},
        DescriptionCase{"InboardDirect",
                        {smInboardDirect},
                        ptPRO,
                        "Shock absorber pickup on upper rocker/wishbone"},
        DescriptionCase{"SmallRockerPivot",
                        {smInboardViaRocker},
                        ptR1P1,
                        "Small rocker pivot point on chassis"},
        DescriptionCase{"SmallRockerShock",
                        {smInboardViaRocker},
                        ptR1O,
                        "Shock absorber pickup on small rocker"},
        DescriptionCase{"PushrodInboardTwoBlanks",
                        {smPushrodToUpright},
                        ptPRI,
                        "Pushrod inboard  pickup on rocker"},
        DescriptionCase{"PullrodToUpperWishbone",
                        {smPullrodToUpperWishbone},
                        ptPRO,
                        "Pullrod outboard pickup on upper wishbone"},
        DescriptionCase{
            "RockerShock", {smPushrodToLowerWishbone}, ptR1O, "Shock absorber pickup on rocker"},
        DescriptionCase{"RockerOutput", {smTwoRockersToUpright}, ptR1O, "Rocker output"},
        DescriptionCase{"SecondRockerOuput", {smTwoRockersToUpright}, ptR2O, "Second rocker ouput"},
        DescriptionCase{
            "SecondRockerOutput", {smTwoRockersToLowerWishbone}, ptR2O, "Second rocker output"},
        DescriptionCase{
            "SecondRockerAxis", {smTwoRockersToUpright}, ptR2P2, "Second rocker axis ref point"},
        DescriptionCase{"SecondRockerAxisTrailingBlank",
                        {smTwoRockersToLowerWishbone},
                        ptR2P2,
                        "Second rocker axis ref point "},
        DescriptionCase{"DropLinkOnWishbone",
                        {smNone, false, 0, 0, arbDropLinkToLowerWishbone},
                        ptARDL,
                        "ARB drop link pickup on wishbone"},
        DescriptionCase{"DropLinkOnRocker",
                        {smNone, false, 0, 0, arbDropLinkToRocker},
                        ptARDL,
                        "ARB drop link pickup on rocker"},
        DescriptionCase{"DropLinkOnUpright",
                        {smNone, false, 0, 0, arbDropLinkToUpright},
                        ptARDL,
                        "ARB drop link pickup on upright"},
        DescriptionCase{"CentreSpringOnTBar",
                        {smNone, false, tsmCentreSpring, 0},
                        ptTSI,
                        "Centre spring pickup on T-Bar"},
        DescriptionCase{"LateralSpring",
                        {smNone, false, tsmCentreSpring, 1},
                        ptLCSI,
                        "Lateral spring pickup on rocker"},
        DescriptionCase{"TBarDropLink",
                        {smNone, false, 0, 0, arbTBarToRocker},
                        ptTBDLO,
                        "T-Bar drop link pickup on T-Bar"}),
    [](const auto& info) { return std::string(info.param.name); });

// SetupPoints clears Used for a point outside the layout but leaves its Description alone, so Used
// has to be read before a description is relied on.
TEST_F(PointSetTest, APointTheNewLayoutDoesNotReachKeepsItsOldDescription) {
    TPointNameArray& points = PointNames();
    SetupPoints(points, smPullrodToUpright);
    SetupPoints(points, smOutboardToUpright);

    EXPECT_FALSE(points(ptPRI).Used);
    EXPECT_EQ(points(ptPRI).Description, "Pullrod inboard pickup on rocker");
    EXPECT_EQ(points(ptPRO).Description, "Shock absorber pickup on upright");
}

TEST_F(PointSetTest, TheSecondTBarDropLinkLosesItsDescriptionOnceATBarIsPresent) {
    TPointNameArray& points = PointNames();
    // A marker text shows whether SetupPoints writes this description at all: without a T-bar it
    // does not.
    points(ptTBDLO2).Description = "stale";
    SetupPoints(points, smNone);
    EXPECT_EQ(points(ptTBDLO2).Description, "stale");

    // Set directly, since only the bar changes between the two calls. A T-bar now exists, so the
    // description is overwritten with an empty one while the point stays out of use.
    engine::Setup.ARBMechanism = arbTBarToRocker;
    SetupPoints(points, smNone);
    EXPECT_EQ(points(ptTBDLO2).Description, "");
    EXPECT_FALSE(points(ptTBDLO2).Used);
}

// Every layout, including values beyond the enumerations.
TEST_F(PointSetTest, InvariantsHoldForEveryLayout) {
    // The complement of the sets at the top plus 13 and 14: those cover 34 of the 49 points, these
    // are the other 15.
    const std::set<int> neverUsed{1, 5, 21, 22, 23, 28, 29, 30, 31, 32, 33, 34, 35, 36, 46};
    // 14 spring values, of which -1 and 12 name no mechanism, times 2, 3, 2 and 5 for the other
    // fields make 840 layouts.
    for (int spring = -1; spring <= 12; ++spring) {
        for (bool driveShaft : {false, true}) {
            for (int third = 0; third <= 2; ++third) {
                for (int centre = 0; centre <= 1; ++centre) {
                    for (int arb = 0; arb <= 4; ++arb) {
                        SCOPED_TRACE(testing::Message()
                                     << "SM " << spring << " DS " << driveShaft << " TSM " << third
                                     << " CSS " << centre << " ARB " << arb);
                        Apply({spring, driveShaft, third, centre, arb});
                        // A new table for each layout: in a reused one, a description left by an
                        // earlier layout could hide one that was never written.
                        TPointNameArray points;
                        SetupPoints(points, spring);
                        for (int i = 1; i <= kNumPoints; ++i) {
                            if (neverUsed.count(i) != 0) {
                                EXPECT_FALSE(points(i).Used) << "point " << i;
                            }
                            // Holds one way only: a point out of use may still have a description.
                            if (points(i).Used) {
                                EXPECT_FALSE(points(i).Description.empty()) << "point " << i;
                            }
                        }
                        // HasTBar() takes no layout, so its answer rests on what Apply has just
                        // written.
                        EXPECT_EQ(points(ptTBP1).Used, HasTBar());
                        EXPECT_EQ(points(ptUWO).Used, spring != smMacphersonStrut);
                        EXPECT_EQ(points(ptDSO).Used, driveShaft);
                    }
                }
            }
        }
    }
}

TEST_F(PointSetTest, ShortNamesAreTheEnumeratorNamesAndNothingElseChanges) {
    const std::vector<std::string> expected{
        "ptWSA",      "ptWTCP",   "ptWC",    "ptUWO",    "ptUWO_MACPH", "ptUWIR",  "ptUWIF",
        "ptLWO",      "ptLWIR",   "ptLWIF",  "ptTRO",    "ptTRI",       "ptDSO",   "ptDSI",
        "ptPRO",      "ptPRI",    "ptR1P1",  "ptR1P2",   "ptR1O",       "ptSAI",   "ptUWCR",
        "ptSNextA",   "ptTNextA", "ptR2I",   "ptR2P1",   "ptR2P2",      "ptR2O",   "ptLWCR",
        "ptST",       "ptPROCR",  "ptPRICR", "ptSAOCR",  "ptLWTCP",     "ptuWTCP", "ptLongFocus",
        "ptLatFocus", "ptARDL",   "ptARI",   "ptARP1",   "ptARP2",      "ptRHM",   "ptTSO",
        "ptTSI",      "ptTBDLI",  "ptTBDLO", "ptTBDLO2", "ptTBP1",      "ptTBP2",  "ptLCSI"};
    ASSERT_EQ(expected.size(), 49u);

    TPointNameArray points;
    // Marks on one point show that filling in the short names leaves the other fields as they
    // were.
    points(ptRHM).Used = true;
    points(ptRHM).Description = "kept";
    SetupPointsShortNames(points);

    std::set<std::string> distinct;
    for (int i = 1; i <= kNumPoints; ++i) {
        EXPECT_EQ(points(i).ShortName, expected[static_cast<std::size_t>(i - 1)]) << i;
        distinct.insert(points(i).ShortName);
    }
    EXPECT_EQ(distinct.size(), 49u);
    EXPECT_TRUE(points(ptRHM).Used);
    EXPECT_EQ(points(ptRHM).Description, "kept");
}

}  // namespace
