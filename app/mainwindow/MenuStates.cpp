/*
 * Decides which View menu entries, commands and toolbar buttons are enabled. The menu table gives
 * every entry its index and view type, and a smaller table ties toolbar keys to view types, so
 * keys and menu indexes meet through the view type. ComputeMenuStates has to run first:
 * ComputeToolbarStates copies its flags instead of working them out again, which keeps menu and
 * toolbar in agreement.
 */
#include "MenuStates.h"

#include "SGlobals.h"

namespace app {

using namespace engine;

// An entry's position is its menu index and also its place in MenuStates::viewEntries, so moving
// an entry moves both. Too few entries would still compile and leave empty ones at the end, so
// kViewMenuCount must match.
const std::array<ViewMenuEntry, kViewMenuCount>& ViewMenuEntries() {
    static const std::array<ViewMenuEntry, kViewMenuCount> entries{{
        {"&Anti-Dive, Squat && Roll", vtAntiDiveSquatRoll},
        {"L&ateral Geometry", vtLateralGeometry},
        {"&Plan && Longitudinal Geometry", vtPlanLongitudinalGeometry},
        {"&Spring Details", vtSpringDetails},
        {"&Anti-Roll Bar Details", vtAntiRollBarDetails},
        {"&Wishbone && Driveshaft Angles", vtWishboneDriveshaftAngles},
        {"&Custom Table", vtCustomTable},
        {"-", vtNone},
        {"&Plots", vtPlot},
        {"-", vtNone},
        {"&3d", vt3dView},
        {"-", vtNone},
        {"&Bump && Droop Coordinates", vtBumpDroopCoordinates},
        {"Link L&oads", vtLinkLoads},
        {"Link &Lengths", vtLinkLengths},
        {"&Dynamics Report", vtDynamicsReport},
        {"&Quadratic Coefficients", vtQuadraticCoefficients},
    }};
    return entries;
}

std::int32_t ViewTypeOfMenuIndex(int index) {
    if (index < 0 || index >= kViewMenuCount) {
        return vtNone;
    }
    return ViewMenuEntries()[static_cast<std::size_t>(index)].viewType;
}

int MenuIndexOfViewType(std::int32_t viewType) {
    // Separators carry vtNone as well; without this test the search would return the first
    // separator, index 7.
    if (viewType == vtNone) {
        return -1;
    }
    for (int i = 0; i < kViewMenuCount; ++i) {
        if (ViewMenuEntries()[static_cast<std::size_t>(i)].viewType == viewType) {
            return i;
        }
    }
    return -1;
}

const std::vector<ToolbarEntry>& ToolbarEntries() {
    // The entries marked as view buttons need a matching key in kViewButtons, or they choose no
    // view and get no state.
    static const std::vector<ToolbarEntry> entries{
        {"", "", "", false},
        {"new", "new", "New File", false},
        {"open", "open", "Open File", false},
        {"save", "save", "Save File", false},
        {"print", "print", "Print", false},
        {"export", "export", "Export Geometry To Sorvanta Component", false},
        {"", "", "", false},
        {"properties", "properties", "Suspension Properties", false},
        {"adjust", "wrench2", "Adjust Geometry", false},
        {"options", "options", "Options", false},
        {"", "", "", false},
        {"customtable", "customtable", "View Custom Table", true},
        {"plot", "plot", "View Plot", true},
        {"3d", "3d", "View 3d", true},
        {"deflectedgeo", "deflectedgeo", "View Bump and Droop Coordinates", true},
        {"lengths", "lengths", "View Link Lengths", true},
        {"quad", "quad", "View Quadratic Coefficients", true},
    };
    return entries;
}

namespace {

struct ViewButton {
    const char* key;
    std::int32_t viewType;
};

// Each view type here must be in the View menu table, because ComputeToolbarStates uses its menu
// index without checking for -1.
constexpr std::array<ViewButton, 6> kViewButtons{{
    {"customtable", vtCustomTable},
    {"plot", vtPlot},
    {"3d", vt3dView},
    {"deflectedgeo", vtBumpDroopCoordinates},
    {"lengths", vtLinkLengths},
    {"quad", vtQuadraticCoefficients},
}};

// The view must be on the menu: the -1 for an unknown one would become a huge array index.
void SetViewEntry(MenuStates& states, std::int32_t viewType, bool enabled) {
    states.viewEntries[static_cast<std::size_t>(MenuIndexOfViewType(viewType))] = enabled;
}

}  // namespace

// "plot" leads to vtPlot and so to index 8; a command key such as "new" gives -1.
int ViewMenuIndexOfToolbarKey(const std::string& key) {
    for (const ViewButton& button : kViewButtons) {
        if (key == button.key) {
            return MenuIndexOfViewType(button.viewType);
        }
    }
    return -1;
}

MenuStates ComputeMenuStates(bool dataValid, bool calculated, std::int32_t springMechanism,
                             std::int32_t viewType) {
    MenuStates states;
    const bool results = dataValid && calculated;
    for (int i = 0; i < kViewMenuCount; ++i) {
        const bool separator = ViewMenuEntries()[static_cast<std::size_t>(i)].viewType == vtNone;
        states.viewEntries[static_cast<std::size_t>(i)] = separator || results;
    }
    // Without results every view is already off, and the link loads line must not run, as it could
    // switch its entry back on.
    if (results) {
        if (springMechanism == smNone) {
            for (std::int32_t view : {vtSpringDetails, vtAntiRollBarDetails, vtDynamicsReport,
                                      vtQuadraticCoefficients}) {
                SetViewEntry(states, view, false);
            }
        }
        SetViewEntry(states, vtLinkLoads, HasLinkLoads(springMechanism));
    }
    // Print and adjust follow the calculated flag alone, even when dataValid is false. New, open
    // and save keep their default, true.
    states.print = calculated;
    // The range test relies on the numeric order of the view types; a type added between the two
    // ends becomes exportable.
    states.exportMenu = (viewType >= vtAntiDiveSquatRoll && viewType <= vtQuadraticCoefficients) ||
                        viewType == vtPlot;
    states.adjust = calculated;
    states.copy = CanCopyView(viewType);
    return states;
}

// Lists the views that cannot be copied, so a new view type counts as copyable until it is added
// here.
bool CanCopyView(std::int32_t viewType) {
    return !(viewType == vtNone || viewType == vtDynamicsReport || viewType == vtPlot ||
             viewType == vt3dView);
}

std::vector<ToolbarButtonState> ComputeToolbarStates(const MenuStates& menu,
                                                     std::int32_t viewType) {
    std::vector<ToolbarButtonState> buttons{
        {"new", menu.newFile, false},       {"open", menu.open, false},
        {"save", menu.save, false},         {"print", menu.print, false},
        {"export", menu.exportMenu, false},
    };
    for (const ViewButton& button : kViewButtons) {
        const auto menuIndex = static_cast<std::size_t>(MenuIndexOfViewType(button.viewType));
        // Pressed depends only on the shown view, so a button can be pressed and disabled at once.
        buttons.push_back({button.key, menu.viewEntries[menuIndex], viewType == button.viewType});
    }
    return buttons;
}

}  // namespace app
