// The printed report of the corner: the static coordinates, the current view or the
// views ticked for printing, and the chassis details, written into a report document.
// The report borrows the main window's view state while it runs and gives it back as
// it found it, also when it fails.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "MDisplayPlot.h"
#include "ReportDocument.h"

namespace views {

// The moment of this run, in local time.
ReportTime ReportTimeNow();

// Clears the clipboard and puts the plot's chart there as a picture.
using ChartCopy = std::function<void(const PlotSeries& plot)>;

// What the report needs from outside: the main window's redisplay (RefreshGUI with
// False), the chart's copy to the clipboard, and the moment the running line shows.
struct ReportContext {
    std::function<void()> refreshMain;
    ChartCopy copyChart;
    ReportTime time = ReportTimeNow();
};

// The whole report, from the start of the document to its end. An error abandons the
// document, puts the view state and the printer's orientation back, redisplays the main
// window and reaches the caller.
void PrintReport(ReportDocument& printer, const ReportContext& context);

// Margins, the three paragraph styles, the running line (at the document's time) and
// the orientation of a new document.
void PrintDocumentSetup(ReportDocument& printer);

// The margins the document setup gives the report's pages.
PageMargins ReportMargins();

// The "Static coordinates" section: the points of the static design state.
void PrintStaticCoordinates(ReportDocument& printer);

// Shows one view through the view dispatcher and writes it under its title. A plot's
// chart goes to the clipboard through `copyChart`, when given, before its page takes it.
void PrintView(ReportDocument& printer, std::int32_t viewType, std::int32_t viewSubType,
               std::int32_t viewVariable, std::int16_t wheelIdx, std::int16_t rackIdx,
               const ChartCopy& copyChart = {});

// The title block of a view: title, subtitle and a blank line.
void PrintViewTitle(ReportDocument& printer, std::int32_t viewType, std::int32_t viewSubType,
                    std::int32_t viewVariable, std::int16_t wheelIdx, std::int16_t rackIdx);

// The three link-load tables at the static position, each on a new page when asked.
void PrintLinkLoadTables(ReportDocument& printer, bool pageThrow);

// "Chassis details" on a new page, when the print options ask for it.
void PrintChassisDetailsSection(ReportDocument& printer);

// Seven lines, joined by CR alone: each vehicle figure in display units with its label.
std::string ChassisDetailsText();

// "Kestrune 5.4.5|corner|14:05  12-Dec-26      Page %d": the running line of a document;
// the file's title is empty when no file is open.
std::string RunningLineText(const std::string& version, const std::string& filePath,
                            const ReportTime& time);

// The running line's parts on one page: "%d" replaced by the page number.
struct RunningLineParts {
    std::string left;
    std::string centre;
    std::string right;
};
RunningLineParts RunningLineOnPage(const std::string& runningLine, int page);

}  // namespace views
