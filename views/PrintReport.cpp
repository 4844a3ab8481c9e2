/*
 * Writes a report of result views into a ReportDocument, with titles, styles, page breaks and a
 * running line. PrintReport saves the view state and orientation, sets the view type to vtNone and
 * hands over to WriteReport, which sets up the document, prints the wanted views through PrintView
 * and may add the chassis details. PrintView asks the view dispatcher for content and prints a
 * table, report text, plot or message. The view state in Settings is shared, so both the normal
 * and the failing road run RestoreState. The running line is a template that gets its page number
 * in RunningLineOnPage.
 */
#include "PrintReport.h"

#include <array>
#include <chrono>
#include <ctime>

#include "CFile.h"
#include "MChannels.h"
#include "MDisplay.h"
#include "MDisplayTable.h"
#include "NumberText.h"
#include "Platform.h"
#include "SGlobals.h"
#include "SetupNames.h"

namespace views {

using namespace engine;

namespace {

inline constexpr const char* kNormal = "Normal";
inline constexpr const char* kCloseSpaced = "CloseSpaced";
inline constexpr const char* kTitle1 = "Title1";

// Left 2 cm, right 1 cm; top and bottom keep the document's own.
inline constexpr std::int32_t kLeftMarginTwips = 1134;
// 1 cm is 1440 / 2.54 = 566.9 twips, rounded to 567; twice the unrounded value gives the 1134 on
// the left.
inline constexpr std::int32_t kRightMarginTwips = 567;

void SetReportMargins(ReportDocument& printer) {
    printer.SetMarginRight(kRightMarginTwips);
    printer.SetMarginLeft(kLeftMarginTwips);
}

// The view dispatcher as the main window runs it: the sub type it remembers, then the view.
ViewContent DisplayView(std::int32_t viewType, std::int32_t viewSubType, std::int32_t viewVariable,
                        std::int16_t wheelIdx, std::int16_t rackIdx) {
    return BuildView(viewType, DisplayViewSubType(viewType, viewSubType), viewVariable, wheelIdx,
                     rackIdx);
}

std::string TwoDigits(int value) { return halvo::Format(static_cast<double>(value), "00"); }

std::string ShortTime(const ReportTime& time) {
    return TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
}

std::string MediumDate(const ReportTime& time) {
    static const std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Months run from 1 to 12 and index the array less one; 0 or 13 would read outside it, so they
    // raise instead.
    if (time.month < 1 || time.month > 12) {
        halvo::Raise(halvo::kErrSubscript, "MDisplay.MediumDate");
    }
    return TwoDigits(time.day) + "-" + months[static_cast<std::size_t>(time.month - 1)] + "-" +
           TwoDigits(time.year % 100);
}

std::string ChassisLine(const char* label, double value, std::int32_t unitType) {
    return std::string(label) + ValueToDisplay(value, unitType) + " " + FundUnits(unitType).Units;
}

// The plot fills a landscape page of its own under its title.
void PrintPlotPage(ReportDocument& printer, const ViewContent& content, std::int32_t viewSubType,
                   std::int32_t viewVariable, std::int16_t wheelIdx, std::int16_t rackIdx,
                   const ChartCopy& copyChart) {
    // With the coordinates already printed, the plot goes on a new page, and the orientation is
    // set first so that this page starts with it.
    if (Settings.PrintOptions.PrintCoordinates) {
        printer.SetOrientation(kOrientationLandscape);
        printer.NewPage();
    } else {
        // Nothing is written yet: the document starts again on a landscape page.
        printer.KillDoc();
        printer.SetOrientation(kOrientationLandscape);
        printer.StartDoc();
        // Run after StartDoc, unlike in WriteReport: it sets the orientation from the options,
        // which before StartDoc would replace the landscape just chosen.
        PrintDocumentSetup(printer);
    }
    PrintViewTitle(printer, vtPlot, viewSubType, viewVariable, wheelIdx, rackIdx);
    // A chart of its own: no cross-hair or read-out of the window's chart comes along.
    // The clipboard gets the same chart as a picture.
    if (content.kind == ViewContentKind::Plot) {
        if (copyChart) {
            copyChart(content.plot);
        }
        printer.DrawPlot(content.plot);
    }
}

// The view state and orientation a report found, given back when it ends.
struct SavedState {
    TViewState view;
    std::int32_t orientation = kOrientationPortrait;
};

void RestoreState(ReportDocument& printer, const SavedState& saved,
                  const std::function<void()>& refreshMain) {
    TViewState& state = Settings.ViewState;
    state.ViewVariable = saved.view.ViewVariable;
    state.ViewWheelIdx = saved.view.ViewWheelIdx;
    state.ViewType = saved.view.ViewType;
    state.ViewRackIdx = saved.view.ViewRackIdx;
    printer.SetOrientation(saved.orientation);
    // The dispatcher picks the view's remembered sub type on the first redisplay; the
    // saved one is put back only after it.
    if (refreshMain) {
        refreshMain();
    }
    state.ViewSubType = saved.view.ViewSubType;
    // The second refresh shows the saved sub type; without it the window would stay on the
    // remembered one.
    if (refreshMain) {
        refreshMain();
    }
}

void WriteReport(ReportDocument& printer, const SavedState& saved, const ChartCopy& copyChart) {
    const TPrintOptions& options = Settings.PrintOptions;
    // Read from the saved copy, because PrintReport has set the view type in Settings to vtNone by
    // now.
    const TViewState& view = saved.view;
    // Comes before StartDoc so that margins, styles, orientation and running line are in place
    // when the first page begins.
    PrintDocumentSetup(printer);
    printer.StartDoc();
    if (options.PrintCoordinates) {
        PrintStaticCoordinates(printer);
    }
    if (options.PrintSelectedTables) {
        for (std::int32_t i = vtAntiDiveSquatRoll; i <= vtQuadraticCoefficients; ++i) {
            if (!options.SelectedTables(i)) {
                continue;
            }
            // Link loads make their own page throws, one before each of their tables; a throw here
            // as well would leave an empty page.
            if (i == vtLinkLoads) {
                PrintLinkLoadTables(printer, options.PageThrow);
            } else {
                if (options.PageThrow) {
                    printer.NewPage();
                }
                PrintView(printer, i, 0, view.ViewVariable, view.ViewWheelIdx, view.ViewRackIdx);
            }
        }
    } else if (view.ViewType == vtLinkLoads) {
        PrintLinkLoadTables(printer, options.PageThrow);
    } else {
        PrintView(printer, view.ViewType, view.ViewSubType, view.ViewVariable, view.ViewWheelIdx,
                  view.ViewRackIdx, copyChart);
    }
    if (view.ViewType != vtPlot) {
        PrintChassisDetailsSection(printer);
    }
    printer.EndDoc();
}

}  // namespace

ReportTime ReportTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm local = halvo::platform::LocalTimeOf(now);
    return ReportTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min};
}

void PrintReport(ReportDocument& printer, const ReportContext& context) {
    // Copied before the view type is set to vtNone below; a later copy would lose the view to go
    // back to.
    SavedState saved{Settings.ViewState, printer.Orientation()};
    // Must precede WriteReport, since PrintDocumentSetup puts this time into the running line.
    printer.SetTime(context.time);
    Settings.ViewState.ViewType = vtNone;
    try {
        if (context.refreshMain) {
            context.refreshMain();
        }
        WriteReport(printer, saved, context.copyChart);
    } catch (...) {
        // A half-written report is no report: drop it, and leave the window as it was.
        printer.KillDoc();
        RestoreState(printer, saved, context.refreshMain);
        throw;
    }
    RestoreState(printer, saved, context.refreshMain);
}

void PrintDocumentSetup(ReportDocument& printer) {
    SetReportMargins(printer);
    // One current style is edited step by step and stored under a name at three points, so the
    // order of assignments and AddStyle calls decides what each name holds. CloseSpaced differs
    // from Normal in line spacing alone.
    ParagraphStyle& style = printer.Current();
    style.font = FontSpec{"Arial", 8.0, false};
    style.spaceBeforePt = 8.0;
    style.spaceAfterPt = 0.0;
    style.lineSpacing = 100;
    printer.AddStyle(kNormal);
    style.lineSpacing = 0;
    printer.AddStyle(kCloseSpaced);
    // Put back to 100, or Title1 would inherit the 0 of CloseSpaced.
    style.lineSpacing = 100;
    style.font.sizePt = 10.0;
    style.font.bold = true;
    style.spaceBeforePt = 20.0;
    style.spaceAfterPt = 0.0;
    printer.AddStyle(kTitle1);
    printer.RunningLineFont() = FontSpec{"Arial", 10.0, true};
    printer.SetOrientation(Settings.PrintOptions.PaperOrientation);
    printer.SetRunningLine(
        RunningLineText(Settings.Info.Version, Setup.FileInfo.FilePath, printer.Time()));
}

PageMargins ReportMargins() {
    // A fresh document given the report's side margins: its answer holds these two and the
    // document's own top and bottom, and no report being written is touched.
    ReportDocument document;
    SetReportMargins(document);
    return document.Margins();
}

void PrintStaticCoordinates(ReportDocument& printer) {
    printer.ApplyStyle(kTitle1);
    printer.Paragraph("Static coordinates");
    printer.ApplyStyle(kNormal);
    printer.Paragraph(" ");
    const ViewContent content = DisplayView(vtBumpDroopCoordinates, 0, vvRackTravel, 1, 1);
    if (content.kind == ViewContentKind::Table) {
        printer.RenderTable(content.table);
    }
    printer.Paragraph(" ");
}

void PrintView(ReportDocument& printer, std::int32_t viewType, std::int32_t viewSubType,
               std::int32_t viewVariable, std::int16_t wheelIdx, std::int16_t rackIdx,
               const ChartCopy& copyChart) {
    const ViewContent content = DisplayView(viewType, viewSubType, viewVariable, wheelIdx, rackIdx);
    // The plot's title waits for PrintPlotPage, which first starts a new page or drops the
    // document; printed here it would land on the page before or be lost.
    if (viewType != vtPlot) {
        PrintViewTitle(printer, viewType, viewSubType, viewVariable, wheelIdx, rackIdx);
    }
    if (viewType == vtDynamicsReport) {
        // The report is written whether or not the dispatcher found it valid.
        std::string report;
        DisplayDynamicsReport(report);
        printer.Paragraph(report);
    } else if (viewType == vtPlot) {
        PrintPlotPage(printer, content, viewSubType, viewVariable, wheelIdx, rackIdx, copyChart);
    } else if (content.kind == ViewContentKind::Table) {
        printer.RenderTable(content.table);
    } else if (!content.message.empty()) {
        // In place of the table, what the dispatcher said about it.
        printer.Paragraph(content.message);
    }
    printer.Paragraph(" ");
}

void PrintViewTitle(ReportDocument& printer, std::int32_t viewType, std::int32_t viewSubType,
                    std::int32_t viewVariable, std::int16_t wheelIdx, std::int16_t rackIdx) {
    std::string title;
    std::string subtitle;
    ViewTitle(viewType, viewSubType, viewVariable, wheelIdx, rackIdx, title, subtitle);
    printer.ApplyStyle(kTitle1);
    printer.Paragraph(title);
    printer.ApplyStyle(kCloseSpaced);
    printer.Paragraph(subtitle);
    // Back to Normal, so that the caller's next paragraph does not take the title's style.
    printer.ApplyStyle(kNormal);
    printer.Paragraph(" ");
}

void PrintLinkLoadTables(ReportDocument& printer, bool pageThrow) {
    // Fixed at the static position against wheel travel, whatever view variable and indices the
    // window has. The page throw comes before each table, so none follows the last.
    for (std::int32_t table = lltUpperWishbone; table <= lltActuatorAndTrackRod; ++table) {
        if (pageThrow) {
            printer.NewPage();
        }
        PrintView(printer, vtLinkLoads, table, vvWheelTravel, Setup.StaticWheelIdx,
                  Setup.StaticRackIdx);
    }
}

void PrintChassisDetailsSection(ReportDocument& printer) {
    if (!Settings.PrintOptions.PrintChassisDetails) {
        return;
    }
    printer.NewPage();
    printer.ApplyStyle(kTitle1);
    printer.Paragraph("Chassis details");
    printer.ApplyStyle(kNormal);
    printer.Paragraph(ChassisDetailsText());
}

std::string ChassisDetailsText() {
    // The lines are joined by CR into a single text, so PrintChassisDetailsSection prints them as
    // one paragraph and the spacing before it applies once.
    const std::string cr = "\r";
    return ChassisLine("Centre of gravity X position = ", Vehicle.CGX, utLength) + cr +
           ChassisLine("Centre of gravity height = ", Vehicle.CGZ, utLength) + cr +
           ChassisLine("Wheelbase = ", Vehicle.Wheelbase, utLength) + cr +
           ChassisLine("Total mass = ", Vehicle.Mass, utMass) + cr +
           ChassisLine("Tyre stiffness = ", Vehicle.KTyre, utRate) + cr +
           ChassisLine("Suspension link stiffness = ", Vehicle.KLink, utRate) + cr +
           ChassisLine("Spring stiffness = ", Vehicle.KSpring, utRate);
}

std::string RunningLineText(const std::string& version, const std::string& filePath,
                            const ReportTime& time) {
    const halvo::CFile files;
    // An empty path leaves the middle part empty but keeps both bars, so the time and page still
    // land in the right part.
    const std::string title = filePath.empty() ? std::string() : files.ParseFileTitle(filePath);
    return std::string(kAppTitle) + " " + version + "|" + title + "|" + ShortTime(time) + "  " +
           MediumDate(time) + "      Page %d";
}

RunningLineParts RunningLineOnPage(const std::string& runningLine, int page) {
    std::string text = runningLine;
    const std::string number = halvo::Format(static_cast<double>(page), "0");
    // The search goes on behind the inserted number, so the new text is not scanned again. On page
    // 12, "Page %d" becomes "Page 12".
    for (std::size_t at = text.find("%d"); at != std::string::npos;
         at = text.find("%d", at + number.size())) {
        text.replace(at, 2, number);
    }
    RunningLineParts parts;
    // The page number is filled in before the split, so it may stand in any part. Text a|b|c gives
    // left, centre and right; a|b leaves right empty; without a bar everything goes left, and a
    // third bar stays within the right part.
    const std::size_t first = text.find('|');
    if (first == std::string::npos) {
        parts.left = text;
        return parts;
    }
    parts.left = text.substr(0, first);
    const std::size_t second = text.find('|', first + 1);
    if (second == std::string::npos) {
        parts.centre = text.substr(first + 1);
        return parts;
    }
    parts.centre = text.substr(first + 1, second - first - 1);
    parts.right = text.substr(second + 1);
    return parts;
}

}  // namespace views
