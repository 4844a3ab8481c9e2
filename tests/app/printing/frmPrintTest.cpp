// The Print dialog: its choices to and from the print options and the settings store,
// its layout in and out of preview, the preview of the finished report, and printing to
// a PDF file where no printer is installed, with the progress window and its Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "PrintChoices.h"
#include "PrintFixture.h"
#include "PrintProgressTexts.h"
#include "PrintProgressWindow.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "SetupNames.h"
#include "TestFiles.h"
#include "frmPrint.h"

namespace {

using namespace engine;
using app::PrintChoices;

using testing_support::PrintTo;

// A set of options with every kind of choice in it. Two views stay ticked while
// PrintSelectedTables is off, so a test can tell that the ticks are kept even when the report is
// to print the current view alone.
TPrintOptions SomeOptions() {
    TPrintOptions options;
    options.PaperOrientation = 1;
    options.PrintCoordinates = true;
    options.PageThrow = true;
    options.PrintChassisDetails = true;
    options.PrintSelectedTables = false;
    options.SelectedTables(vtLateralGeometry) = true;
    options.SelectedTables(vtQuadraticCoefficients) = true;
    return options;
}

// Compares field by field, so that a failure names the choice that was lost. SelectedTables counts
// its views from 1, hence the loop from 1 up to and including kPrintViewCount.
void ExpectSameOptions(const TPrintOptions& a, const TPrintOptions& b) {
    EXPECT_EQ(a.PaperOrientation, b.PaperOrientation);
    EXPECT_EQ(a.PrintCoordinates, b.PrintCoordinates);
    EXPECT_EQ(a.PageThrow, b.PageThrow);
    EXPECT_EQ(a.PrintChassisDetails, b.PrintChassisDetails);
    EXPECT_EQ(a.PrintSelectedTables, b.PrintSelectedTables);
    for (int i = 1; i <= app::kPrintViewCount; ++i) {
        EXPECT_EQ(a.SelectedTables(i), b.SelectedTables(i)) << "view " << i;
    }
}

// A round trip from options to choices and back. The ticked array counts from 0 and the views from
// 1, so view v stands at ticked[v - 1].
TEST(PrintChoicesTest, OptionsComeBackAsTheyWentInForATableView) {
    const TPrintOptions options = SomeOptions();
    const PrintChoices choices = app::LoadPrintChoices(options, vtLateralGeometry);
    EXPECT_TRUE(choices.pageThrowEnabled);
    EXPECT_TRUE(choices.chassisDetailsEnabled);
    EXPECT_TRUE(choices.ticked[vtLateralGeometry - 1]);
    EXPECT_TRUE(choices.ticked[vtQuadraticCoefficients - 1]);
    TPrintOptions saved;
    // The orientation is put in by hand, so the comparison below does not rest on SavePrintChoices
    // writing it.
    saved.PaperOrientation = 1;
    app::SavePrintChoices(choices, saved);
    ExpectSameOptions(saved, options);
}

// For the plot the two choices show as off and disabled, but that forced "off" must not reach the
// stored options. Saving has to leave a disabled choice as the target already holds it.
TEST(PrintChoicesTest, PlotDisablesPageThrowAndChassisDetailsWithoutForgettingThem) {
    const TPrintOptions options = SomeOptions();
    PrintChoices choices = app::LoadPrintChoices(options, vtPlot);
    EXPECT_FALSE(choices.pageThrow);
    EXPECT_FALSE(choices.pageThrowEnabled);
    EXPECT_FALSE(choices.chassisDetails);
    EXPECT_FALSE(choices.chassisDetailsEnabled);
    // A choice that is still enabled is changed as well, which proves that the save does write and
    // is not merely skipped for the plot.
    choices.coordinates = false;
    // Starts from the stored options rather than from defaults, since the values to be kept are
    // the ones already in the target.
    TPrintOptions saved = options;
    app::SavePrintChoices(choices, saved);
    EXPECT_TRUE(saved.PageThrow);
    EXPECT_TRUE(saved.PrintChassisDetails);
    EXPECT_FALSE(saved.PrintCoordinates);
    // A later dialog on another view shows them as stored.
    const PrintChoices later = app::LoadPrintChoices(saved, vtSpringDetails);
    EXPECT_TRUE(later.pageThrow);
    EXPECT_TRUE(later.chassisDetails);
}

// The dialog and the options turn a tree row into a view number by adding 1, so a name out of
// order would tick and print the wrong view.
TEST(PrintChoicesTest, TreeNamesTheTwelveViewsInOrder) {
    const std::array<std::string, app::kPrintViewCount> names = app::PrintViewNames();
    for (int view = vtAntiDiveSquatRoll; view <= vtQuadraticCoefficients; ++view) {
        EXPECT_EQ(names[static_cast<std::size_t>(view - 1)], ViewName(view)) << "view " << view;
    }
}

// One window size and mode with the layout expected for it, all lengths in twips. The field
// preview is the mode; preview_ is the expected rectangle of the report, as left, top, width and
// height.
struct LayoutCase {
    const char* name;
    int innerWidth;
    int innerHeight;
    bool preview;
    app::TwipsRect preview_;
    int cancelLeft;
    int cancelTop;
    const char* caption;
};

class PrintDialogLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Cancel and Print go in at their places among the choices. Print ends at 120 + 390 = 510, and
// Cancel at 630 stands 120 below that. Only preview mode moves Cancel, and its own width and
// height decide how far in from the corner it lands.
TEST_P(PrintDialogLayoutTest, PreviewAndCancelStandWhereTheModeWantsThem) {
    const LayoutCase& c = GetParam();
    const app::TwipsRect cancel{4020, 630, 1320, 390};
    const app::TwipsRect print{4020, 120, 1320, 390};
    const app::PrintDialogLayout layout =
        app::LayOutPrintDialog(c.innerWidth, c.innerHeight, c.preview, cancel, print);
    EXPECT_EQ(layout.preview.left, c.preview_.left);
    EXPECT_EQ(layout.preview.top, c.preview_.top);
    EXPECT_EQ(layout.preview.width, c.preview_.width);
    EXPECT_EQ(layout.preview.height, c.preview_.height);
    EXPECT_EQ(layout.cancelLeft, c.cancelLeft);
    EXPECT_EQ(layout.cancelTop, c.cancelTop);
    EXPECT_EQ(layout.cancelCaption, c.caption);
}

// The preview is the inner width less 200 and the inner height less 690, that is Cancel's 390 and
// three gaps of 100. For 19200 x 13500 this gives 19000 x 12810, with Cancel at 19200 - 1320 - 100
// = 17780 and 13500 - 390 - 100 = 13010. At 150 x 500 both sizes would be negative and are held at
// 10, while Cancel's left edge is not held and comes to 150 - 1420 = -1270.
INSTANTIATE_TEST_SUITE_P(
    Modes, PrintDialogLayoutTest,
    ::testing::Values(
        // Under "Print" with a gap of 120 twips.
        LayoutCase{"Normal", 5500, 5580, false, {100, 100, 5300, 4890}, 4020, 630, "Cancel"},
        // Bottom right, 100 twips in from both edges.
        LayoutCase{"Preview", 19200, 13500, true, {100, 100, 19000, 12810}, 17780, 13010, "&Close"},
        LayoutCase{"TooSmallForAPreview", 150, 500, true, {100, 100, 10, 10}, -1270, 10, "&Close"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the dialog without the system's own windows: Page Setup is answered by a function, and the
// printer check says that there is no printer, which sends printing to a PDF file.
class PrintDialogTest : public print_testing::PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        // Each setter hands back the function it replaces, which is kept for TearDown. This
        // presenter counts its calls and turns the page to landscape, so a test can see both that
        // Setup was asked and that its result was used.
        previousSetup_ = app::SetPageSetupPresenter([this](QWidget*, QPrinter& printer) {
            ++setups_;
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        // With no printer, cmdOK_Click asks for a file name, so a test that prints must first put
        // an answer into dialogAnswers_.
        previousCheck_ = app::SetPrinterCheck([] { return false; });
    }

    // The presenter holds this fixture's address, so it must be taken out before the fixture goes,
    // or a later Setup would call into a destroyed object. The order is the reverse of SetUp, with
    // the base class last.
    void TearDown() override {
        app::SetPageSetupPresenter(previousSetup_);
        app::SetPrinterCheck(previousCheck_);
        PrintFixture::TearDown();
    }

    // Looks a control up by object name and type together. A miss is recorded as a failure and
    // null is returned, because the fatal ASSERT macros can only be used in functions that return
    // void.
    template <typename Widget>
    Widget* Find(app::frmPrint& dialog, const char* name) {
        Widget* widget = dialog.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    int setups_ = 0;
    app::PageSetupPresenter previousSetup_;
    app::PrinterCheck previousCheck_;
};

// The options tick views while the current view is the one to print, so the tree must open with
// its marks shown but disabled. Row 1 is view 2, vtLateralGeometry; row 2 is not ticked.
TEST_F(PrintDialogTest, OpensWithTheStoredChoicesAndTheTreeOnlyForSelectedViews) {
    Settings.PrintOptions = SomeOptions();
    app::frmPrint dialog(main_);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Print");
    EXPECT_TRUE(Find<QCheckBox>(dialog, "chkPrintCoordinates")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, "chkPageThrow")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(dialog, "optPrintCurrent")->isChecked());
    QTreeWidget* tree = dialog.Tables();
    ASSERT_EQ(tree->topLevelItemCount(), 12);
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_EQ(tree->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(tree->topLevelItem(2)->checkState(0), Qt::Unchecked);

    Find<QRadioButton>(dialog, "optSelectedTables")->click();
    EXPECT_TRUE(tree->isEnabled());
    // A click on a node's text turns its mark over.
    emit tree->itemClicked(tree->topLevelItem(2), 0);
    EXPECT_EQ(tree->topLevelItem(2)->checkState(0), Qt::Checked);
    Find<QRadioButton>(dialog, "optPrintCurrent")->click();
    EXPECT_FALSE(tree->isEnabled());
    // Switching back to the current view leaves the marks alone: the save stores the choice as off
    // and still keeps the tick just made on row 2.
    dialog.SaveOptions();
    EXPECT_FALSE(Settings.PrintOptions.PrintSelectedTables);
    EXPECT_TRUE(Settings.PrintOptions.SelectedTables(vtPlanLongitudinalGeometry));
}

// Cancel has two meanings here. In preview it reads "&Close" and only goes back to the choices;
// out of preview it cancels the dialog, which does not take back what the preview saved.
TEST_F(PrintDialogTest, PreviewShowsTheReportAndCloseGoesBackToTheChoices) {
    Settings.PrintOptions.PrintChassisDetails = true;
    app::frmPrint dialog(main_);
    // Taken before the preview enlarges the window, to check that closing the preview restores
    // this very size.
    const QSize normal = dialog.size();
    QPushButton* cancel = Find<QPushButton>(dialog, "cmdCancel");
    QPushButton* print = Find<QPushButton>(dialog, "cmdOK");
    Find<QCheckBox>(dialog, "chkPrintCoordinates")->setChecked(true);

    dialog.cmdPreview_Click();
    EXPECT_TRUE(dialog.InPreview());
    EXPECT_TRUE(dialog.Document().IsComplete());
    EXPECT_TRUE(Find<QWidget>(dialog, "vsPrinter")->isVisibleTo(&dialog));
    EXPECT_EQ(cancel->text().toStdString(), "&Close");
    EXPECT_GT(dialog.width(), normal.width());
    // Coordinates and the view on the first page, the chassis details on the second.
    EXPECT_EQ(dialog.Preview()->PageCount(), 2);
    // The options were saved by the preview and stay when the dialog is cancelled.
    EXPECT_TRUE(Settings.PrintOptions.PrintCoordinates);

    dialog.cmdCancel_Click();
    EXPECT_FALSE(dialog.InPreview());
    EXPECT_FALSE(Find<QWidget>(dialog, "vsPrinter")->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.size(), normal);
    EXPECT_EQ(cancel->text().toStdString(), "Cancel");
    // Cancel has been moved to the bottom right for the preview, so being back in Print's column
    // and below it shows that its old place was restored.
    EXPECT_EQ(cancel->x(), print->x());
    EXPECT_GT(cancel->y(), print->y());
    dialog.cmdCancel_Click();
    EXPECT_TRUE(Settings.PrintOptions.PrintCoordinates);
    // Building the report must leave the main window's current view as it was.
    EXPECT_EQ(Settings.ViewState.ViewType, vtLateralGeometry);
}

TEST_F(PrintDialogTest, WithoutAPrinterPrintWritesThePdfTheUserNames) {
    Settings.PrintOptions.PrintChassisDetails = true;
    const std::string pdf = folder_ / "for a colleague.pdf";
    // The answer has to be waiting before cmdOK_Click, which asks for the file and prints in the
    // same call.
    dialogAnswers_.push_back({pdf, 1});
    app::frmPrint dialog(main_);
    dialog.cmdOK_Click();
    EXPECT_TRUE(messages_.Prompts().empty());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].title, "Save As");
    const std::vector<std::string> pages = print_testing::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Lateral Geometry"), std::string::npos);
    EXPECT_NE(pages[1].find("Chassis details"), std::string::npos);
}

// Hands every page the progress window shows to `onPage`, with the window, from the
// moment the window first shows.
class ProgressWatch : public QObject {
public:
    // The progress window is made inside cmdOK_Click, so a test has no pointer to it beforehand. A
    // filter on the application sees the window's Show event and connects to it there. Both the
    // filter and the connection end with this object, so its scope decides which print runs are
    // watched.
    explicit ProgressWatch(std::function<void(app::PrintProgressWindow&, int page)> onPage)
        : onPage_(std::move(onPage)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<app::PrintProgressWindow*>(watched);
        // A window that is shown twice is connected once, or each page would be reported twice.
        // The QPointer turns null when the window is destroyed, so the window of a later run is
        // picked up even if it is given the same address.
        if (event->type() == QEvent::Show && window != nullptr && watched_ != window) {
            watched_ = window;
            connect(window, &app::PrintProgressWindow::PageShown, this,
                    [this, window](int page) { onPage_(*window, page); });
        }
        // False lets the event go on to its receiver; the filter only looks.
        return false;
    }

private:
    std::function<void(app::PrintProgressWindow&, int page)> onPage_;
    QPointer<app::PrintProgressWindow> watched_;
};

// Gives the text of a named label, or an empty string after recording a failure when there is
// none, so the caller's comparison fails too instead of crashing inside the print run.
std::string Label(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label != nullptr ? label->text().toStdString() : std::string();
}

class PrintProgressTest : public PrintDialogTest {
protected:
    // Three views ticked, one per page: a report of three pages.
    void SetUp() override {
        // The base class comes first, then the choices that make three pages. The one answer
        // queued at the end serves one print run; a test that prints twice must add another.
        PrintDialogTest::SetUp();
        Settings.PrintOptions.PrintSelectedTables = true;
        Settings.PrintOptions.PageThrow = true;
        Settings.PrintOptions.PrintChassisDetails = false;
        for (std::int32_t view : {vtLateralGeometry, vtSpringDetails, vtLinkLengths}) {
            Settings.PrintOptions.SelectedTables(view) = true;
        }
        dialogAnswers_.push_back({pdf_, 1});
    }
};

TEST_F(PrintProgressTest, TheProgressWindowStepsThroughThePagesAsTheyArePrinted) {
    std::vector<std::string> pageLines;
    // These checks run in the middle of cmdOK_Click, while the window is still open. Afterwards it
    // is gone, so the page lines are gathered here and compared once the call returns.
    const ProgressWatch watch([&](app::PrintProgressWindow& window, int) {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(Label(window, "lblPrinting"), "Printing...");
        EXPECT_EQ(Label(window, "lblDevice"), "on the PDF printer on " + pdf_);
        EXPECT_EQ(window.findChild<QPushButton*>("cmdCancel")->text().toStdString(), "Cancel");
        pageLines.push_back(Label(window, "lblPage"));
    });
    app::frmPrint dialog(main_);
    dialog.show();
    dialog.cmdOK_Click();
    EXPECT_EQ(pageLines,
              (std::vector<std::string>{"Now printing Page 1 of", "Now printing Page 2 of",
                                        "Now printing Page 3 of"}));
    EXPECT_EQ(print_testing::PdfPages(pdf_).size(), 3u);
    // A finished print closes the dialog as accepted, whereas a cancelled one leaves it open.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The window went with the printing.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Cancelling must leave no trace: the file already under that name keeps its bytes, and no
// half-written file stays beside it.
TEST_F(PrintProgressTest, CancelAfterTheFirstPageKeepsTheOldFileAndTheDialog) {
    testing_support::WriteBytes(pdf_, "the report of last week");
    // The folder's names are listed before printing, so that a temporary file left behind by the
    // stopped run would show up as a difference.
    const std::vector<std::string> before = testing_support::FolderNames(folder_.Path());
    app::frmPrint dialog(main_);
    dialog.show();
    {
        // The watch lives only in this block. Left in place, it would press Cancel in the second
        // run too.
        std::vector<int> pages;
        const ProgressWatch cancelOnFirstPage([&](app::PrintProgressWindow& window, int page) {
            pages.push_back(page);
            if (page == 1) {
                // Pressed from within the page's own signal, so the stop is known before page 2 is
                // begun. The list of pages being just {1} proves it.
                window.findChild<QPushButton*>("cmdCancel")->click();
            }
        });
        dialog.cmdOK_Click();
        EXPECT_EQ(pages, std::vector<int>{1});
    }
    EXPECT_EQ(testing_support::FileBytes(pdf_), "the report of last week");
    EXPECT_EQ(testing_support::FolderNames(folder_.Path()), before);
    EXPECT_TRUE(messages_.Prompts().empty());
    // The dialog is as before printing.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.InPreview());
    EXPECT_EQ(Find<QPushButton>(dialog, "cmdCancel")->text().toStdString(), "Cancel");
    EXPECT_EQ(Settings.ViewState.ViewType, vtLateralGeometry);

    // Printing again goes to the end.
    const std::string again = folder_ / "again.pdf";
    // The first answer was used up by the cancelled run, so the second needs its own. It names
    // another file, which keeps the two results apart.
    dialogAnswers_.push_back({again, 1});
    dialog.cmdOK_Click();
    EXPECT_EQ(print_testing::PdfPages(again).size(), 3u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A printer cannot take back what it was sent: a run stopped after its first page sends
// it nothing, and a run to the end sends every page.
TEST_F(PrintProgressTest, AStoppedRunSendsThePrinterNothing) {
    views::ReportDocument document;
    app::PrintReportOnMainWindow(document);
    const std::string sent = folder_ / "sent to the printer.pdf";
    // A QPrinter that writes PDF takes the place of a real one. It makes its file once something
    // is painted on it, so the missing file after the stopped run shows that the printer was never
    // begun.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(sent));
    int painted = 0;
    bool stop = true;
    // The first function is told of each page and the second is asked whether to stop. As stop is
    // true from the outset and painted still ends at 1, a page is announced before the question is
    // asked.
    const app::PrintProgress progress{[&](int) { ++painted; }, [&] { return stop; }};
    EXPECT_EQ(app::PaintReport(printer, document, {}, progress), app::PrintOutcome::Cancelled);
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(std::filesystem::exists(sent));

    // The same printer and document are used again, so the stopped run must not have left either
    // of them unusable.
    stop = false;
    painted = 0;
    EXPECT_EQ(app::PaintReport(printer, document, {}, progress), app::PrintOutcome::Printed);
    EXPECT_EQ(painted, 3);
    EXPECT_EQ(print_testing::PdfPages(sent).size(), 3u);
}

// Setup puts the orientation straight into the print options, without waiting for SaveOptions.
TEST_F(PrintDialogTest, SetupKeepsTheChosenOrientationForTheNextRun) {
    app::frmPrint dialog(main_);
    dialog.cmdSetup_Click();
    EXPECT_EQ(setups_, 1);
    EXPECT_EQ(Settings.PrintOptions.PaperOrientation, views::kOrientationLandscape);

    // The choices and the orientation through the settings store, as at the next start.
    Find<QCheckBox>(dialog, "chkPageThrow")->setChecked(true);
    Find<QRadioButton>(dialog, "optSelectedTables")->click();
    dialog.Tables()->topLevelItem(vtDynamicsReport - 1)->setCheckState(0, Qt::Checked);
    dialog.SaveOptions();
    const TPrintOptions chosen = Settings.PrintOptions;
    app::Services().WriteOptions();
    // Wiping the options between writing and reading makes sure that what is compared came from
    // the store and not from memory.
    Settings.PrintOptions = TPrintOptions{};
    app::Services().ReadOptions();
    ExpectSameOptions(Settings.PrintOptions, chosen);
    EXPECT_TRUE(Settings.PrintOptions.SelectedTables(vtDynamicsReport));
}

// The paper and margins chosen in Setup are the preview's and the printed file's, for as
// long as the dialog is open.
TEST_F(PrintDialogTest, SetupPaperAndMarginsArePreviewedAndPrintedAlike) {
    // A6 upright is about 298 x 420 points, small enough to break the report into at least three
    // pages, so pages after the first are checked as well.
    const QSizeF a6 = QPageSize(QPageSize::A6).size(QPageSize::Point);
    const double left = 40.0;
    // Takes the place of the fixture's presenter for this test. TearDown still restores the one
    // from before the fixture, since that was saved in SetUp.
    app::SetPageSetupPresenter([left](QWidget*, QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A6));
        printer.setPageMargins(QMarginsF(left, 50.0, 20.0, 30.0), QPageLayout::Point);
        return true;
    });
    Settings.PrintOptions.PrintChassisDetails = true;
    app::frmPrint dialog(main_);
    dialog.cmdSetup_Click();
    dialog.cmdPreview_Click();
    // A copy, because the preview is closed before the printed file is compared with it.
    const std::vector<views::ReportPage> previewed = dialog.Preview()->Pages();
    ASSERT_GE(previewed.size(), 3u);
    for (const views::ReportPage& page : previewed) {
        EXPECT_NEAR(page.width, a6.width(), 0.01);
        EXPECT_NEAR(page.height, a6.height(), 0.01);
        ASSERT_FALSE(page.texts.empty());
        // The first text on a page is the running line, which starts at the left margin, so its x
        // must be the 40 points chosen in Setup.
        EXPECT_NEAR(page.texts.front().x, left, 0.01);
    }
    dialog.cmdCancel_Click();

    dialogAnswers_.push_back({pdf_, 1});
    dialog.cmdOK_Click();
    const std::vector<std::string> printed = print_testing::PdfPages(pdf_);
    ASSERT_EQ(printed.size(), previewed.size());
    for (std::size_t p = 0; p < printed.size(); ++p) {
        // Pages are counted from 1 by the tool and from 0 in the list. Sizes read back from the
        // file are allowed half a point, where the preview's own are held to a hundredth.
        const auto [width, height] = print_testing::PdfPageSize(pdf_, static_cast<int>(p) + 1);
        EXPECT_NEAR(width, a6.width(), 0.5) << "page " << p + 1;
        EXPECT_NEAR(height, a6.height(), 0.5) << "page " << p + 1;
    }
    // The first word of the first page, the running line's, starts at the left margin.
    const std::string boxes = print_testing::RunTool(
        "pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(pdf_), "-"});
    const std::string key = "<word xMin=\"";
    const std::size_t at = boxes.find(key);
    ASSERT_NE(at, std::string::npos) << boxes;
    // Steps past the key to the first digit; the number runs up to the next quote. From <word
    // xMin="40.000000" this cuts out 40.000000.
    const std::size_t from = at + key.size();
    EXPECT_NEAR(halvo::Val(boxes.substr(from, boxes.find('"', from) - from)), left, 0.5);
}

// Space turns the selected view's mark over, once for each press, as a click does.
TEST_F(PrintDialogTest, SpaceTicksTheSelectedView) {
    Settings.PrintOptions.PrintSelectedTables = true;
    app::frmPrint dialog(main_);
    dialog.show();
    QTreeWidget* tree = dialog.Tables();
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(vtSpringDetails - 1));
    // Counts the changes as well as checking the mark. If both the tree and the dialog answered
    // the key, the mark would turn over twice for a press, and three presses would give 6 changes
    // instead of 3.
    int changes = 0;
    QObject::connect(tree, &QTreeWidget::itemChanged, &dialog, [&changes] { ++changes; });
    for (const Qt::CheckState expected : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
        QTest::keyClick(tree, Qt::Key_Space);
        EXPECT_EQ(tree->topLevelItem(vtSpringDetails - 1)->checkState(0), expected);
    }
    EXPECT_EQ(changes, 3);
    // The key must be used up by the tree and not reach a button that would close the dialog.
    EXPECT_TRUE(dialog.isVisible());
    dialog.SaveOptions();
    for (int view = 1; view <= app::kPrintViewCount; ++view) {
        EXPECT_EQ(Settings.PrintOptions.SelectedTables(view), view == vtSpringDetails)
            << "view " << view;
    }
}

// The coordinates page is upright and the plot lies on its side within one report. Width and
// height are already those of the turned page, so the preview needs no swap of its own.
TEST_F(PrintDialogTest, PreviewShowsEachPageInItsOwnOrientation) {
    Settings.ViewState.ViewType = vtPlot;
    Settings.ViewState.ViewSubType = chCamberAngle;
    Settings.PrintOptions.PrintCoordinates = true;
    app::frmPrint dialog(main_);
    dialog.cmdPreview_Click();
    const std::vector<views::ReportPage>& pages = dialog.Preview()->Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].orientation, views::kOrientationPortrait);
    EXPECT_LT(pages[0].width, pages[0].height);
    EXPECT_EQ(pages[1].orientation, views::kOrientationLandscape);
    EXPECT_GT(pages[1].width, pages[1].height);
    EXPECT_EQ(pages[1].plots.size(), 1u);
}

TEST_F(PrintDialogTest, AFailedReportIsReportedAndTheDialogStaysUsable) {
    // A rack row beyond the solved sweep fails the report part-way.
    Settings.ViewState.ViewRackIdx = 90;
    app::frmPrint dialog(main_);
    // The failure comes while the report is being built, so DoPrint must give the message, return
    // false and stay out of preview. The document stays incomplete, and the main window gets its
    // view and its grid back even on this path.
    EXPECT_FALSE(dialog.DoPrint(true));
    EXPECT_EQ(messages_.Prompts(),
              std::vector<std::string>{
                  "There was an error while printing.\r\rError was: Subscript out of range"});
    EXPECT_FALSE(dialog.InPreview());
    EXPECT_FALSE(dialog.Document().IsComplete());
    EXPECT_EQ(Settings.ViewState.ViewType, vtLateralGeometry);
    EXPECT_TRUE(main_->grdDisplay()->isVisibleTo(main_));
}

// In preview the window's close button acts as Close does: the close is refused, so close()
// returns false, and the choices come back. Only the second close really shuts the dialog.
TEST_F(PrintDialogTest, ClosingThePreviewWindowGoesBackToTheChoices) {
    app::frmPrint dialog(main_);
    dialog.show();
    dialog.cmdPreview_Click();
    ASSERT_TRUE(dialog.InPreview());
    EXPECT_FALSE(dialog.close());
    EXPECT_FALSE(dialog.InPreview());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.close());
}

struct ShrinkCase {
    const char* name;
    bool preview;
    std::vector<const char*> buttons;  // the buttons the mode shows
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class PrintDialogShrinkTest : public PrintDialogTest,
                              public ::testing::WithParamInterface<ShrinkCase> {};

// Dragged or placed smaller than its controls need, the window stops at their size: every
// button the mode shows stays whole inside it, and the choices too out of preview.
TEST_P(PrintDialogShrinkTest, ButtonsStayInsideTheWindowHoweverSmallItIsMade) {
    const ShrinkCase& c = GetParam();
    app::frmPrint dialog(main_);
    // The size among the choices, read before the preview enlarges the window. It is the upper
    // bound for the minimum size in both modes.
    const QSize normal = dialog.size();
    dialog.show();
    if (c.preview) {
        dialog.cmdPreview_Click();
        ASSERT_TRUE(dialog.InPreview());
    }
    // The first two sizes are too small both ways. The third is too narrow only, with height to
    // spare, so the width must be held on its own.
    for (const QSize tiny : {QSize(1, 1), QSize(120, 90), QSize(normal.width() / 2, 1000)}) {
        SCOPED_TRACE(std::to_string(tiny.width()) + " x " + std::to_string(tiny.height()));
        dialog.setGeometry(QRect(QPoint(40, 30), tiny));
        // Lets the pending resize events run, so that the buttons have been laid out for the new
        // size before their places are checked.
        QApplication::processEvents();
        EXPECT_GE(dialog.width(), dialog.minimumWidth());
        EXPECT_GE(dialog.height(), dialog.minimumHeight());
        // A minimum above the normal size would keep the dialog from going back to that size after
        // a preview.
        EXPECT_LE(dialog.minimumWidth(), normal.width());
        EXPECT_LE(dialog.minimumHeight(), normal.height());
        for (const char* name : c.buttons) {
            QPushButton* button = Find<QPushButton>(dialog, name);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisibleTo(&dialog)) << name;
            EXPECT_TRUE(dialog.rect().contains(button->geometry())) << name;
        }
        if (!c.preview) {
            EXPECT_TRUE(dialog.rect().contains(Find<QWidget>(dialog, "fraFrame")->geometry()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintDialogShrinkTest,
                         ::testing::Values(ShrinkCase{"Choices",
                                                      false,
                                                      {"cmdOK", "cmdCancel", "cmdPreview",
                                                       "cmdSetup", "cmdHelp"}},
                                           ShrinkCase{"Preview", true, {"cmdCancel"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A zoom with the scale and the top of the second page expected from it. That top shows whether
// the page lies beside the first or below it.
struct DeskCase {
    const char* name;
    app::PreviewZoom zoom;
    double pixelsPerPoint;
    double secondPageTop;  // on the row of the first page, or below it
};

class PreviewDeskTest : public ::testing::TestWithParam<DeskCase> {};

TEST_P(PreviewDeskTest, PagesLieWhereTheZoomPutsThem) {
    const DeskCase& c = GetParam();
    // Two A4 pages, upright then on its side, in a 624 x 884 pixel window.
    std::vector<views::ReportPage> pages(2);
    pages[0].width = 595.0;
    pages[0].height = 842.0;
    pages[1].width = 842.0;
    pages[1].height = 595.0;
    // The 24 pixels added each way are the desk's margin of 12 on both sides, which leaves 624 x
    // 884 for the pages.
    const app::DeskLayout desk = app::LayOutDesk(pages, c.zoom, QSizeF(624.0 + 24.0, 884.0 + 24.0));
    EXPECT_NEAR(desk.pixelsPerPoint, c.pixelsPerPoint, 1e-9);
    ASSERT_EQ(desk.pages.size(), 2u);
    EXPECT_NEAR(desk.pages[1].width(), 842.0 * c.pixelsPerPoint, 1e-9);
    EXPECT_NEAR(desk.pages[1].height(), 595.0 * c.pixelsPerPoint, 1e-9);
    EXPECT_NEAR(desk.pages[1].top(), c.secondPageTop, 1e-9);
    // Pages may run on below the window, but they must not stick out of the desk sideways.
    for (const QRectF& page : desk.pages) {
        EXPECT_GE(page.left(), 0.0);
        EXPECT_LE(page.right(), desk.size.width());
    }
}

// Each page is centred in a cell of 842 x 842 points. At 624 / 842 a cell is 624 pixels, so the
// second page starts at 12 + 624 + 12 and half of the spare (842 - 595) * 0.741, about 739.5. Two
// cells beside each other leave 624 - 12 = 612 pixels for 1684 points, and the second top is about
// 56.9. At the thumbnail's 0.25 both pages share a row too, with the top at 42.875.
INSTANTIATE_TEST_SUITE_P(
    Zooms, PreviewDeskTest,
    ::testing::Values(
        // The widest page (842) and the tallest (842) fit 624 x 884 at 624 / 842.
        DeskCase{"WholePage", app::PreviewZoom::WholePage, 624.0 / 842.0,
                 12.0 + 842.0 * 624.0 / 842.0 + 12.0 + (842.0 - 595.0) * 624.0 / 842.0 / 2.0},
        DeskCase{"PageWidth", app::PreviewZoom::PageWidth, 624.0 / 842.0,
                 12.0 + 842.0 * 624.0 / 842.0 + 12.0 + (842.0 - 595.0) * 624.0 / 842.0 / 2.0},
        // Side by side: two 842-point cells and a gap in 624 pixels.
        DeskCase{"TwoPages", app::PreviewZoom::TwoPages, 612.0 / 1684.0,
                 12.0 + (842.0 - 595.0) * 612.0 / 1684.0 / 2.0},
        DeskCase{"Thumbnail", app::PreviewZoom::Thumbnail, 0.25,
                 12.0 + (842.0 - 595.0) * 0.25 / 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The same rule as for the choices alone, now through the dialog: the boxes show off for the plot,
// yet the options still hold both as on.
TEST_F(PrintDialogTest, PlotAsCurrentViewOpensWithPageThrowAndChassisDetailsOff) {
    Settings.PrintOptions.PageThrow = true;
    Settings.PrintOptions.PrintChassisDetails = true;
    Settings.ViewState.ViewType = vtPlot;
    main_->RefreshGUI(false);
    app::frmPrint dialog(main_);
    QCheckBox* pageThrow = Find<QCheckBox>(dialog, "chkPageThrow");
    QCheckBox* chassis = Find<QCheckBox>(dialog, "chkChassisDetails");
    EXPECT_FALSE(pageThrow->isChecked());
    EXPECT_FALSE(pageThrow->isEnabled());
    EXPECT_FALSE(chassis->isChecked());
    EXPECT_FALSE(chassis->isEnabled());
    // The preview saves the options first, so this is the step that could overwrite the two stored
    // values with the disabled boxes' "off". The single page shows that no chassis details were
    // added.
    dialog.cmdPreview_Click();
    EXPECT_EQ(dialog.Preview()->PageCount(), 1);
    EXPECT_TRUE(Settings.PrintOptions.PageThrow);
    EXPECT_TRUE(Settings.PrintOptions.PrintChassisDetails);
    EXPECT_EQ(Settings.ViewState.ViewType, vtPlot);
}

}  // namespace
