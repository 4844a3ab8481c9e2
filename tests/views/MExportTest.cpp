/*
 * Checks the text views::Export writes, together with the outcome it returns, the prompts it shows
 * and the state it leaves behind. A shared fixture loads a solved sweep and fills the global
 * settings; a test then changes those globals, exports into its own temporary folder and compares
 * the bytes read back. Batch runs take the header switch and the view from Settings.CommandLine,
 * interactive runs from Settings.ExportOptions and Settings.ViewState, so a test must set the
 * group that matches its batch flag. The failure tests also look at what happened to the file at
 * the path and, in some, to the view state.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CaseNames.h"
#include "CustomViewList.h"
#include "MDisplayTable.h"
#include "MExport.h"
#include "MessageCapture.h"
#include "SetupNames.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "TextLines.h"
#include "ViewFixtures.h"

namespace {

using namespace engine;
using testing_support::FileBytes;
using testing_support::MessageCapture;
using testing_support::TempFolder;
using views_test::Lines;

using testing_support::PrintTo;

std::size_t Count(const std::string& text, char ch) {
    std::size_t n = 0;
    for (char c : text) {
        n += c == ch ? 1 : 0;
    }
    return n;
}

// Compares field by field, so a field added to TViewState has to be added here too, or an export
// could change it unnoticed.
bool SameViewState(const TViewState& a, const TViewState& b) {
    return a.ViewType == b.ViewType && a.ViewSubType == b.ViewSubType &&
           a.ViewRackIdx == b.ViewRackIdx && a.ViewWheelIdx == b.ViewWheelIdx &&
           a.ViewVariable == b.ViewVariable;
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that the assignments below have the last word over anything the loading
        // puts into the globals.
        views_test::LoadSolvedSweep();
        // Tests below count the messages given for link loads, so each test has to start from the
        // reset state and not from what an earlier one left.
        views::ResetLinkLoadWarning();
        engine::Setup.FileInfo.FilePath = "C:\\data\\corner.kgv";
        Settings.ViewState.ViewType = vtSpringDetails;
        Settings.ViewState.ViewSubType = 0;
        // Differs on purpose from CommandLine.Variable below: a batch export that left the command
        // line's choice in the view state would fail the SameViewState checks.
        Settings.ViewState.ViewVariable = vvWheelTravel;
        Settings.CommandLine.Header = true;
        Settings.CommandLine.Variable = vvRackTravel;
        Settings.CommandLine.RackIdx = 0;
        Settings.CommandLine.WheelIdx = 0;
    }

    // Exports to out.txt in the test's folder and returns the file's bytes. The outcome is checked
    // with EXPECT, because the ASSERT macros need a function returning void; after a wrong outcome
    // the caller's own checks still run.
    std::string Run(std::int32_t type, bool batch = true,
                    views::ExportOutcome expected = views::ExportOutcome::Written) {
        const std::string path = folder_ / "out.txt";
        EXPECT_EQ(views::Export(type, path, batch), expected);
        return FileBytes(path);
    }

    TempFolder folder_;
};

TEST_F(ExportTest, AllChannelsWithHeaderHasOneRowPerRackState) {
    const std::string text = Run(etAllChannels);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines[0], "CREATED BY:\tKestrune v5.4.5");
    EXPECT_EQ(lines[1], "FILEPATH:\tC:\\data\\corner.kgv");
    // rfind with position 0 can match only at the very start, which makes it a starts-with test.
    // The time itself changes from run to run and is not compared.
    EXPECT_EQ(lines[2].rfind("TIMESTAMP:\t", 0), 0u);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "TITLE:\tAll channels");
    EXPECT_EQ(lines[5], "Values at wheel travel from static = 0 mm");
    // Two heading rows and one row per rack state, 50 cells each.
    for (int row = 0; row < views_test::kRackPoints + 2; ++row) {
        // 50 cells are parted by 49 tabs. Index 6 is the first heading row: three header lines, an
        // empty one, the title and the line naming the wheel travel come before it.
        EXPECT_EQ(Count(lines[6 + row], '\t'), 49u) << "row " << row;
    }
    EXPECT_EQ(lines[6].substr(0, lines[6].find('\t')), Channels(1).Name);
    // Index 8 is the first row of values, after the headings at 6 and 7. Its first cell has to be
    // the display text of channel 1, not the raw number.
    EXPECT_EQ(lines[8].substr(0, lines[8].find('\t')),
              ValueToDisplay(views_test::ChannelRule(1, 2, views_test::kStaticWheel), utPercent));
    // The table's last row ends, then two empty lines of the block and the file's CR LF.
    ASSERT_EQ(lines.size(), 6u + views_test::kRackPoints + 2 + 4);
    EXPECT_EQ(text.substr(text.size() - 6), "\r\n\r\n\r\n");
}

TEST_F(ExportTest, HeaderOffStartsWithTheTitle) {
    // Run exports in batch mode unless told otherwise, so the switch to clear is the command
    // line's and not ExportOptions.ExportHeaderOn.
    Settings.CommandLine.Header = false;
    EXPECT_EQ(Run(etAllChannels).rfind("TITLE:\tAll channels\r\n", 0), 0u);
}

// The view number goes into CommandLine.Table. The title has to match up to its line break, while
// minLines is only a lower bound, so a table that grows still passes.
struct ViewCase {
    const char* name;
    std::int32_t view;
    const char* title;
    std::size_t minLines;  // title line(s) and table
};

class ExportViewTest : public ExportTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ExportViewTest, BatchWritesTheViewUnderItsTitle) {
    const ViewCase& c = GetParam();
    Settings.CommandLine.Table = c.view;
    Settings.CommandLine.Header = false;
    // Taken after the settings are made and before the export. In the case Lateral the command
    // line asks for view 2 while the view state says Spring Details, so a view left switched over
    // by the export would show up here.
    const TViewState before = Settings.ViewState;
    const std::string text = Run(etCurrentView);
    EXPECT_EQ(text.rfind(std::string("TITLE:\t") + c.title + "\r\n", 0), 0u) << text;
    EXPECT_GE(Lines(text).size(), c.minLines);
    EXPECT_TRUE(SameViewState(Settings.ViewState, before));
}

// Link loads ask for 3 * 8 lines because that one view writes three titled tables; the title given
// is that of the first. Number 13 has no row, as the export refuses it (see
// ViewsThatDoNotExistAreRefused).
const ViewCase kViewCases[] = {
    {"AntiDive", 1, "Anti-Dive, -Squat & -Roll", 8},
    {"Lateral", 2, "Lateral Geometry", 8},
    {"Plan", 3, "Plan & Longitudinal Geometry", 8},
    {"Springs", 4, "Spring Details", 8},
    {"AntiRollBar", 5, "Anti-Roll Bar Details", 8},
    {"Angles", 6, "Wishbone & Driveshaft Angles", 8},
    {"Custom", 7, "Custom Table", 8},
    {"Coordinates", 8, "Bump & Droop Coordinates", 6},
    {"LinkLoads", 9, "Link Loads - Upper Wishbone Loads", 3 * 8},
    {"LinkLengths", 10, "Link Lengths", 14},
    {"Dynamics", 11, "Dynamics Report", 22},
    {"Quadratic", 12, "Quadratic Coefficients", 11},
    {"Plot", 14, "Ackerman % v. Rack travel from static", 8},
    {"AllChannels", 16, "All channels", 8},
};

// The name becomes part of the test's name, so it has to be unique within the table and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Views, ExportViewTest, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportTest, GridViewIsTheGridsCommaText) {
    Settings.CommandLine.Table = vtLinkLengths;
    Settings.CommandLine.Header = false;
    // Has one decimal more than the grid shows: 301.256 must come out as 301.26, which proves that
    // the display text is exported and not the stored value.
    Susp.Lengths.TyreRadius = 301.256;
    const std::string text = Run(etCurrentView);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines[0], "TITLE:\tLink Lengths");
    EXPECT_EQ(lines[1], "Link,Length");
    EXPECT_EQ(lines[2], ",mm");
    EXPECT_EQ(lines[3], "Tyre Radius,301.26");
    // The grid's text ends without a line break: one empty line, then the file's CR LF.
    const std::string end = "\r\nStatic Spring Length,0.00\r\n\r\n\r\n";
    // Compares only the tail. The expected text opens with a line break, so the spring length must
    // start a line of its own and be the last row.
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST_F(ExportTest, ThreeDViewWritesOnlyTheHeaderAndSaysItHoldsNoResults) {
    Settings.CommandLine.Table = vt3dView;
    const std::string text = Run(etCurrentView, true, views::ExportOutcome::WrittenWithoutResults);
    // Cuts the text at TIMESTAMP: and asks that the first run of three line breaks after it is
    // also the end of the file. With 40 bytes from there on, the run has to start at 34; anything
    // written after the header would move the end further away.
    EXPECT_EQ(text.substr(text.find("TIMESTAMP:")).find("\r\n\r\n\r\n"),
              text.size() - text.find("TIMESTAMP:") - 6);
    EXPECT_EQ(text.find("TITLE:"), std::string::npos);
}

TEST_F(ExportTest, ViewsThatDoNotExistAreRefused) {
    // Numbers below the range, above it and in the gap inside it; the highest view exported in
    // kViewCases is 16.
    for (std::int32_t table : {0, 13, 17, -1}) {
        Settings.CommandLine.Table = table;
        const std::string path = folder_ / "refused.txt";
        // Created anew for each number, so that the comparison sees one prompt and not those of
        // the earlier passes.
        MessageCapture capture;
        EXPECT_EQ(views::Export(etCurrentView, path, true), views::ExportOutcome::Failed);
        EXPECT_EQ(capture.Prompts(),
                  std::vector<std::string>{
                      "There was an error while exporting. \rError was: Invalid export table"})
            << table;
        EXPECT_FALSE(std::ifstream(path).good()) << table;
    }
}

TEST_F(ExportTest, LinkLoadsWithoutLinkLoadsWriteTheirTitlesWithoutRows) {
    // With this spring mechanism link loads are not available, so the three tables have no rows to
    // give.
    engine::Setup.SpringMechanism = smInboardViaRocker;
    Settings.CommandLine.Table = vtLinkLoads;
    Settings.CommandLine.Header = false;
    MessageCapture capture;
    const std::string text = Run(etCurrentView, true, views::ExportOutcome::WrittenWithoutResults);
    // The whole file is compared: each title ends its line and is followed by two empty lines, and
    // the last block is followed by one more CR LF that closes the file.
    EXPECT_EQ(text,
              "TITLE:\tLink Loads - Upper Wishbone Loads\r\n\r\n\r\n"
              "TITLE:\tLink Loads - Lower Wishbone Loads\r\n\r\n\r\n"
              "TITLE:\tLink Loads - Pushrod & Track Rod Loads\r\n\r\n\r\n\r\n");
    EXPECT_EQ(capture.Messages().size(), 3u);
}

TEST_F(ExportTest, InteractiveCurrentViewUsesTheViewStateAndLinkLoadsGiveAllThree) {
    Settings.ExportOptions.ExportHeaderOn = false;
    Settings.ViewState.ViewType = vtLinkLoads;
    // The window shows the third kind of link loads, yet the export has to begin with the first
    // and give all three, then put sub-type 3 back.
    Settings.ViewState.ViewSubType = 3;
    Settings.ViewState.ViewRackIdx = 2;
    const TViewState before = Settings.ViewState;
    const std::string text = Run(etCurrentView, false);
    EXPECT_EQ(text.rfind("TITLE:\tLink Loads - Upper Wishbone Loads\r\nWheel Travel,", 0), 0u);
    EXPECT_NE(text.find("TITLE:\tLink Loads - Lower Wishbone Loads\r\n"), std::string::npos);
    EXPECT_NE(text.find("TITLE:\tLink Loads - Pushrod & Track Rod Loads\r\n"), std::string::npos);
    EXPECT_TRUE(SameViewState(Settings.ViewState, before));
    // A successful interactive export remembers the folder, with its closing slash, and not the
    // file name.
    EXPECT_EQ(Settings.ExportOptions.ExportFilePath, folder_.Path() + "/");
}

TEST_F(ExportTest, SelectedViewsFollowTheListFileInViewOrder) {
    const std::string list = folder_ / "exporttables.txt";
    {
        // Binary mode keeps each CR LF as written; a text stream on Windows would turn it into CR
        // CR LF. The enclosing block closes the stream, so the list is complete on disk before it
        // is read.
        std::ofstream out(list, std::ios::binary);
        out << "[DEC SEP]\t.\r\n[FILEVERSION]\tSUSP CUSTOM VIEWS LIST 1.0\r\n"
               "[Quadratic Coefficients]\tTrue\r\n[Lateral Geometry]\tTrue\r\n"
               "[Dynamics Report]\tTrue\r\n";
        // Lists the remaining views up to 12 as unticked, so that with the three above each view
        // from 1 to 12 has an entry.
        for (int view : {1, 3, 4, 5, 6, 7, 8, 9, 10}) {
            out << "[" << engine::ViewName(view) << "]\tFalse\r\n";
        }
    }
    // The list just written is the second path; the first names a file this test never creates.
    // The export below depends on the ticks this call takes over.
    EXPECT_EQ(views::CustomViewListRead(folder_ / "old-exporttables.txt", list),
              views::ListWrite::Allowed);
    Settings.ExportOptions.ExportHeaderOn = true;
    const std::string text = Run(etSelectedViews, false);
    std::vector<std::string> titles;
    for (const std::string& line : Lines(text)) {
        if (line.rfind("TITLE:", 0) == 0) {
            titles.push_back(line);
        }
    }
    // The file ticks views 12, 2 and 11 in that order, while the export has to give 2, 11 and 12:
    // the order follows the view number and not the list.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"TITLE:\tLateral Geometry", "TITLE:\tDynamics Report",
                                        "TITLE:\tQuadratic Coefficients"}));
    EXPECT_EQ(text.rfind("CREATED BY:\tKestrune v5.4.5\r\n", 0), 0u);
}

TEST_F(ExportTest, NoViewSelectedWritesTheHeaderOnly) {
    Settings.ExportOptions.ExportHeaderOn = false;
    // With the header switched off as well, all that is left is the CR LF that closes the file,
    // and the outcome says that it holds no results.
    EXPECT_EQ(Run(etSelectedViews, false, views::ExportOutcome::WrittenWithoutResults), "\r\n");
}

// One view with rows among views without any is an export with results.
TEST_F(ExportTest, SelectedViewsHoldResultsWhenAnyOfThemHasRows) {
    Settings.ExportOptions.ExportHeaderOn = false;
    engine::Setup.SpringMechanism = smInboardViaRocker;  // link loads not available
    Settings.ExportOptions.ExportTables(vtLinkLoads) = true;
    MessageCapture capture;
    EXPECT_EQ(views::Export(etSelectedViews, folder_ / "a.txt", false),
              views::ExportOutcome::WrittenWithoutResults);
    // Link loads stay ticked, so this second export mixes a view without rows with one that has
    // them; the outcome has to change from WrittenWithoutResults to Written.
    Settings.ExportOptions.ExportTables(vtSpringDetails) = true;
    EXPECT_EQ(views::Export(etSelectedViews, folder_ / "b.txt", false),
              views::ExportOutcome::Written);
}

TEST_F(ExportTest, PlotOfChannelZeroExportsChannelOne) {
    Settings.ExportOptions.ExportHeaderOn = false;
    Settings.ViewState.ViewType = vtPlot;
    Settings.ViewState.ViewSubType = 0;
    Settings.ViewState.ViewVariable = vvWheelTravel;
    const std::vector<std::string> lines = Lines(Run(etCurrentView, false));
    EXPECT_EQ(lines[0], "TITLE:\t" + Channels(1).Name + " v. Wheel travel from static");
    EXPECT_EQ(lines[2], Channels(chWheelTravel).Name + "\t" + Channels(1).Name);
    // The title and the line below it, two heading rows, one row for each wheel position because
    // the plot runs over wheel travel, and four more from the line breaks at the end.
    EXPECT_EQ(lines.size(), 2u + 2u + views_test::kWheelPoints + 4u);
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsReportedAndLeavesTheExportFolder) {
    // A value that no export here would produce, so any change of the remembered folder by the
    // failed export is noticed.
    Settings.ExportOptions.ExportFilePath = "/before/";
    const std::string path = folder_ / "missing-folder/out.txt";
    const TViewState before = Settings.ViewState;
    MessageCapture capture;
    EXPECT_EQ(views::Export(etAllChannels, path, true), views::ExportOutcome::Failed);
    // The writer's own message, with path and cause, is nested inside the general export message,
    // and the user gets one prompt and not two.
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"There was an error while exporting. \rError was: An "
                                       "error occurred while writing file: " +
                                       path + "\r\nError was: Path not found"});
    EXPECT_EQ(capture.Messages()[0].style, 48);
    EXPECT_EQ(Settings.ExportOptions.ExportFilePath, "/before/");
    EXPECT_TRUE(SameViewState(Settings.ViewState, before));
}

// A disk that fills up while an export is written: the file already at the path stays as
// it was, a new path stays free, and the user reads why.
struct FullDiskCase {
    const char* name;
    std::int32_t type;
};

class ExportFullDiskTest : public ExportTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(ExportFullDiskTest, KeepsTheOldFileAndSaysTheDiskIsFull) {
    const std::string path = folder_ / "out.txt";
    const std::string old = "an earlier export\r\n";
    testing_support::WriteBytes(path, old);
    MessageCapture capture;
    {
        // Lives in an inner block so that the fault object is gone before the checks below read
        // the files.
        halvo::ScopedWriteFault full(ENOSPC, 100);
        EXPECT_EQ(views::Export(GetParam().type, path, true), views::ExportOutcome::Failed);
        EXPECT_EQ(views::Export(GetParam().type, folder_ / "new.txt", true),
                  views::ExportOutcome::Failed);
    }
    EXPECT_EQ(FileBytes(path), old);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new.txt"));
    // Counts the entries of the folder. Only the old file may be there, so neither new.txt nor a
    // half-written temporary file has been left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
    ASSERT_EQ(capture.Prompts().size(), 2u);
    EXPECT_NE(capture.Prompts()[0].find(path), std::string::npos) << capture.Prompts()[0];
    EXPECT_TRUE(capture.Prompts()[0].ends_with("Error was: Disk full")) << capture.Prompts()[0];
}

INSTANTIATE_TEST_SUITE_P(Types, ExportFullDiskTest,
                         ::testing::Values(FullDiskCase{"AllChannels", etAllChannels},
                                           FullDiskCase{"Suspvar11", etSUSPVAR1_1},
                                           FullDiskCase{"Suspvar22", etSUSPVAR2_2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever road leads to an export, results that are not solved for the data now held are
// never written: no data, a failed calculation, a geometry found invalid.
struct UnsolvedCase {
    const char* name;
    bool dataValid;
    bool geometryValid;
    bool calculated;
    std::int32_t type;
};

class ExportUnsolvedTest : public ExportTest, public ::testing::WithParamInterface<UnsolvedCase> {};

TEST_P(ExportUnsolvedTest, SaysSoAndWritesNothing) {
    const UnsolvedCase& c = GetParam();
    // Only the flags change; the sweep loaded by SetUp is not cleared. An export that looked at
    // the numbers alone would find something to write.
    engine::Setup.DataValid = c.dataValid;
    engine::Setup.GeometryValid = c.geometryValid;
    engine::Setup.Calculated = c.calculated;
    const std::string path = folder_ / "out.txt";
    MessageCapture capture;
    EXPECT_EQ(views::Export(c.type, path, false), views::ExportOutcome::Failed);
    // ASSERT and not EXPECT, because the next check reads the first message and needs it to exist.
    ASSERT_EQ(capture.Prompts(), std::vector<std::string>{views::kNoResultsToExportText});
    EXPECT_EQ(capture.Messages()[0].style, 48);
    EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(
    States, ExportUnsolvedTest,
    ::testing::Values(UnsolvedCase{"NoDataSuspvar11", false, false, false, etSUSPVAR1_1},
                      UnsolvedCase{"NoDataSuspvar22", false, false, false, etSUSPVAR2_2},
                      UnsolvedCase{"NoDataAllChannels", false, false, false, etAllChannels},
                      UnsolvedCase{"NotCalculatedCurrentView", true, true, false, etCurrentView},
                      UnsolvedCase{"InvalidGeometrySuspvar22", true, false, true, etSUSPVAR2_2},
                      UnsolvedCase{"InvalidGeometrySelectedViews", true, false, true,
                                   etSelectedViews}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportTest, AnErrorWhileBuildingLeavesTheViewStateAsItWas) {
    // Lateral Geometry is asked for while the view state says Spring Details. The variable and
    // indices match the state, so the view type is what would give away an export that failed
    // without switching back.
    Settings.CommandLine.Table = vtLateralGeometry;
    Settings.CommandLine.Variable = vvWheelTravel;
    Settings.CommandLine.RackIdx = 0;
    // Factors of zero make the conversion of angles fail, so the error arises while the table is
    // being built and not when the file is written.
    FundUnits(utAngle).Factor = 0.0f;
    Channels(chCamberAngle).Factor = 0.0f;
    const TViewState before = Settings.ViewState;
    MessageCapture capture;
    EXPECT_EQ(views::Export(etCurrentView, folder_ / "x.txt", true), views::ExportOutcome::Failed);
    EXPECT_EQ(capture.Prompts(),
              std::vector<std::string>{"There was an error while exporting. \rError was: There "
                                       "was a problem converting units."});
    EXPECT_TRUE(SameViewState(Settings.ViewState, before));
}

}  // namespace
