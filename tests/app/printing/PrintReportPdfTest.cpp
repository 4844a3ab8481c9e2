// The report of a solved corner printed to PDF and read back with pdftotext and pdfinfo:
// sections in order, pages where they belong, the running line on each page, and the
// main window's view unchanged afterwards.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTableWidget>
#include <string>
#include <vector>

#include "PlotChart.h"
#include "PrintFixture.h"
#include "ReportPainter.h"
#include "TempFolder.h"
#include "frmPrint.h"

namespace {

using namespace engine;
using print_testing::LinesOf;

class PrintReportPdfTest : public print_testing::PrintFixture {
protected:
    // Prints the report and gives the text of each page.
    std::vector<std::string> PrintPages() {
        views::ReportDocument document;
        app::PrintReportOnMainWindow(document);
        EXPECT_TRUE(document.IsComplete());
        EXPECT_EQ(app::WriteReportPdf(document, pdf_), app::PrintOutcome::Printed);
        return print_testing::PdfPages(pdf_);
    }

    std::pair<double, double> PageSize(int page) { return print_testing::PdfPageSize(pdf_, page); }
};

TEST_F(PrintReportPdfTest, CoordinatesViewThenChassisDetailsOnANewPage) {
    Settings.PrintOptions.PrintCoordinates = true;
    Settings.PrintOptions.PrintChassisDetails = true;
    const TViewState before = Settings.ViewState;

    const std::vector<std::string> pages = PrintPages();
    ASSERT_GE(pages.size(), 2u);
    const std::string& first = pages.front();
    const std::size_t coordinates = first.find("Static coordinates");
    const std::size_t title = first.find("Lateral Geometry");
    const std::size_t subtitle = first.find("Values at rack travel from static = 0 mm");
    ASSERT_NE(coordinates, std::string::npos) << first;
    ASSERT_NE(title, std::string::npos) << first;
    ASSERT_NE(subtitle, std::string::npos) << first;
    EXPECT_LT(coordinates, title);
    EXPECT_LT(title, subtitle);
    EXPECT_NE(first.find("Centre of tyre contact patch"), std::string::npos);
    EXPECT_EQ(first.find("Chassis details"), std::string::npos);

    const std::string& last = pages.back();
    EXPECT_NE(last.find("Chassis details"), std::string::npos) << last;
    for (const char* line : {"Centre of gravity X position = 1750.00 mm", "Total mass = 600.0 kg",
                             "Tyre stiffness = 1000 lb/in"}) {
        EXPECT_NE(last.find(line), std::string::npos) << line;
    }

    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> lines = LinesOf(pages[p]);
        ASSERT_FALSE(lines.empty());
        const std::string& running = lines.front();
        const std::string page = "Page " + std::to_string(p + 1);
        EXPECT_EQ(running.rfind("Kestrune 5.4.5", 0), 0u) << running;
        EXPECT_NE(running.find("front corner"), std::string::npos) << running;
        EXPECT_EQ(running.substr(running.size() - page.size()), page) << running;
    }

    EXPECT_EQ(Settings.ViewState.ViewType, before.ViewType);
    EXPECT_EQ(Settings.ViewState.ViewSubType, before.ViewSubType);
    EXPECT_EQ(Settings.ViewState.ViewWheelIdx, before.ViewWheelIdx);
    EXPECT_EQ(Settings.ViewState.ViewRackIdx, before.ViewRackIdx);
    EXPECT_EQ(Settings.ViewState.ViewVariable, before.ViewVariable);
    EXPECT_TRUE(main_->grdDisplay()->isVisibleTo(main_));
}

TEST_F(PrintReportPdfTest, OneTablePerPagePutsEachTickedViewOnItsOwnPage) {
    Settings.PrintOptions.PrintSelectedTables = true;
    Settings.PrintOptions.PageThrow = true;
    Settings.PrintOptions.PrintChassisDetails = false;
    const std::vector<std::string> titles{"Lateral Geometry", "Spring Details", "Link Lengths"};
    Settings.PrintOptions.SelectedTables(vtLateralGeometry) = true;
    Settings.PrintOptions.SelectedTables(vtSpringDetails) = true;
    Settings.PrintOptions.SelectedTables(vtLinkLengths) = true;

    const std::vector<std::string> pages = PrintPages();
    ASSERT_EQ(pages.size(), titles.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (std::size_t t = 0; t < titles.size(); ++t) {
            EXPECT_EQ(pages[p].find(titles[t]) != std::string::npos, p == t)
                << "page " << p + 1 << " title " << titles[t];
        }
    }
    EXPECT_EQ(PageSize(1).first < PageSize(1).second, true);
}

TEST_F(PrintReportPdfTest, PlotGetsALandscapePageWithoutChassisDetails) {
    Settings.ViewState.ViewType = vtPlot;
    Settings.ViewState.ViewSubType = chCamberAngle;
    Settings.PrintOptions.PrintCoordinates = true;
    Settings.PrintOptions.PrintChassisDetails = true;

    const std::vector<std::string> pages = PrintPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Static coordinates"), std::string::npos);
    const auto [width1, height1] = PageSize(1);
    const auto [width2, height2] = PageSize(2);
    EXPECT_LT(width1, height1);
    EXPECT_GT(width2, height2);
    // The chart itself: its axis titles with units.
    EXPECT_NE(pages[1].find("Camber Angle [deg]"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("Wheel Travel [mm]"), std::string::npos) << pages[1];
    for (const std::string& page : pages) {
        EXPECT_EQ(page.find("Chassis details"), std::string::npos);
    }
    EXPECT_EQ(Settings.ViewState.ViewType, vtPlot);
    EXPECT_EQ(Settings.ViewState.ViewSubType, chCamberAngle);
}

// A Custom Table of 24 channels is too wide for a page at a readable size: it goes on
// over a second page, each page under the wheel travel column and its headings, with the
// text no smaller than 6 points (a word's box in the PDF is about 1.12 times the size).
TEST_F(PrintReportPdfTest, WideCustomTableGoesOnOverAPageAtAReadableSize) {
    CustomChannelSet& channels = Settings.CustomChannels;
    channels.RemoveAll();
    for (std::int32_t channel = 2; channels.Count() < 24; ++channel) {
        if (channel != chLinkLoadCoefficient) {
            channels.Add(channel);
        }
    }
    Settings.ViewState.ViewType = vtCustomTable;
    main_->RefreshGUI(false);
    Settings.PrintOptions.PrintCoordinates = false;
    Settings.PrintOptions.PrintChassisDetails = false;

    const std::vector<std::string> pages = PrintPages();
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("Travel"), std::string::npos) << page;
        EXPECT_NE(page.find("-50.00"), std::string::npos) << page;
    }
    EXPECT_NE(pages[0].find("Anti-Dive"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[1].find("Anti-Dive"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("Kingpin"), std::string::npos) << pages[1];
    EXPECT_EQ(pages[0].find("Kingpin"), std::string::npos) << pages[0];

    const std::string boxes =
        print_testing::RunTool("pdftotext", {"-bbox", QString::fromStdString(pdf_), "-"});
    const auto value = [&boxes](std::size_t from, const char* key) {
        const std::size_t at = boxes.find(key, from) + std::string(key).size();
        return halvo::Val(boxes.substr(at, boxes.find('"', at) - at));
    };
    int words = 0;
    for (std::size_t at = boxes.find("<word"); at != std::string::npos;
         at = boxes.find("<word", at + 1)) {
        EXPECT_GE(value(at, "yMax=\"") - value(at, "yMin=\""), 6.0 * 1.1);
        ++words;
    }
    EXPECT_GT(words, 24 * 21);
}

// The plot leaves its chart on the clipboard as a picture of the window chart's size; a
// table leaves the clipboard as it was.
TEST_F(PrintReportPdfTest, PrintingThePlotLeavesTheChartPictureOnTheClipboard) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText("copied from the grid");
    (void)PrintPages();
    EXPECT_EQ(clipboard.text().toStdString(), "copied from the grid");
    EXPECT_TRUE(clipboard.image().isNull());

    Settings.ViewState.ViewType = vtPlot;
    main_->RefreshGUI(false);
    Settings.ViewState.ViewSubType = chCamberAngle;
    main_->RefreshGUI(false);
    const QWidget& chart = *main_->chtChart();
    ASSERT_TRUE(chart.isVisible());
    (void)PrintPages();
    const QImage picture = clipboard.image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), chart.size() * chart.devicePixelRatio());
    EXPECT_TRUE(clipboard.text().isEmpty());
    // The chart's red line is in the picture.
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            red += colour.red() > 200 && colour.green() < 80 && colour.blue() < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
}

// Letter pairs that a face may join into one glyph must reach the PDF as their own
// letters, so that a search of the report finds the words it printed. DejaVu Sans is the
// face a machine without Arial's metric equals falls back to, and it has such glyphs.
TEST(PrintReportPdfTextTest, LetterPairsReadBackAsTheLettersPrinted) {
    const std::string line = "Tyre stiffness offset, first fit, flat floor";
    views::ReportDocument document;
    document.Current().font = views::FontSpec{"DejaVu Sans", 10.0, false};
    document.StartDoc();
    document.Paragraph(line);
    document.EndDoc();
    const testing_support::TempFolder folder;
    const std::string pdf = folder / "letters.pdf";
    ASSERT_EQ(app::WriteReportPdf(document, pdf), app::PrintOutcome::Printed);

    const std::vector<std::string> pages = print_testing::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages.front().find(line), std::string::npos) << pages.front();
}

}  // namespace
