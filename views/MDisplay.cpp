/*
 * Settles the sub type a view opens with, then gathers what the view shows into one ViewContent.
 * The two file-level values carry the view type and plot channel from one DisplayViewSubType call
 * to the next, until ResetDisplayViewMemory clears them. BuildView neither reads nor changes them,
 * so the settled sub type has to be passed in. A caller goes by the content's kind to know which
 * member is filled.
 */
#include "MDisplay.h"

#include "MDisplayTable.h"
#include "Messages.h"
#include "SGlobals.h"

namespace views {

using namespace engine;

namespace {

// Start-of-program values: an empty last view type compares equal to 0.
std::int32_t lastViewType = 0;
std::int32_t lastPlotChannel = 0;

}  // namespace

std::int32_t DisplayViewSubType(std::int32_t viewType, std::int32_t viewSubType) {
    // Without valid data nothing is shown, so nothing is remembered either.
    if (!Setup.DataValid) {
        return viewSubType;
    }
    TViewState& state = Settings.ViewState;
    // The change is looked for in the stored view type while the parameter picks the branch, so
    // both have to name the same view. For example, a plot on channel 7 followed by link loads
    // gives 0, and going back to the plot gives 7 again.
    if (state.ViewType != lastViewType) {
        state.ViewSubType = viewType == vtPlot ? lastPlotChannel : 0;
        viewSubType = state.ViewSubType;
    }
    lastViewType = state.ViewType;
    // The channel comes from the view state, not the parameter, so one picked while the plot stays
    // open is remembered if it is in the state before the call.
    if (viewType == vtPlot) {
        lastPlotChannel = state.ViewSubType;
    }
    return viewSubType;
}

void ResetDisplayViewMemory() {
    lastViewType = 0;
    lastPlotChannel = 0;
}

ViewContent BuildView(std::int32_t viewType, std::int32_t viewSubType, std::int32_t viewVariable,
                      std::int16_t wheelIdx, std::int16_t rackIdx) {
    ViewContent content;
    if (!Setup.DataValid) {
        return content;
    }
    if (IsChannelTableView(viewType)) {
        // The custom channel list goes along for vtCustomTable; the other channel tables get a
        // null pointer.
        content.table = ChannelTableGrid(
            DisplayTableCustom(viewType, viewVariable, rackIdx, wheelIdx,
                               viewType == vtCustomTable ? &Settings.CustomChannels : nullptr));
        content.kind = ViewContentKind::Table;
        return content;
    }
    switch (viewType) {
        case vtBumpDroopCoordinates:
            content.table = DisplayTableCoordinates(wheelIdx, rackIdx);
            content.kind = ViewContentKind::Table;
            break;
        case vtLinkLoads:
            switch (DisplayTableLinkLoads(viewSubType, rackIdx, content.table)) {
                case LinkLoadOutcome::Built:
                    content.kind = ViewContentKind::Table;
                    break;
                case LinkLoadOutcome::NotAvailable:
                    content.message = kNotAvailableText;
                    break;
                // The kind stays Nothing and the message empty.
                case LinkLoadOutcome::NotCalculated:
                    break;
            }
            break;
        case vtLinkLengths:
            content.table = DisplayTableLinkLengths();
            content.kind = ViewContentKind::Table;
            break;
        case vtDynamicsReport:
            if (Setup.DynamicsValid) {
                DisplayDynamicsReport(content.report);
                content.kind = ViewContentKind::Report;
            } else {
                halvo::ShowMessageBox(kReportNotValidText, halvo::kMsgOkOnly, "");
            }
            break;
        case vtQuadraticCoefficients:
            content.table = DisplayTableQuadraticCoefficients();
            content.kind = ViewContentKind::Table;
            break;
        case vtPlot:
            content.plot = DisplayPlot(viewSubType, viewVariable, rackIdx, wheelIdx);
            content.kind = ViewContentKind::Plot;
            break;
        case vt3dView:
            content.kind = ViewContentKind::View3d;
            break;
        default:
            break;
    }
    return content;
}

}  // namespace views
