/*
 * Checks which menu entries and toolbar buttons are available for a given state of data,
 * calculation, spring and view. Each table row goes through ComputeMenuStates; the result is
 * compared with the row, then handed to ComputeToolbarStates with the same view, so the buttons
 * are checked against the menu and not against a second table. Lookup functions tie menu index,
 * view type and toolbar key together, and the last two tests check those, separators included.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuStates.h"
#include "SGlobals.h"

namespace {

using namespace engine;

// The View menu entries that are available, as a string of 17 marks ("-" separator,
// "x" enabled, "." disabled), so that a row of the table reads like the menu.
std::string ViewMarks(const app::MenuStates& states) {
    // One mark per menu index: "xxx..xx-x-x-x.x.." says that entries 3, 4, 13, 15 and 16 are off.
    // An entry inserted into the View menu shifts the marks in the table's rows.
    std::string marks;
    for (int i = 0; i < app::kViewMenuCount; ++i) {
        if (app::ViewTypeOfMenuIndex(i) == vtNone) {
            marks += '-';
        } else {
            marks += states.viewEntries[static_cast<std::size_t>(i)] ? 'x' : '.';
        }
    }
    return marks;
}

struct StatesCase {
    const char* name;
    bool dataValid;
    bool calculated;
    std::int32_t spring;
    std::int32_t view;
    const char* viewMarks;  // entries 0-6, 7 sep, 8, 9 sep, 10, 11 sep, 12-16
    bool print;
    bool exportMenu;
    bool adjust;
    bool copy;
};

// GoogleTest finds this through the argument's type, so it must stay in the namespace of
// StatesCase; without it a failing row is printed as raw bytes.
void PrintTo(const StatesCase& c, std::ostream* os) { *os << c.name; }

class MenuStatesTable : public ::testing::TestWithParam<StatesCase> {};

TEST_P(MenuStatesTable, FollowFlagsSpringAndView) {
    const StatesCase& c = GetParam();
    const app::MenuStates states =
        app::ComputeMenuStates(c.dataValid, c.calculated, c.spring, c.view);
    EXPECT_EQ(ViewMarks(states), c.viewMarks);
    EXPECT_EQ(states.print, c.print);
    EXPECT_EQ(states.exportMenu, c.exportMenu);
    EXPECT_EQ(states.adjust, c.adjust);
    EXPECT_EQ(states.copy, c.copy);
    EXPECT_TRUE(states.newFile && states.open && states.save);

    // The toolbar copies the menu; at most the shown view's button is pressed.
    const auto buttons = app::ComputeToolbarStates(states, c.view);
    int pressed = 0;
    for (const app::ToolbarButtonState& b : buttons) {
        if (b.key == "export") {
            EXPECT_EQ(b.enabled, states.exportMenu);
        }
        if (b.key == "print") {
            EXPECT_EQ(b.enabled, states.print);
        }
        // A key with no View menu entry gives a negative index, which must not reach viewEntries.
        const int index = app::ViewMenuIndexOfToolbarKey(b.key);
        if (index >= 0) {
            EXPECT_EQ(b.enabled, states.viewEntries[static_cast<std::size_t>(index)]) << b.key;
            EXPECT_EQ(b.pressed, app::ViewTypeOfMenuIndex(index) == c.view) << b.key;
        }
        pressed += b.pressed ? 1 : 0;
    }
    // At most one, not exactly one: a row whose view is vtNone has no view to press a button for.
    EXPECT_LE(pressed, 1);
}

// Row names become test names, which must be unique and free of spaces and punctuation. The last
// row sets calculated without dataValid: print and adjust follow the calculation alone, while the
// views, export and copy stay off.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MenuStatesTable,
    ::testing::Values(
        StatesCase{"NoData", false, false, smPushrodToUpright, vtNone, ".......-.-.-.....", false,
                   false, false, false},
        StatesCase{"FailedCalculation", true, false, smPushrodToUpright, vtNone,
                   ".......-.-.-.....", false, false, false, false},
        StatesCase{"NoSpringDisablesSpringViews", true, true, smNone, vtBumpDroopCoordinates,
                   "xxx..xx-x-x-x.x..", true, true, true, true},
        StatesCase{"InboardDirectHasNoLinkLoads", true, true, smInboardDirect, vtLinkLoads,
                   "xxxxxxx-x-x-x.xxx", true, true, true, true},
        StatesCase{"ViaRockerHasNoLinkLoads", true, true, smInboardViaRocker, vtCustomTable,
                   "xxxxxxx-x-x-x.xxx", true, true, true, true},
        StatesCase{"StrutHasEverything", true, true, smMacphersonStrut, vtPlot, "xxxxxxx-x-x-xxxxx",
                   true, true, true, false},
        StatesCase{"ThreeDHasNoExportNorCopy", true, true, smPushrodToUpright, vt3dView,
                   "xxxxxxx-x-x-xxxxx", true, false, true, false},
        StatesCase{"DynamicsReportExportsButDoesNotCopy", true, true, smPushrodToUpright,
                   vtDynamicsReport, "xxxxxxx-x-x-xxxxx", true, true, true, false},
        StatesCase{"CalculatedAloneEnablesPrintAndAdjust", false, true, smPushrodToUpright, vtNone,
                   ".......-.-.-.....", true, false, true, false}),
    [](const ::testing::TestParamInfo<StatesCase>& info) { return info.param.name; });

TEST(ToolbarTable, KeysReachTheViewsOfTheViewMenu) {
    EXPECT_EQ(app::ToolbarEntries().size(), 17u);
    const std::pair<const char*, std::int32_t> views[] = {{"customtable", vtCustomTable},
                                                          {"plot", vtPlot},
                                                          {"3d", vt3dView},
                                                          {"deflectedgeo", vtBumpDroopCoordinates},
                                                          {"lengths", vtLinkLengths},
                                                          {"quad", vtQuadraticCoefficients}};
    for (const auto& [key, view] : views) {
        EXPECT_EQ(app::ViewTypeOfMenuIndex(app::ViewMenuIndexOfToolbarKey(key)), view) << key;
    }
    // Keys are matched by case: "3d" above finds its view, "3D" finds none. Index 7 is a separator
    // and 17 the first past the end; both give vtNone.
    EXPECT_EQ(app::ViewMenuIndexOfToolbarKey("3D"), -1);
    EXPECT_EQ(app::ViewTypeOfMenuIndex(7), vtNone);
    EXPECT_EQ(app::ViewTypeOfMenuIndex(17), vtNone);
}

TEST(ViewMenuTable, EveryViewFindsItsOwnEntry) {
    for (int index = 0; index < app::kViewMenuCount; ++index) {
        const std::int32_t view = app::ViewTypeOfMenuIndex(index);
        if (view != vtNone) {
            // The round trip also fails if two entries share a view, because the lookup can return
            // only one of their indexes. Separators are left out, as vtNone leads back to no
            // entry.
            EXPECT_EQ(app::MenuIndexOfViewType(view), index) << index;
        }
    }
    EXPECT_EQ(app::MenuIndexOfViewType(vtNone), -1);
    EXPECT_EQ(app::MenuIndexOfViewType(vtAllChannels), -1);
}

}  // namespace
