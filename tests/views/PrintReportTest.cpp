// The report as written into its document: which sections, titles, tables and page
// throws the print options give, the chassis lines, the running line, and the view state
// and orientation given back afterwards, also after a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "Error.h"
#include "MDisplay.h"
#include "MessageCapture.h"
#include "PrintReport.h"
#include "SGlobals.h"
#include "ViewFixtures.h"

namespace {

using namespace engine;
using testing_support::MessageCapture;
using views::BlockKind;
using views::ReportBlock;
using views::ReportDocument;

using testing_support::PrintTo;

// Tells the styles apart by two properties: bold text is taken for a title, and among the rest a
// line spacing of zero means close-spaced. Another bold style would also be reported as Title1.
std::string StyleName(const views::ParagraphStyle& style) {
    if (style.font.bold) {
        return "Title1";
    }
    return style.lineSpacing == 0 ? "CloseSpaced" : "Normal";
}

// One line per block: "Title1: Static coordinates", "table: Point", "new page" ...
std::vector<std::string> Outline(const ReportDocument& document) {
    std::vector<std::string> lines;
    for (const ReportBlock& block : document.Blocks()) {
        switch (block.kind) {
            case BlockKind::Paragraph:
                lines.push_back(StyleName(block.style) + ": " + block.text);
                break;
            case BlockKind::Table:
                // The top left cell is enough to tell which table was printed: "Point" for the
                // coordinates, "Wheel Travel" for lateral geometry over that variable.
                lines.push_back("table: " + block.table->Text(0, 0));
                break;
            case BlockKind::NewPage:
                lines.push_back("new page");
                break;
            case BlockKind::Orientation:
                lines.push_back(block.orientation == views::kOrientationLandscape ? "landscape"
                                                                                  : "portrait");
                break;
            case BlockKind::Plot:
                lines.push_back("plot");
                break;
        }
    }
    return lines;
}

// Matches whole lines, so it suits fixed texts such as "new page". Where the rest of a line
// varies, the tests use count_if with a prefix instead.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Keeps one document and a list of refreshes for each test. The tests set options and view state
// first, call Print, and then read the document through Outline.
class PrintReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        views_test::LoadSolvedSweep();
        views::ResetDisplayViewMemory();
        Settings.ViewState.ViewType = vtLateralGeometry;
        Settings.ViewState.ViewVariable = vvWheelTravel;
        // Starts from the default options, which include the chassis details: the first test ticks
        // only the coordinates and still expects that section.
        Settings.PrintOptions = TPrintOptions{};
        engine::Setup.FileInfo.FilePath = "/corners/front left.kgv";
    }

    void Print() {
        views::ReportContext context;
        // Stores a copy of the view state at each call, so a test can check afterwards what the
        // window would have shown at that moment.
        context.refreshMain = [this] { refreshes_.push_back(Settings.ViewState); };
        // A fixed year, month, day, hour and minute make the running line predictable: 2026, 12,
        // 3, 9, 5 prints as "09:05  03-Dec-26".
        context.time = views::ReportTime{2026, 12, 3, 9, 5};
        views::PrintReport(document_, context);
    }

    // Shared by every Print call of a test. PlotGetsALandscapePageAndNoChassisDetails prints twice
    // and expects one plot each time, so a report has to replace the document's earlier content
    // and not add to it.
    ReportDocument document_;
    std::vector<TViewState> refreshes_;
};

TEST_F(PrintReportTest, CoordinatesCurrentViewAndChassisDetailsInThatOrder) {
    Settings.PrintOptions.PrintCoordinates = true;
    Print();
    const std::vector<std::string> expected{
        "Title1: Static coordinates",
        "Normal:  ",
        "table: Point",
        "Normal:  ",
        "Title1: Lateral Geometry",
        "CloseSpaced: Values at rack travel from static = 0 mm",
        "Normal:  ",
        "table: Wheel Travel",
        "Normal:  ",
        "new page",
        "Title1: Chassis details",
        "Normal: " + views::ChassisDetailsText(),
    };
    EXPECT_EQ(Outline(document_), expected);
    EXPECT_TRUE(document_.IsComplete());
    // The stored line still holds its page placeholder and the bars between left, centre and
    // right; RunningLineOnPage turns it into the text for one page.
    EXPECT_EQ(document_.RunningLine(), "Kestrune 5.4.5|front left|09:05  03-Dec-26      Page %d");
    // Dividing by 20.0 keeps the fraction, giving 56.7 here and 28.35 for the right margin; with
    // an integer 20 they would be 56 and 28.
    EXPECT_DOUBLE_EQ(document_.MarginLeft(), 1134 / 20.0);
    EXPECT_DOUBLE_EQ(document_.MarginRight(), 567 / 20.0);
}

// The ticked views count only when selected is true, and currentView only when it is false. Three
// ticked views with page throws give 3 + 1 = 4 new pages, the last one for the chassis details.
// The same three give only 2 tables, because the dynamics report is printed as text.
struct SelectionCase {
    const char* name;
    bool selected;
    std::vector<std::int32_t> ticked;
    bool pageThrow;
    std::int32_t currentView;
    int newPages;  // chassis details included
    int tables;
    int linkLoadTitles;
};

class PrintSelectionTest : public PrintReportTest,
                           public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(PrintSelectionTest, ThrowsAPageBeforeEachTableOnlyWhenAsked) {
    const SelectionCase& c = GetParam();
    Settings.PrintOptions.PrintSelectedTables = c.selected;
    Settings.PrintOptions.PageThrow = c.pageThrow;
    for (std::int32_t view : c.ticked) {
        // Ticks are set even in the case that does not print selected tables, which shows that
        // they are then ignored: CurrentLinkLoadsRunOn ticks lateral geometry but gets the three
        // link load tables.
        Settings.PrintOptions.SelectedTables(view) = true;
    }
    Settings.ViewState.ViewType = c.currentView;
    MessageCapture messages;
    Print();
    const std::vector<std::string> outline = Outline(document_);
    EXPECT_EQ(Count(outline, "new page"), c.newPages);
    EXPECT_EQ(std::count_if(outline.begin(), outline.end(),
                            [](const std::string& l) { return l.rfind("table: ", 0) == 0; }),
              c.tables);
    // Looks for the common start of the titles, since link loads print as three sections whose
    // titles differ after it. One tick for link loads therefore costs three page throws when those
    // are asked for.
    EXPECT_EQ(
        std::count_if(outline.begin(), outline.end(),
                      [](const std::string& l) { return l.rfind("Title1: Link Loads", 0) == 0; }),
        c.linkLoadTitles);
    // Whatever was selected, and even with nothing ticked, the chassis details have to close the
    // report.
    EXPECT_EQ(outline.back(), "Normal: " + views::ChassisDetailsText());
}

INSTANTIATE_TEST_SUITE_P(
    Options, PrintSelectionTest,
    ::testing::Values(
        SelectionCase{"ThreeViewsOnePerPage",
                      true,
                      {vtLateralGeometry, vtLinkLengths, vtDynamicsReport},
                      true,
                      vtSpringDetails,
                      4,
                      2,
                      0},
        SelectionCase{"ThreeViewsRunOn",
                      true,
                      {vtLateralGeometry, vtLinkLengths, vtDynamicsReport},
                      false,
                      vtSpringDetails,
                      1,
                      2,
                      0},
        SelectionCase{
            "LinkLoadsTickedOnePerPage", true, {vtLinkLoads}, true, vtSpringDetails, 4, 3, 3},
        SelectionCase{
            "CurrentLinkLoadsRunOn", false, {vtLateralGeometry}, false, vtLinkLoads, 1, 3, 3},
        SelectionCase{"CurrentViewIgnoresPageThrow", false, {}, true, vtSpringDetails, 1, 1, 0},
        SelectionCase{"NothingTicked", true, {}, true, vtSpringDetails, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintReportTest, PlotGetsALandscapePageAndNoChassisDetails) {
    Settings.ViewState.ViewType = vtPlot;
    Settings.ViewState.ViewSubType = chCamberAngle;
    // Asked for outright, so their absence below comes from the plot and not from an option that
    // was off.
    Settings.PrintOptions.PrintChassisDetails = true;

    Print();
    std::vector<std::string> outline = Outline(document_);
    EXPECT_EQ(document_.FirstOrientation(), views::kOrientationLandscape);
    EXPECT_EQ(Count(outline, "plot"), 1);
    EXPECT_EQ(Count(outline, "Title1: Chassis details"), 0);
    // A plot on its own uses the document's first page, which is therefore landscape from the
    // start and needs no page throw.
    EXPECT_EQ(Count(outline, "new page"), 0);

    // With the coordinates first, they keep their upright page and the plot follows.
    Settings.PrintOptions.PrintCoordinates = true;
    Print();
    outline = Outline(document_);
    EXPECT_EQ(document_.FirstOrientation(), views::kOrientationPortrait);
    const auto landscape = std::find(outline.begin(), outline.end(), "landscape");
    // Has to stop the test on failure, because the next check looks at the element after the one
    // found.
    ASSERT_NE(landscape, outline.end());
    // The orientation has to be changed before the page is thrown, since it applies to the page
    // that follows; the other way round the plot would start on an upright page.
    EXPECT_EQ(*(landscape + 1), "new page");
    EXPECT_EQ(Count(outline, "plot"), 1);
    EXPECT_EQ(Count(outline, "Title1: Chassis details"), 0);
    // Once the report is done, the document's current orientation is upright again although its
    // last page was landscape.
    EXPECT_EQ(document_.Orientation(), views::kOrientationPortrait);
}

TEST_F(PrintReportTest, LinkLoadsNotAvailablePrintTitleAndMessageNotAStaleTable) {
    engine::Setup.SpringMechanism = smInboardViaRocker;
    Settings.ViewState.ViewType = vtLinkLoads;
    MessageCapture messages;
    Print();
    const std::vector<std::string> outline = Outline(document_);
    // One message for each of the three link load sections, written as an ordinary paragraph in
    // the place where the table would stand.
    EXPECT_EQ(
        Count(outline, "Normal: This option is not available for the current suspension setup"), 3);
    EXPECT_EQ(std::count_if(outline.begin(), outline.end(),
                            [](const std::string& l) { return l.rfind("table: ", 0) == 0; }),
              0);
    EXPECT_EQ(
        std::count_if(outline.begin(), outline.end(),
                      [](const std::string& l) { return l.rfind("Title1: Link Loads", 0) == 0; }),
        3);
}

TEST_F(PrintReportTest, ViewStateAndOrientationComeBackAsTheyWere) {
    Settings.ViewState.ViewType = vtLinkLoads;
    Settings.ViewState.ViewSubType = 2;
    Settings.ViewState.ViewWheelIdx = 2;
    Settings.ViewState.ViewRackIdx = 1;
    Settings.PrintOptions.PaperOrientation = views::kOrientationLandscape;
    // Copied after all the settings are made, so the checks compare the state after the report
    // with the one the caller had, not with defaults.
    const TViewState before = Settings.ViewState;
    MessageCapture messages;

    Print();
    EXPECT_EQ(Settings.ViewState.ViewType, before.ViewType);
    EXPECT_EQ(Settings.ViewState.ViewSubType, before.ViewSubType);
    EXPECT_EQ(Settings.ViewState.ViewWheelIdx, before.ViewWheelIdx);
    EXPECT_EQ(Settings.ViewState.ViewRackIdx, before.ViewRackIdx);
    EXPECT_EQ(Settings.ViewState.ViewVariable, before.ViewVariable);
    // Two different values: Orientation is what the document has gone back to after the report,
    // FirstOrientation what the paper option gave its first page.
    EXPECT_EQ(document_.Orientation(), views::kOrientationPortrait);
    EXPECT_EQ(document_.FirstOrientation(), views::kOrientationLandscape);
    // The window shows no view while the report runs, then the saved one twice.
    ASSERT_EQ(refreshes_.size(), 3u);
    EXPECT_EQ(refreshes_[0].ViewType, vtNone);
    EXPECT_EQ(refreshes_[2].ViewType, vtLinkLoads);
    EXPECT_EQ(refreshes_[2].ViewSubType, 2);
}

TEST_F(PrintReportTest, AFailedReportLeavesTheViewStateAndOrientationAsTheyWere) {
    // A rack row beyond the solved sweep fails the table in the middle of the report.
    Settings.PrintOptions.PrintCoordinates = true;
    Settings.ViewState.ViewRackIdx = 90;
    Settings.ViewState.ViewSubType = 3;
    const TViewState before = Settings.ViewState;
    // The report itself starts from the paper option. Landscape is set here so that the check
    // afterwards can tell an orientation given back from one simply put to upright.
    document_.SetOrientation(views::kOrientationLandscape);

    EXPECT_THROW(Print(), halvo::Error);
    EXPECT_EQ(Settings.ViewState.ViewType, before.ViewType);
    EXPECT_EQ(Settings.ViewState.ViewSubType, before.ViewSubType);
    EXPECT_EQ(Settings.ViewState.ViewRackIdx, before.ViewRackIdx);
    EXPECT_EQ(document_.Orientation(), views::kOrientationLandscape);
    EXPECT_FALSE(document_.IsComplete());
    // The blocks written before the error have to be dropped, so that half a report cannot be
    // taken for a whole one.
    EXPECT_TRUE(document_.Blocks().empty());
    // The same number of refreshes as after a report that succeeds: the window has to get its view
    // back on the error path too.
    ASSERT_EQ(refreshes_.size(), 3u);
    EXPECT_EQ(refreshes_.back().ViewType, vtLateralGeometry);
}

TEST_F(PrintReportTest, DynamicsReportIsPrintedEvenWhenTheWindowWouldRefuseIt) {
    engine::Setup.DynamicsValid = false;
    Settings.ViewState.ViewType = vtDynamicsReport;
    // Leaves the dynamics report as the only section, so the outline has a fixed length and its
    // entries can be read by index.
    Settings.PrintOptions.PrintChassisDetails = false;
    MessageCapture messages;
    Print();
    // The user is told that the settings do not fit, but the message does not stop the report,
    // which is still printed below.
    EXPECT_EQ(messages.Prompts(),
              std::vector<std::string>{"Current settings are not valid for this report."});
    const std::vector<std::string> outline = Outline(document_);
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_EQ(outline[0], "Title1: Dynamics Report");
    EXPECT_EQ(outline[3].rfind("Normal: ", 0), 0u);
    // An empty spacer paragraph reads "Normal:  ", a single blank after the prefix. Being longer
    // than that shows that the paragraph carries the text of the report.
    EXPECT_GT(outline[3].size(), std::string("Normal:  ").size());
}

// The labels choose the display units, and the lines are the expected text in order, without the
// carriage returns that join them.
struct ChassisCase {
    const char* name;
    engine_test::UnitLabels labels;
    std::vector<std::string> lines;
};

class ChassisDetailsTest : public ::testing::TestWithParam<ChassisCase> {};

TEST_P(ChassisDetailsTest, SevenLinesInDisplayUnitsJoinedByCarriageReturns) {
    const ChassisCase& c = GetParam();
    engine_test::ResetRecords(c.labels);
    std::string expected;
    for (const std::string& line : c.lines) {
        // Puts the separator in front of each line except the first, so the text neither starts
        // nor ends with a carriage return.
        expected += (expected.empty() ? "" : "\r") + line;
    }
    EXPECT_EQ(views::ChassisDetailsText(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Units, ChassisDetailsTest,
    ::testing::Values(
        ChassisCase{
            "DefaultUnits",
            {},
            {"Centre of gravity X position = 1750.00 mm", "Centre of gravity height = 300.00 mm",
             "Wheelbase = 2920.00 mm", "Total mass = 600.0 kg", "Tyre stiffness = 1000 lb/in",
             "Suspension link stiffness = 10000 lb/in", "Spring stiffness = 1500 lb/in"}},
        ChassisCase{
            "InchesPoundsAndNewtonsPerMillimetre",
            {"in", "lbs", "lbs", "N/mm"},
            // 1750 / 25.4, 600 / 0.45359237, 1000 lb/in = 175.1 N/mm.
            {"Centre of gravity X position = 68.898 in", "Centre of gravity height = 11.811 in",
             "Wheelbase = 114.961 in", "Total mass = 1322.8 lbs", "Tyre stiffness = 175 N/mm",
             "Suspension link stiffness = 1752 N/mm", "Spring stiffness = 263 N/mm"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RunningLineCase {
    const char* name;
    std::string filePath;
    views::ReportTime time;
    int page;
    views::RunningLineParts parts;
};

class RunningLineTest : public ::testing::TestWithParam<RunningLineCase> {};

TEST_P(RunningLineTest, ProgramFileTimeDateAndPageNumber) {
    const RunningLineCase& c = GetParam();
    // Works in two steps, as the report does: RunningLineText builds one line for the whole
    // document, then RunningLineOnPage splits it into its three parts and fills in the page
    // number.
    const views::RunningLineParts parts =
        views::RunningLineOnPage(views::RunningLineText("5.4.5", c.filePath, c.time), c.page);
    EXPECT_EQ(parts.left, c.parts.left);
    EXPECT_EQ(parts.centre, c.parts.centre);
    EXPECT_EQ(parts.right, c.parts.right);
}

// The centre is the file name without folder and extension. "/a.b/c.d/front.kgv" has to give
// "front", so dots in folder names must not cut it short, and an empty path leaves the centre
// empty without shifting the other parts. Hours, minutes and days keep two digits, as in "00:00",
// and the year shows its last two.
INSTANTIATE_TEST_SUITE_P(
    Pages, RunningLineTest,
    ::testing::Values(RunningLineCase{"FirstPage",
                                      "/data/rear corner.kgv",
                                      {2027, 2, 3, 9, 5},
                                      1,
                                      {"Kestrune 5.4.5", "rear corner",
                                       "09:05  03-Feb-27      Page 1"}},
                      RunningLineCase{"NoFileOpen",
                                      "",
                                      {2026, 12, 31, 23, 59},
                                      12,
                                      {"Kestrune 5.4.5", "", "23:59  31-Dec-26      Page 12"}},
                      RunningLineCase{"FileWithDotsInItsFolder",
                                      "/a.b/c.d/front.kgv",
                                      {2030, 7, 14, 0, 0},
                                      2,
                                      {"Kestrune 5.4.5", "front", "00:00  14-Jul-30      Page 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
