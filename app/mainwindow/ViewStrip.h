// The rules of the view selector strip above the result pane, apart from any widget:
// which controls a view shows, the texts of its three lists, how a list position maps
// to the view state and back, where each control goes (twips, left to right), and how
// the arrow keys step the travel lists. ViewStripWidget shows what these return.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SGlobals.h"

namespace app {

// The strip's controls; the enumerators name the widgets.
enum class StripControl {
    labType,
    cboType,
    labWheel,
    cboWheel,
    fraUpDown,
    labRack,
    cboRack,
    fraLeftRight,
    chk3dDrawAxes,
    chk3dAutoScale,
    optRack,
    optWheel,
};
inline constexpr int kStripControlCount = 12;

// The three lists of the strip.
enum class StripList { Type, Wheel, Rack };

// Widths of the list boxes, twips.
inline constexpr int kTravelListWidth = 1000;
inline constexpr int kTypeListWidth = 3000;

struct StripVisibility {
    // False for the view types that end the set-up before any layout or selection.
    bool laidOut = false;
    bool shown[kStripControlCount] = {};

    bool Shows(StripControl control) const { return shown[static_cast<int>(control)]; }
};

// Which controls show for a view; views 1 to 7 and 14 show the list of the fixed travel
// (the wheel list against rack travel, the rack list against wheel travel).
StripVisibility StripVisibilityFor(std::int32_t viewType, std::int32_t viewVariable);

// What a view's lists hold. The type list carries the value each entry stands for: the
// link-load table of view 9, the channel of view 14.
struct StripLists {
    std::vector<std::string> wheel;
    std::vector<std::string> rack;
    std::string typeCaption;
    std::vector<std::string> type;
    std::vector<std::int32_t> typeData;
};

// The wheel list: the wheel travel of each wheel state of the first rack row of the
// sweep; the rack list, last rack state first: the sideways move of the inner track-rod
// point from the static geometry. Texts in display units of length.
StripLists BuildStripLists(std::int32_t viewType, const engine::TSetup& setup,
                           const engine::TSusp& susp);

// Position (0-based) <-> view state.
std::int16_t WheelIndexOfPosition(int position);
std::int16_t RackIndexOfPosition(int position, int count);
std::int32_t LinkLoadTableOfPosition(int position);

// The entry that shows an index; an index without an entry shows the first entry (-1
// for an empty list).
int WheelPositionOf(std::int16_t wheelIdx, int count);
int RackPositionOf(std::int16_t rackIdx, int count);
// The entry of the sub type (0 counts as the first table or channel) in view 9 or 14;
// -1 for other views and for an empty list.
int TypePositionOf(std::int32_t viewType, std::int32_t subType, int count);

// Views whose position a travel list sets.
bool ViewUsesTravelIndices(std::int32_t viewType);

// What a selection in one list writes to the view state: a travel list the shown
// position, in the views whose position it sets; the type list the link-load table of
// view 9, or in view 14 the channel its entry stands for (`typeValue`).
void SelectWheelPosition(int position, engine::TViewState& view);
void SelectRackPosition(int position, int count, engine::TViewState& view);
void SelectTypePosition(int position, std::int32_t typeValue, engine::TViewState& view);

// Widths of the controls whose size the strip's font decides, twips.
struct StripMetrics {
    int labTypeLeft = 50;
    int labType = 0;
    int labWheel = 0;
    int labRack = 0;
    int arrowFrame = 0;
    int checkBoxes = 0;     // the wider of the two 3-D boxes
    int optionButtons = 0;  // the wider of the two option buttons
};

struct StripPlace {
    int left = 0;
    int width = 0;
};

struct StripLayout {
    StripPlace place[kStripControlCount];
    int width = 0;  // the strip's own width

    const StripPlace& Of(StripControl control) const { return place[static_cast<int>(control)]; }
};

// Lays the visible controls out left to right: type group, wheel group, rack group, the
// 3-D boxes, the option buttons; the strip is as wide as its content.
StripLayout LayOutStrip(const StripVisibility& visibility, const StripMetrics& metrics);

// Each list remembers the text of the last selection it handled; a selection of the
// same text is no change.
class StripMemory {
public:
    // True, and the text remembered, when the text differs from the remembered one.
    bool Changed(StripList list, const std::string& text);

private:
    std::string remembered_[3];
};

// What setting the strip up for a view writes to the view state: each shown travel list
// selects the entry of its index, and the type list of view 9 or 14 the entry of the sub
// type, each reporting as a click does (a text the list remembers is no change). A view
// that is not laid out selects nothing.
void ApplyStripSetup(std::int32_t viewType, std::int32_t viewSubType, std::int32_t viewVariable,
                     std::int16_t wheelIdx, std::int16_t rackIdx, const StripLists& lists,
                     StripMemory& memory, engine::TViewState& view);

// The entry an arrow key steps to: one up or down, staying on the first and last.
int SteppedPosition(int position, int count, int step);

// What an arrow key does on the main window, given which list has the focus and which
// lists show: the key is swallowed (it only moves the focus) or handed on, the focus
// moves to a list, and that list steps when it had the focus already.
enum class ArrowKey { Up, Down, Left, Right };
struct ArrowKeyAction {
    bool swallow = false;
    bool focusWheel = false;
    bool focusRack = false;
    int stepWheel = 0;
    int stepRack = 0;
};
ArrowKeyAction ArrowKeyActionFor(ArrowKey key, bool wheelFocused, bool rackFocused, bool wheelShown,
                                 bool rackShown);

}  // namespace app
