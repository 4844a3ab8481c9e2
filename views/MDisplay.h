// The view dispatcher without the window: which sub type a view is shown with, and what
// each view type puts into the main window (a grid table, the report text, or a plot or
// the 3-D view, which their own builders draw).
#pragma once

#include <cstdint>
#include <string>

#include "MDisplayPlot.h"
#include "ResultTable.h"

namespace views {

enum class ViewContentKind {
    Nothing,  // no view, data not valid, or a view that showed its message instead
    Table,    // ViewContent::table for the main grid
    Report,   // ViewContent::report for the picture
    Plot,     // ViewContent::plot for the chart
    View3d,   // the 3-D view builder draws the state
};

struct ViewContent {
    ViewContentKind kind = ViewContentKind::Nothing;
    ResultTable table;
    std::string report;
    PlotSeries plot;
    std::string message;  // Nothing: the message shown instead of the view, if any
};

// The sub type the view comes up with: after a change of view type (against
// Settings.ViewState.ViewType as last seen here) the plot takes back its last channel and
// every other view 0; otherwise the sub type given. Remembers the view type, and the
// plot's channel, for the next call; writes the new sub type into the view state when
// the view type changed. Without valid data it changes nothing and gives the sub type
// back as given.
std::int32_t DisplayViewSubType(std::int32_t viewType, std::int32_t viewSubType);

// Forgets the last view type and plot channel, as at program start.
void ResetDisplayViewMemory();

// What the view shows, built from the results record. Shows "Current settings are not
// valid for this report." for the Dynamics Report without valid dynamics and the link
// loads' own messages; nothing at all when Setup.DataValid is false. Errors of the
// builders reach the caller.
ViewContent BuildView(std::int32_t viewType, std::int32_t viewSubType, std::int32_t viewVariable,
                      std::int16_t wheelIdx, std::int16_t rackIdx);

inline constexpr const char* kReportNotValidText =
    "Current settings are not valid for this report.";

}  // namespace views
