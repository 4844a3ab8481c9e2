/*
 * Works out the selector strip above the results without touching a widget: which controls a view
 * shows, what its lists hold, where each control goes and what a selection or an arrow key does.
 * The lists are addressed by position and the view state by index, so the conversions in both
 * directions must agree with the order in which BuildStripLists fills them. ApplyStripSetup joins
 * the parts: it finds each visible list's position and writes it to the view state only when
 * StripMemory sees a new text.
 */
#include "ViewStrip.h"

#include <initializer_list>

#include "CheckedMath.h"
#include "MChannels.h"
#include "SetupNames.h"

namespace app {

using namespace engine;

namespace {

// Only adds controls, so the calls for one view build up and none takes back another.
void Show(StripVisibility& visibility, std::initializer_list<StripControl> controls) {
    for (StripControl control : controls) {
        visibility.shown[static_cast<int>(control)] = true;
    }
}

// The list of the travel that stays fixed, with its caption.
void ShowFixedTravel(StripVisibility& visibility, std::int32_t viewVariable) {
    // A view variable other than these two shows neither list.
    if (viewVariable == vvRackTravel) {
        Show(visibility, {StripControl::labWheel, StripControl::cboWheel});
    } else if (viewVariable == vvWheelTravel) {
        Show(visibility, {StripControl::labRack, StripControl::cboRack});
    }
}

}  // namespace

StripVisibility StripVisibilityFor(std::int32_t viewType, std::int32_t viewVariable) {
    StripVisibility visibility;
    visibility.laidOut = true;
    if (engine::IsChannelTableView(viewType)) {
        // The result tables and the custom table.
        ShowFixedTravel(visibility, viewVariable);
        Show(visibility, {StripControl::optRack, StripControl::optWheel});
    } else if (viewType == vtBumpDroopCoordinates) {
        Show(visibility, {StripControl::labWheel, StripControl::cboWheel, StripControl::labRack,
                          StripControl::cboRack});
    } else if (viewType == vtLinkLoads) {
        Show(visibility, {StripControl::labType, StripControl::cboType});
    } else if (viewType == vtPlot) {
        Show(visibility, {StripControl::labType, StripControl::cboType});
        ShowFixedTravel(visibility, viewVariable);
        Show(visibility, {StripControl::optRack, StripControl::optWheel});
    } else if (viewType == vt3dView) {
        Show(visibility,
             {StripControl::labWheel, StripControl::cboWheel, StripControl::labRack,
              StripControl::cboRack, StripControl::chk3dDrawAxes, StripControl::chk3dAutoScale});
    } else if (viewType != vtNone && viewType != vtLinkLengths && viewType != vtDynamicsReport &&
               viewType != vtQuadraticCoefficients) {
        // Views without a strip of their own: nothing is laid out or selected.
        visibility.laidOut = false;
        return visibility;
    }
    // The arrow signs go with their lists.
    if (visibility.Shows(StripControl::cboWheel)) {
        Show(visibility, {StripControl::fraUpDown});
    }
    if (visibility.Shows(StripControl::cboRack)) {
        Show(visibility, {StripControl::fraLeftRight});
    }
    return visibility;
}

StripLists BuildStripLists(std::int32_t viewType, const TSetup& setup, const TSusp& susp) {
    StripLists lists;
    // Point indices start at 2, so position 0 is index 2; with 5 wheel points the list holds
    // indices 2 to 6.
    for (int w = 2; w <= setup.NumWheelPoints + 1; ++w) {
        lists.wheel.push_back(
            ValueToDisplay(susp.Rack(2).Wheel(w).ChannelValues(chWheelTravel), utLength));
    }
    // Rack travel is measured from the Y of this point at rack 1, wheel 1, an entry that neither
    // list offers.
    const double staticY = susp.Rack(1).Wheel(1).Points(ptTRI).Y;
    // Filled from the highest index down: with 5 rack points, positions 0 to 4 hold indices 6 to
    // 2. RackIndexOfPosition and RackPositionOf depend on this order.
    for (int r = setup.NumRackPoints + 1; r >= 2; --r) {
        const double y = susp.Rack(r).Wheel(2).Points(ptTRI).Y;
        lists.rack.push_back(ValueToDisplay(halvo::Checked(y - staticY), utLength));
    }
    if (viewType == vtLinkLoads) {
        lists.typeCaption = "Show link loads for:";
        // LinkLoadTableOfPosition takes position + 1 as the table and does not read typeData; the
        // two agree only while lltUpperWishbone is 1 and the numbers run without a gap.
        for (std::int32_t table = lltUpperWishbone; table <= lltActuatorAndTrackRod; ++table) {
            lists.type.push_back(LinkLoadTableName(table));
            lists.typeData.push_back(table);
        }
    } else if (viewType == vtPlot) {
        lists.typeCaption = "Plot channel:";
        // The link-load factors are no single value to plot.
        for (std::int32_t channel = 1; channel <= kNumChannels; ++channel) {
            if (channel != chLinkLoadCoefficient) {
                lists.type.push_back(Channels(channel).Name);
                lists.typeData.push_back(channel);
            }
        }
    }
    return lists;
}

std::int16_t WheelIndexOfPosition(int position) { return static_cast<std::int16_t>(position + 2); }

// Undoes the descending order of the rack list: with 5 entries position 0 gives 5 - 0 + 1 = 6 and
// position 4 gives 2.
std::int16_t RackIndexOfPosition(int position, int count) {
    return static_cast<std::int16_t>(count - position + 1);
}

std::int32_t LinkLoadTableOfPosition(int position) { return position + 1; }

namespace {

// An empty list has no position and gives -1; in a filled one a position out of range falls back
// to the first entry.
int InList(int position, int count) {
    if (count <= 0) {
        return -1;
    }
    return position >= 0 && position < count ? position : 0;
}

}  // namespace

// The reverse of WheelIndexOfPosition: index 2 is position 0. Index 1 would be -1, so InList turns
// it into 0 as well.
int WheelPositionOf(std::int16_t wheelIdx, int count) { return InList(wheelIdx - 2, count); }

int RackPositionOf(std::int16_t rackIdx, int count) { return InList(count - rackIdx + 1, count); }

int TypePositionOf(std::int32_t viewType, std::int32_t subType, int count) {
    // A sub type of 0 means none has been chosen yet and counts as 1.
    const std::int32_t chosen = subType == 0 ? 1 : subType;
    if (viewType == vtLinkLoads) {
        return InList(chosen - 1, count);
    }
    if (viewType == vtPlot) {
        // The plot list leaves out chLinkLoadCoefficient, so the channels after it stand one place
        // higher than their number suggests. If that channel were 10, channel 9 would be at
        // position 8 and channel 11 at position 9.
        return InList(chosen < chLinkLoadCoefficient ? chosen - 1 : chosen - 2, count);
    }
    return -1;
}

bool ViewUsesTravelIndices(std::int32_t viewType) {
    return engine::IsChannelTableView(viewType) || viewType == vtBumpDroopCoordinates ||
           viewType == vtPlot || viewType == vt3dView;
}

void SelectWheelPosition(int position, TViewState& view) {
    // Other views leave the index as it is, so a position chosen earlier is still there when a
    // view that uses it returns.
    if (ViewUsesTravelIndices(view.ViewType)) {
        view.ViewWheelIdx = WheelIndexOfPosition(position);
    }
}

void SelectRackPosition(int position, int count, TViewState& view) {
    if (ViewUsesTravelIndices(view.ViewType)) {
        view.ViewRackIdx = RackIndexOfPosition(position, count);
    }
}

void SelectTypePosition(int position, std::int32_t typeValue, TViewState& view) {
    // With link loads a position of -1 stores sub type 0, which TypePositionOf reads as the first
    // table. A plot instead keeps its sub type when nothing is selected.
    if (view.ViewType == vtLinkLoads) {
        view.ViewSubType = LinkLoadTableOfPosition(position);
    } else if (view.ViewType == vtPlot && position >= 0) {
        view.ViewSubType = typeValue;
    }
}

void ApplyStripSetup(std::int32_t viewType, std::int32_t viewSubType, std::int32_t viewVariable,
                     std::int16_t wheelIdx, std::int16_t rackIdx, const StripLists& lists,
                     StripMemory& memory, TViewState& view) {
    const StripVisibility visibility = StripVisibilityFor(viewType, viewVariable);
    if (!visibility.laidOut) {
        return;
    }
    // Changed also stores the text, so it is asked last, and only for a position that is in the
    // list.
    const auto selects = [&memory](StripList list, const std::vector<std::string>& texts,
                                   int position) {
        return position >= 0 && position < static_cast<int>(texts.size()) &&
               memory.Changed(list, texts[static_cast<std::size_t>(position)]);
    };
    const int wheelCount = static_cast<int>(lists.wheel.size());
    const int rackCount = static_cast<int>(lists.rack.size());
    // Visibility is tested before the memory is asked: a hidden list must not replace its
    // remembered text, or its next showing could pass for unchanged. When the text is unchanged,
    // the view's index stays as it is.
    if (const int position = WheelPositionOf(wheelIdx, wheelCount);
        visibility.Shows(StripControl::cboWheel) &&
        selects(StripList::Wheel, lists.wheel, position)) {
        SelectWheelPosition(position, view);
    }
    if (const int position = RackPositionOf(rackIdx, rackCount);
        visibility.Shows(StripControl::cboRack) && selects(StripList::Rack, lists.rack, position)) {
        SelectRackPosition(position, rackCount, view);
    }
    if (viewType == vtLinkLoads || viewType == vtPlot) {
        const int position =
            TypePositionOf(viewType, viewSubType, static_cast<int>(lists.type.size()));
        if (selects(StripList::Type, lists.type, position)) {
            const auto at = static_cast<std::size_t>(position);
            // Should typeData be shorter than the texts, the value passed is 0.
            SelectTypePosition(position, at < lists.typeData.size() ? lists.typeData[at] : 0, view);
        }
    }
}

StripLayout LayOutStrip(const StripVisibility& visibility, const StripMetrics& metrics) {
    StripLayout layout;
    // Returns the control's right edge, from which the next left is counted.
    const auto place = [&layout](StripControl control, int left, int width) {
        layout.place[static_cast<int>(control)] = {left, width};
        return left + width;
    };
    // The left edge of the next group, carried from block to block. Without a type list, a wheel
    // caption 600 wide runs from 50 to 650 and its list starts at 750.
    int position = 50;
    if (visibility.Shows(StripControl::cboType)) {
        const int labelEnd = place(StripControl::labType, metrics.labTypeLeft, metrics.labType);
        position = place(StripControl::cboType, labelEnd + 100, kTypeListWidth) + 100;
    }
    if (visibility.Shows(StripControl::cboWheel)) {
        const int labelEnd = place(StripControl::labWheel, position, metrics.labWheel);
        const int listEnd = place(StripControl::cboWheel, labelEnd + 100, kTravelListWidth);
        position = place(StripControl::fraUpDown, listEnd + 50, metrics.arrowFrame) + 125;
    }
    if (visibility.Shows(StripControl::cboRack)) {
        const int labelEnd = place(StripControl::labRack, position, metrics.labRack);
        const int listEnd = place(StripControl::cboRack, labelEnd + 100, kTravelListWidth);
        position = place(StripControl::fraLeftRight, listEnd + 50, metrics.arrowFrame) + 100;
    }
    if (visibility.Shows(StripControl::chk3dDrawAxes)) {
        // Both check boxes get the same left and width, so position moves on only once: from 1000
        // with boxes 1200 wide, both start at 1100 and the next group counts from 2400. The option
        // buttons below work the same way.
        place(StripControl::chk3dAutoScale, position + 100, metrics.checkBoxes);
        position = place(StripControl::chk3dDrawAxes, position + 100, metrics.checkBoxes) + 100;
    }
    if (visibility.Shows(StripControl::optRack)) {
        place(StripControl::optWheel, position + 100, metrics.optionButtons);
        position = place(StripControl::optRack, position + 100, metrics.optionButtons) + 100;
    }
    // Includes the gap after the last group; a strip without controls is 50 wide.
    layout.width = position;
    return layout;
}

// Remembers one text per list and compares texts, not positions: two entries that read the same
// count as no change.
bool StripMemory::Changed(StripList list, const std::string& text) {
    std::string& remembered = remembered_[static_cast<int>(list)];
    if (text == remembered) {
        return false;
    }
    remembered = text;
    return true;
}

// Stops at both ends and does not wrap: with 5 entries a step of 1 from position 4 stays at 4.
// From -1, no selection, it reaches 0.
int SteppedPosition(int position, int count, int step) {
    if (count <= 0) {
        return -1;
    }
    const int stepped = position + step;
    if (stepped < 0) {
        return 0;
    }
    return stepped >= count ? count - 1 : stepped;
}

ArrowKeyAction ArrowKeyActionFor(ArrowKey key, bool wheelFocused, bool rackFocused, bool wheelShown,
                                 bool rackShown) {
    ArrowKeyAction action;
    const bool upDown = key == ArrowKey::Up || key == ArrowKey::Down;
    // A step of -1 goes towards the top of a list. Because the rack list descends, Left raises the
    // rack index by one while Up lowers the wheel index.
    const int step = key == ArrowKey::Up || key == ArrowKey::Left ? -1 : 1;
    if (upDown) {
        // Up and Down belong to the wheel list: pressed on the rack list they only move
        // the focus over.
        action.swallow = rackFocused;
        action.focusWheel = wheelShown;
        action.stepWheel = wheelFocused && wheelShown ? step : 0;
    } else {
        // The mirror image for Left and Right. In both branches a list steps only if it already
        // had the focus, so the first press from elsewhere just brings the focus to it.
        action.swallow = wheelFocused;
        action.focusRack = rackShown;
        action.stepRack = rackFocused && rackShown ? step : 0;
    }
    return action;
}

}  // namespace app
