/*
 * Holds the tables behind the View menu and the toolbar and works out which entries are enabled or
 * marked, without touching a widget. A row's position in ViewMenuEntries is the index that ties
 * everything together: the button table, the enabled flags and the view type lookup all use it.
 * ComputeMenuStates runs first and its result feeds ComputeToolbarStates, so a view button is
 * enabled exactly when its menu entry is.
 */
#include "MenuStates.h"

#include "SGlobals.h"

namespace app {

using namespace engine;

// Rows with vtNone are separators. In the captions "&&" shows one ampersand, while a single "&"
// marks the access key. Adding or moving a row shifts the indices written as numbers in
// kViewButtons and ComputeMenuStates, which must then change too.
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

// Separators and indices out of range both give vtNone: 8 gives vtPlot, while 7 and -1 give
// vtNone.
std::int32_t ViewTypeOfMenuIndex(int index) {
    if (index < 0 || index >= kViewMenuCount) {
        return vtNone;
    }
    return ViewMenuEntries()[static_cast<std::size_t>(index)].viewType;
}

// The rows flagged true are the ones whose keys appear in kViewButtons; the keys must match there
// letter for letter.
const std::vector<ToolbarEntry>& ToolbarEntries() {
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
    int menuIndex;
};

// The numbers are rows of ViewMenuEntries, counted from 0 with separators included, so
// "deflectedgeo" at 12 is the bump and droop entry.
constexpr std::array<ViewButton, 6> kViewButtons{{
    {"customtable", 6},
    {"plot", 8},
    {"3d", 10},
    {"deflectedgeo", 12},
    {"lengths", 14},
    {"quad", 16},
}};

}  // namespace

// Gives -1 for a key that opens no view, such as "new".
int ViewMenuIndexOfToolbarKey(const std::string& key) {
    for (const ViewButton& button : kViewButtons) {
        if (key == button.key) {
            return button.menuIndex;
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
        // Without results only the separators stay enabled.
        states.viewEntries[static_cast<std::size_t>(i)] = separator || results;
    }
    if (results) {
        if (springMechanism == smNone) {
            // Without a spring mechanism the spring details, anti-roll bar details, dynamics
            // report and quadratic coefficients are off.
            for (int i : {3, 4, 15, 16}) {
                states.viewEntries[static_cast<std::size_t>(i)] = false;
            }
        }
        // Entry 13 is Link Loads: mechanisms 1, 2 and 5 to 11 enable it, while others, such as 3
        // or 4, turn it off.
        switch (springMechanism) {
            case 1:
            case 2:
            case 5:
            case 6:
            case 7:
            case 8:
            case 9:
            case 10:
            case 11:
                states.viewEntries[13] = true;
                break;
            default:
                states.viewEntries[13] = false;
        }
    }
    states.print = calculated;
    // The range test leans on the numeric order of the view types, so a new type numbered between
    // these two ends becomes exportable as well.
    states.exportMenu = (viewType >= vtAntiDiveSquatRoll && viewType <= vtQuadraticCoefficients) ||
                        viewType == vtPlot;
    states.adjust = calculated;
    states.copy = !(viewType == vtNone || viewType == vtDynamicsReport || viewType == vtPlot ||
                    viewType == vt3dView);
    return states;
}

std::vector<ToolbarButtonState> ComputeToolbarStates(const MenuStates& menu,
                                                     std::int32_t viewType) {
    std::vector<ToolbarButtonState> buttons{
        {"new", menu.newFile, false},       {"open", menu.open, false},
        {"save", menu.save, false},         {"print", menu.print, false},
        {"export", menu.exportMenu, false},
    };
    for (const ViewButton& button : kViewButtons) {
        const std::int32_t buttonView = ViewTypeOfMenuIndex(button.menuIndex);
        // None of the six indices is a separator, so with vtNone as the current view no button is
        // marked.
        buttons.push_back({button.key, menu.viewEntries[static_cast<std::size_t>(button.menuIndex)],
                           viewType == buttonView});
    }
    return buttons;
}

}  // namespace app
