/*
 * Checks that solved results exist, then writes them through the SUSPVAR writers or as one text of
 * header lines and table blocks. Export guards and dispatches, ExportGeneral writes the file,
 * ExportGeneralText picks the views, and ExportTableText builds a block before ExportTitleLine
 * puts the title in front. Grid views are built through the shared Settings.ViewState, which is
 * overwritten on the way, so Export and ExportGeneralText each hold a ViewStateKeeper. Whether a
 * block had rows travels back up as a bool and ends as Written or WrittenWithoutResults.
 */
#include "MExport.h"

#include <chrono>
#include <ctime>
#include <exception>

#include "AtomicFile.h"
#include "CFile.h"
#include "Error.h"
#include "MDisplay.h"
#include "MDisplayTable.h"
#include "Messages.h"
#include "NumberText.h"
#include "Platform.h"
#include "SGlobals.h"
#include "SetupNames.h"
#include "SuspvarExport.h"
#include "TextEncoding.h"

namespace views {

using namespace engine;

namespace {

inline constexpr const char* kCrLf = "\r\n";

// Gives the view state back as it was, whatever way the export ends.
class ViewStateKeeper {
public:
    ViewStateKeeper() : saved_(Settings.ViewState) {}
    ~ViewStateKeeper() { Settings.ViewState = saved_; }
    ViewStateKeeper(const ViewStateKeeper&) = delete;
    ViewStateKeeper& operator=(const ViewStateKeeper&) = delete;

private:
    TViewState saved_;
};

// The choices of one general export.
struct ExportChoice {
    bool header = false;
    std::int32_t view = 0;
    std::int32_t subType = 0;
    std::int32_t variable = 0;
    std::int16_t rackIdx = 0;
    std::int16_t wheelIdx = 0;
};

// In a batch run the sub type stays 0, as that branch sets none; ExportTableText turns it into
// channel 1 for a plot. The values are copied once, so the view state may change while blocks are
// built without altering the choice.
ExportChoice ChooseSettings(bool batch) {
    ExportChoice choice;
    if (batch) {
        const TCommandLine& line = Settings.CommandLine;
        choice.header = line.Header;
        choice.view = line.Table;
        choice.variable = line.Variable;
        choice.rackIdx = halvo::CInt(line.RackIdx);
        choice.wheelIdx = halvo::CInt(line.WheelIdx);
    } else {
        const TViewState& state = Settings.ViewState;
        choice.header = Settings.ExportOptions.ExportHeaderOn;
        choice.view = state.ViewType;
        choice.subType = state.ViewSubType;
        choice.variable = state.ViewVariable;
        choice.rackIdx = state.ViewRackIdx;
        choice.wheelIdx = state.ViewWheelIdx;
    }
    return choice;
}

// The 3-D view passes this test although it yields no block: ExportTableText returns false for it
// before adding text, so the export then holds the header at most.
bool IsExportableView(std::int32_t view) {
    return (view >= vtAntiDiveSquatRoll && view <= vtQuadraticCoefficients) || view == vtPlot ||
           view == vt3dView || view == vtAllChannels;
}

std::string TwoDigits(int value) { return halvo::Format(static_cast<double>(value), "00"); }

// Date and time of day in the short regional form.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm local = halvo::platform::LocalTimeOf(now);
    return TwoDigits(local.tm_mday) + "/" + TwoDigits(local.tm_mon + 1) + "/" +
           halvo::Format(static_cast<double>(local.tm_year + 1900), "0000") + " " +
           TwoDigits(local.tm_hour) + ":" + TwoDigits(local.tm_min) + ":" + TwoDigits(local.tm_sec);
}

std::string HeaderText() {
    return std::string("CREATED BY:\t") + kAppTitle + " v" + Settings.Info.Version + kCrLf +
           "FILEPATH:\t" + Setup.FileInfo.FilePath + kCrLf + "TIMESTAMP:\t" + Timestamp() + kCrLf +
           kCrLf;
}

// One view, or the three Link Loads tables at the static position against rack travel.
bool AppendView(std::string& body, std::int32_t view, std::int32_t subType,
                const ExportChoice& choice) {
    if (view != vtLinkLoads) {
        return ExportTableText(view, subType, body, choice.variable, choice.rackIdx,
                               choice.wheelIdx);
    }
    bool rows = false;
    for (std::int32_t table = lltUpperWishbone; table <= lltActuatorAndTrackRod; ++table) {
        // The call stands left of || so that it runs for each table; with rows first, the first
        // table that had rows would keep the later ones from being written.
        rows = ExportTableText(vtLinkLoads, table, body, vvRackTravel, 0, 0) || rows;
    }
    return rows;
}

// The index the main window would show: 0 or one beyond the sweep means the static one.
std::int16_t ShownIndex(std::int16_t index, std::int16_t count, std::int16_t staticIdx) {
    // With a count of 10, indices 1 to 11 pass unchanged, while 0 and 12 give the static index.
    return index == 0 || index > count + 1 ? staticIdx : index;
}

}  // namespace

std::string ExportFailedText(const std::string& description) {
    return "There was an error while exporting. \rError was: " + description;
}

bool ResultsReadyToExport() {
    // All three flags must hold; if one is false the message appears, and Export returns Failed
    // before it touches the view state or the output path.
    if (Setup.DataValid && Setup.GeometryValid && Setup.Calculated) {
        return true;
    }
    halvo::ShowMessageBox(kNoResultsToExportText, halvo::kMsgExclamation, "");
    return false;
}

ExportOutcome Export(std::int32_t exportType, const std::string& outputPath, bool batch) {
    if (!ResultsReadyToExport()) {
        return ExportOutcome::Failed;
    }
    // Declared outside the try block, so the state goes back only when the function returns, after
    // a catch branch has shown its message.
    const ViewStateKeeper keeper;
    try {
        bool written = true;
        bool rows = true;
        if (exportType == etSUSPVAR1_1) {
            written = ExportSUSPVAR1_1(outputPath);
        } else if (exportType == etSUSPVAR2_2) {
            written = ExportSUSPVAR2_1(outputPath);
        } else {
            rows = ExportGeneral(exportType, outputPath, batch);
        }
        // A stream that could not add a table has shown its own message.
        if (!written) {
            return ExportOutcome::Failed;
        }
        return rows ? ExportOutcome::Written : ExportOutcome::WrittenWithoutResults;
    } catch (const halvo::Error& e) {
        halvo::ShowMessageBox(ExportFailedText(e.Description()), halvo::kMsgExclamation, "");
    } catch (const std::exception& e) {
        halvo::ShowMessageBox(ExportFailedText(e.what()), halvo::kMsgExclamation, "");
    }
    return ExportOutcome::Failed;
}

std::string ExportGeneralText(std::int32_t exportType, bool batch, bool* holdsResults) {
    const ViewStateKeeper keeper;
    const ExportChoice choice = ChooseSettings(batch);
    std::string text = choice.header ? HeaderText() : std::string();
    bool rows = false;
    switch (exportType) {
        case etAllChannels:
            rows = ExportTableText(vtAllChannels, 0, text, choice.variable, choice.rackIdx,
                                   choice.wheelIdx);
            break;
        case etCurrentView:
            // A view that does not exist would export whatever the grid last showed.
            if (!IsExportableView(choice.view)) {
                halvo::Raise(halvo::kErrInvalidCall, "MExport.ExportGeneral",
                             kInvalidExportTableText);
            }
            rows = AppendView(text, choice.view, choice.subType, choice);
            break;
        case etSelectedViews:
            for (std::int32_t view = 1; view <= 12; ++view) {
                if (Settings.ExportOptions.ExportTables(view)) {
                    // Sub type 0 replaces the chosen one, which belongs to the current view alone.
                    // The call comes before || so that no selected view is skipped.
                    rows = AppendView(text, view, 0, choice) || rows;
                }
            }
            break;
        default:
            break;
    }
    if (holdsResults != nullptr) {
        *holdsResults = rows;
    }
    return text;
}

bool ExportGeneral(std::int32_t exportType, const std::string& outputPath, bool batch) {
    bool rows = false;
    // The whole text is built before the write starts, so a table that raises leaves the file at
    // the path as it was.
    const std::string text = ExportGeneralText(exportType, batch, &rows);
    try {
        halvo::WriteFileAtomically(halvo::NativePath(outputPath),
                                   halvo::Utf8ToWindows1252(text) + kCrLf);
    } catch (const halvo::Error& error) {
        halvo::Raise(error.Number(), "MExport.ExportGeneral",
                     halvo::WriteFailureMessage(outputPath, error));
    }
    // Reached only after a successful write, so a failed export keeps the earlier folder.
    Settings.ExportOptions.ExportFilePath =
        halvo::CFile().ParseFileDir(halvo::AbsolutePath(outputPath));
    return rows;
}

bool ExportTableText(std::int32_t viewType, std::int32_t viewSubType, std::string& text,
                     std::int32_t viewVariable, std::int16_t rackIdx, std::int16_t wheelIdx) {
    std::string tableText;
    switch (viewType) {
        case vt3dView:
            return false;
        case vtDynamicsReport:
            DisplayDynamicsReport(tableText);
            break;
        case vtPlot: {
            // The plot shows chAckermanPC when none is chosen; so does its export.
            if (viewSubType == 0) {
                // The changed sub type is also the one ExportTitleLine gets below, so title and
                // column agree.
                viewSubType = 1;
            }
            // A set of one channel sent through the custom table, since DisplayTableCustom reads a
            // channel set for that view only.
            CustomChannelSet plotted;
            plotted.Add(viewSubType);
            TableToText(
                DisplayTableCustom(vtCustomTable, viewVariable, rackIdx, wheelIdx, &plotted),
                tableText);
            break;
        }
        case vtAllChannels:
            TableToText(DisplayTableCustom(vtAllChannels, viewVariable, rackIdx, wheelIdx, nullptr),
                        tableText);
            break;
        default: {
            // The grid views come out as the main window would show them, so their titles
            // read the position the window would show.
            TViewState& state = Settings.ViewState;
            // These fields must be set before BuildView and before the title: ExportTitleLine
            // reads the wheel and rack index from this state, not from the arguments. The caller's
            // keeper undoes the change; a direct call of ExportTableText leaves it in place.
            state.ViewType = viewType;
            state.ViewSubType = viewSubType;
            state.ViewVariable = viewVariable;
            state.ViewWheelIdx = ShownIndex(wheelIdx, Setup.NumWheelPoints, Setup.StaticWheelIdx);
            state.ViewRackIdx = ShownIndex(rackIdx, Setup.NumRackPoints, Setup.StaticRackIdx);
            const ViewContent content = BuildView(viewType, viewSubType, viewVariable,
                                                  state.ViewWheelIdx, state.ViewRackIdx);
            // A view that showed a message instead of a table is written without rows.
            if (content.kind == ViewContentKind::Table) {
                tableText = GridCommaText(content.table);
            }
            break;
        }
    }
    // Taken before the title goes in front; afterwards the text is never empty and a title alone
    // would count as rows.
    const bool rows = !tableText.empty();
    ExportTitleLine(tableText, viewType, viewSubType, viewVariable);
    text += tableText + kCrLf + kCrLf;
    return rows;
}

// A title A with subtitle B gives TITLE:, TAB, A, CR LF, B, CR LF, then the table. With neither, a
// bare CR LF still goes in front.
void ExportTitleLine(std::string& tableText, std::int32_t viewType, std::int32_t viewSubType,
                     std::int32_t viewVariable) {
    std::string title;
    std::string subtitle;
    ViewTitle(viewType, viewSubType, viewVariable, Settings.ViewState.ViewWheelIdx,
              Settings.ViewState.ViewRackIdx, title, subtitle);
    std::string line = title.empty() ? std::string() : "TITLE:\t" + title;
    if (!subtitle.empty()) {
        line += kCrLf + subtitle;
    }
    tableText = line + kCrLf + tableText;
}

void TableToText(const TextTable& table, std::string& text) {
    // Earlier content is replaced, not added to; a table without rows leaves an empty text, which
    // ExportTableText takes as no results.
    text.clear();
    for (std::int32_t r = 0; r < table.Rows(); ++r) {
        for (std::int32_t c = 0; c < table.Columns(); ++c) {
            if (c > 0) {
                text += '\t';
            }
            text += table(r, c);
        }
        text += kCrLf;
    }
}

}  // namespace views
