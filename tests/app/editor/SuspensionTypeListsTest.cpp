// The type page's lists: what each layout offers, how the lower lists follow an upper
// choice, and the move between the page and the set-up record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Error.h"
#include "SuspensionTypeLists.h"

namespace {

using app::RebuildTypeControls;
using app::TypeControls;
using Names = std::vector<std::string>;
using Codes = std::vector<std::int32_t>;

// Starts from default controls, so the selections seen afterwards are those RebuildTypeControls
// makes itself.
TypeControls ForLayout(int spring) {
    TypeControls c;
    c.springMechanism = spring;
    return RebuildTypeControls(c);
}

// Takes the controls by value: the caller's page stays as it was and can serve as the start for
// several layouts.
TypeControls Choose(TypeControls c, int spring) {
    c.springMechanism = spring;
    return RebuildTypeControls(c);
}

// The entry is a position in the current springs list, so its meaning depends on the layout. In
// the three-entry list, 1 is "Corner and centre springs".
TypeControls ChooseSprings(TypeControls c, int entry) {
    c.springs.selected = entry;
    return RebuildTypeControls(c);
}

// A text the list lacks selects the first entry without complaint, so a test relying on the choice
// should check it first.
TypeControls ChooseArb(TypeControls c, const std::string& text) {
    c.arb.selected = app::ComboSelectText(c.arb.entries, text);
    return RebuildTypeControls(c);
}

// The expected lists for one layout. arb and arbCodes run in parallel: the code at a position
// belongs to the text at the same position.
struct LayoutCase {
    const char* name;
    int spring;
    Names springs;
    bool springsEnabled;
    bool springRowsVisible;
    Names arb;
    Codes arbCodes;
};

class TypeListsByLayout : public ::testing::TestWithParam<LayoutCase> {};

// Checks a freshly built page, where each list stands on its first entry. The centre spring list
// is therefore "None" and disabled even for layouts that offer a centre spring, since that spring
// has not been chosen yet.
TEST_P(TypeListsByLayout, OffersTheLayoutsChoices) {
    const LayoutCase& k = GetParam();
    const TypeControls c = ForLayout(k.spring);
    EXPECT_EQ(c.springs.entries, k.springs);
    EXPECT_EQ(c.springs.selected, 0);
    EXPECT_EQ(c.springs.enabled, k.springsEnabled);
    EXPECT_EQ(c.springs.visible, k.springRowsVisible);
    // The centre spring row is shown and hidden together with the springs row, while the bar list
    // stays visible for every layout in the table.
    EXPECT_EQ(c.centreSpring.visible, k.springRowsVisible);
    EXPECT_TRUE(c.arb.visible);
    EXPECT_EQ(c.centreSpring.entries, Names{"None"});
    EXPECT_FALSE(c.centreSpring.enabled);
    EXPECT_EQ(c.arb.entries, k.arb);
    // Codes are not positions: for OutboardToUpright the third entry, at position 2, has code 4.
    // Storing the position instead would record a different bar.
    EXPECT_EQ(c.arb.codes, k.arbCodes);
    EXPECT_EQ(c.arb.selected, 0);
}

const Names kCorner{"Corner springs"};
// The order matters, because tests choose from this list by position.
const Names kThree{"Corner springs", "Corner and centre springs", "Centre spring"};
const char* const kNone = "None";
const char* const kLower = "Lateral bar via drop link to lower wishbone";

// One code can carry different texts: 2 is "rocker" or "first rocker", and 4 is "upright" or
// "Macpherson strut", depending on the layout. NoSpring is the one row with the springs list
// disabled, Macpherson the one with it hidden.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TypeListsByLayout,
    ::testing::Values(LayoutCase{"NoSpring", 0, {"None"}, false, true, {kNone, kLower}, {0, 1}},
                      LayoutCase{"OutboardToUpright",
                                 1,
                                 kCorner,
                                 true,
                                 true,
                                 {kNone, kLower, "Lateral bar via drop link to upright"},
                                 {0, 1, 4}},
                      LayoutCase{"InboardDirect", 3, kCorner, true, true, {kNone, kLower}, {0, 1}},
                      LayoutCase{
                          "InboardViaRocker", 4, kCorner, true, true, {kNone, kLower}, {0, 1}},
                      LayoutCase{"PullrodToUpright",
                                 5,
                                 kThree,
                                 true,
                                 true,
                                 {kNone, kLower, "Lateral bar via drop link to rocker",
                                  "T-bar via drop link to rocker"},
                                 {0, 1, 2, 3}},
                      LayoutCase{"PushrodToLowerWishbone",
                                 8,
                                 kThree,
                                 true,
                                 true,
                                 {kNone, kLower, "Lateral bar via drop link to rocker",
                                  "T-bar via drop link to rocker"},
                                 {0, 1, 2, 3}},
                      LayoutCase{"TwoRockers",
                                 10,
                                 kCorner,
                                 true,
                                 true,
                                 {kNone, kLower, "Lateral bar via drop link to first rocker"},
                                 {0, 1, 2}},
                      LayoutCase{"Macpherson",
                                 11,
                                 kCorner,
                                 true,
                                 false,
                                 {kNone, kLower, "Lateral bar via drop link to Macpherson strut"},
                                 {0, 1, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypeListsFollow, CentreSpringRouteOnlyWithACentreSpring) {
    // Entry 1 includes a centre spring, which is what fills and enables the route list.
    TypeControls c = ChooseSprings(ForLayout(6), 1);
    EXPECT_EQ(c.centreSpring.entries, (Names{"Longitudinal via T-bar", "Lateral via rocker"}));
    EXPECT_TRUE(c.centreSpring.enabled);
    // Moves off the first entry so that the fall back to 0 after the layout change can be seen.
    c.centreSpring.selected = 1;

    // An outboard layout has no centre spring: the lists fall back to their first entry.
    c = Choose(c, 1);
    EXPECT_EQ(c.springs.SelectedText(), "Corner springs");
    EXPECT_EQ(c.centreSpring.entries, Names{"None"});
    EXPECT_EQ(c.centreSpring.selected, 0);
    EXPECT_FALSE(c.centreSpring.enabled);
}

// Selections are carried over by text, not by position. A text missing from the new list falls
// back to the first entry.
TEST(TypeListsFollow, ChoicesSurviveWhileTheNewListHoldsThem) {
    const TypeControls tbar =
        ChooseArb(ChooseSprings(ForLayout(6), 2), "T-bar via drop link to rocker");
    // Guards the setup: had the bar text been missing, ChooseArb would have picked "None" and the
    // checks below would mean nothing.
    ASSERT_EQ(tbar.arb.SelectedText(), "T-bar via drop link to rocker");

    const TypeControls pullrod = Choose(tbar, 7);
    EXPECT_EQ(pullrod.arb.SelectedText(), "T-bar via drop link to rocker");
    EXPECT_EQ(pullrod.springs.SelectedText(), "Centre spring");

    // This layout has no T-bar and no centre spring, so both choices drop to their first entries.
    const TypeControls twoRockers = Choose(tbar, 9);
    EXPECT_EQ(twoRockers.arb.SelectedText(), "None");
    EXPECT_EQ(twoRockers.springs.SelectedText(), "Corner springs");

    const TypeControls none = Choose(tbar, 0);
    EXPECT_EQ(none.springs.entries, Names{"None"});
    EXPECT_FALSE(none.springs.enabled);
    EXPECT_FALSE(none.centreSpring.enabled);
}

// Hiding the list does not empty it. TypeOfControls still reads its selection, so the rebuild must
// replace the earlier "Corner and centre springs" with an entry valid for this layout.
TEST(TypeListsFollow, MacphersonKeepsCornerSpringsInItsHiddenList) {
    const TypeControls c = Choose(ChooseSprings(ForLayout(5), 1), 11);
    EXPECT_FALSE(c.springs.visible);
    EXPECT_EQ(c.springs.SelectedText(), "Corner springs");
    EXPECT_EQ(app::TypeOfControls(c).thirdSpringMechanism, engine::tsmCornerSpring);
}

// The comparison is case-sensitive, so "B" does not match "b" and yields 0. A duplicate gives the
// earlier position, and an empty list gives -1 because it has no first entry.
TEST(ComboSelectText, FirstExactMatchElseFirstEntry) {
    EXPECT_EQ(app::ComboSelectText({"a", "b", "b"}, "b"), 1);
    EXPECT_EQ(app::ComboSelectText({"a", "b"}, "B"), 0);
    EXPECT_EQ(app::ComboSelectText({}, "a"), -1);
}

// Four neighbouring arguments are plain ints, so a swapped pair compiles without warning; keep to
// the order layout, third spring, centre route, bar. Other fields keep the defaults of TSetup.
engine::TSetup Record(int spring, int third, int centre, int arb, bool driveshaft) {
    engine::TSetup s;
    s.SpringMechanism = spring;
    s.ThirdSpringMechanism = third;
    s.CentreSpringSystem = centre;
    s.ARBMechanism = arb;
    s.DriveShaftExists = driveshaft;
    return s;
}

// arbText is checked besides the codes, since one bar code stands for different texts in different
// layouts.
struct RecordCase {
    const char* name;
    engine::TSetup setup;
    const char* arbText;
};

class TypeRecordRoundTrip : public ::testing::TestWithParam<RecordCase> {};

// Starts from layout 0, whose bar list has just codes 0 and 1. A record with bar code 2, 3 or 4
// can be selected only if the lists are rebuilt for the record's layout first.
TEST_P(TypeRecordRoundTrip, PageGivesBackTheRecord) {
    const RecordCase& k = GetParam();
    const TypeControls c = app::TypeControlsOfRecord(ForLayout(0), k.setup);
    EXPECT_EQ(c.arb.SelectedText(), k.arbText);
    EXPECT_EQ(app::TypeOfControls(c), app::TypeOfRecord(k.setup));
}

// The first two rows share bar code 2 and the next two share code 4, each pair with different
// texts. The last row also selects a centre spring and its second route, so every list has to
// leave its first entry.
INSTANTIATE_TEST_SUITE_P(
    Records, TypeRecordRoundTrip,
    ::testing::Values(
        RecordCase{"FirstRocker", Record(9, 0, 0, 2, true),
                   "Lateral bar via drop link to first rocker"},
        RecordCase{"Rocker", Record(6, 0, 0, 2, false), "Lateral bar via drop link to rocker"},
        RecordCase{"StrutBar", Record(11, 0, 0, 4, false),
                   "Lateral bar via drop link to Macpherson strut"},
        RecordCase{"Upright", Record(2, 0, 0, 4, true), "Lateral bar via drop link to upright"},
        RecordCase{"LateralCentreSpring", Record(8, 1, 1, 3, false),
                   "T-bar via drop link to rocker"}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidCase {
    const char* name;
    engine::TSetup setup;
};

class TypeRecordWithoutEntry : public ::testing::TestWithParam<InvalidCase> {};

// A record value that has no place in its list must raise an error instead of settling on the
// first entry, which would silently change the set-up.
TEST_P(TypeRecordWithoutEntry, RaisesInvalidPropertyValue) {
    try {
        (void)app::TypeControlsOfRecord(ForLayout(0), GetParam().setup);
        // Without this line a call that raises nothing would pass, as the checks sit in the
        // handler.
        ADD_FAILURE() << "nothing raised";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), 380);
        EXPECT_EQ(e.Description(), "Invalid property value");
    }
}

// In the first row the third spring is 0, so the route list holds just "None" and route 1 has no
// entry. In the second, layout 1 offers corner springs alone, so spring 2 has none.
INSTANTIATE_TEST_SUITE_P(
    Records, TypeRecordWithoutEntry,
    ::testing::Values(InvalidCase{"CentreRouteWithoutCentreSpring", Record(6, 0, 1, 0, false)},
                      InvalidCase{"CentreSpringOnOutboardLayout", Record(1, 2, 0, 0, false)},
                      InvalidCase{"LayoutBeyondTheList", Record(12, 0, 0, 0, false)}),
    [](const auto& info) { return std::string(info.param.name); });

// The bar is treated more leniently than the other lists: layout 1 offers codes 0, 1 and 4, so
// code 3 matches nothing, yet no error is raised.
TEST(TypeRecord, BarCodeWithoutEntryKeepsTheRebuiltSelection) {
    TypeControls page = ForLayout(1);
    page.arb.selected = 2;  // "...to upright"
    // The page already has layout 1, so its bar choice survives the rebuild by text. Starting at
    // entry 2 tells a kept selection apart from a fall back to "None".
    const TypeControls c = app::TypeControlsOfRecord(page, Record(1, 0, 0, 3, false));
    EXPECT_EQ(c.arb.SelectedText(), "Lateral bar via drop link to upright");
}

}  // namespace
