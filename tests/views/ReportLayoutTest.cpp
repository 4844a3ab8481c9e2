// Pagination of the report: with a simple measure (every character half the font size
// wide, lines 1.25 times the font size), tables split only between rows and repeat their
// headings, tables too wide for a readable size go on in bands of columns under their
// label column, titles stay with what follows, nothing crosses the margins, page throws
// make no blank pages, each page takes the orientation in force when it starts, and the
// running line's parts stand apart on any paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "NumberText.h"
#include "RepeatedText.h"
#include "ReportLayout.h"

namespace {

using views::BlockKind;
using views::FontSpec;
using views::ReportDocument;
using views::ReportPage;
using views::ResultTable;

class CharacterMeasure : public views::TextMeasure {
public:
    double LineHeight(const FontSpec& font) const override { return 1.25 * font.sizePt; }
    double TextWidth(const std::string& text, const FontSpec& font) const override {
        return 0.5 * font.sizePt * static_cast<double>(text.size());
    }
    double WrappedHeight(const std::string& text, double width,
                         const FontSpec& font) const override {
        const double perLine = std::max(1.0, std::floor(width / (0.5 * font.sizePt)));
        const double lines = std::max(1.0, std::ceil(static_cast<double>(text.size()) / perLine));
        return lines * LineHeight(font);
    }
};

inline constexpr double kTolerance = 1e-9;

// A values table as the grid shows it: two heading rows, a label column, bands.
ResultTable ValuesTable(int bodyRows, int columns, int columnWidthTwips = 1000) {
    ResultTable table(2 + bodyRows, columns, 2, 1);
    for (int c = 0; c < columns; ++c) {
        table.Text(0, c) = "Heading " + halvo::Format(c, "0");
        table.Text(1, c) = "mm";
        table.ColumnWidths()[static_cast<std::size_t>(c)] = columnWidthTwips;
    }
    for (int r = 2; r < table.Rows(); ++r) {
        for (int c = 0; c < columns; ++c) {
            table.Text(r, c) = halvo::Format(r * 100 + c, "0.00");
        }
    }
    views::GridShadeRows(table, 2);
    return table;
}

// A document with the report's three styles and a running line.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        document_.SetMarginLeft(1134);
        document_.SetMarginRight(567);
        auto& style = document_.Current();
        style.font = FontSpec{"Arial", 8.0, false};
        style.spaceBeforePt = 8.0;
        document_.AddStyle("Normal");
        style.lineSpacing = 0;
        document_.AddStyle("CloseSpaced");
        style.lineSpacing = 100;
        style.font.sizePt = 10.0;
        style.font.bold = true;
        style.spaceBeforePt = 20.0;
        document_.AddStyle("Title1");
        document_.RunningLineFont() = FontSpec{"Arial", 10.0, true};
        document_.SetRunningLine("Kestrune 5.4.5|front|09:05  03-Dec-26      Page %d");
        document_.StartDoc();
    }

    std::vector<ReportPage> Pages() {
        document_.EndDoc();
        return views::LayOutReport(document_, measure_);
    }

    // Body lines up to just above the bottom: room for a title, not for its table.
    void FillToNearTheFoot() {
        document_.ApplyStyle("Normal");
        std::string body;
        for (int i = 0; i < 63; ++i) {
            body += "line\r";
        }
        document_.Paragraph(body);
    }

    void Title(const std::string& title, const std::string& subtitle) {
        document_.ApplyStyle("Title1");
        document_.Paragraph(title);
        document_.ApplyStyle("CloseSpaced");
        document_.Paragraph(subtitle);
        document_.ApplyStyle("Normal");
        document_.Paragraph(" ");
    }

    // Nothing stands outside the text area; the running line stays in the top margin.
    void ExpectInsideMargins(const std::vector<ReportPage>& pages) {
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const ReportPage& page = pages[p];
            const double left = document_.MarginLeft();
            const double right = page.width - document_.MarginRight();
            const double top = document_.MarginTop();
            const double bottom = page.height - document_.MarginBottom();
            for (std::size_t i = 0; i < page.texts.size(); ++i) {
                const views::PlacedText& text = page.texts[i];
                SCOPED_TRACE("page " + std::to_string(p + 1) + " text " + text.text);
                EXPECT_GE(text.x, left - kTolerance);
                EXPECT_LE(text.x + text.width, right + kTolerance);
                if (i < 3) {
                    EXPECT_GE(text.y, 0.0);
                    EXPECT_LE(text.y + text.height, top + kTolerance);
                } else {
                    EXPECT_GE(text.y, top - kTolerance);
                    EXPECT_LE(text.y + text.height, bottom + kTolerance);
                }
            }
            for (const views::PlacedCell& cell : page.cells) {
                SCOPED_TRACE("page " + std::to_string(p + 1) + " cell " + cell.text);
                EXPECT_GE(cell.x, left - kTolerance);
                EXPECT_LE(cell.x + cell.width, right + kTolerance);
                EXPECT_GE(cell.y, top - kTolerance);
                EXPECT_LE(cell.y + cell.height, bottom + kTolerance);
            }
            for (const views::PlacedPlot& plot : page.plots) {
                EXPECT_LE(plot.y + plot.height, bottom + kTolerance);
            }
        }
    }

    ReportDocument document_;
    CharacterMeasure measure_;
};

// Whatever top margin the set-up gives (Preview and PDF allow none), the running line
// stands above the body: in the margin where it holds a line, else at the paper's top edge
// with the body moved down below it.
TEST_F(LayoutTest, TheBodyBeginsBelowTheRunningLineOnAnyTopMargin) {
    document_.ApplyStyle("Title1");
    document_.Paragraph("Spring Details");
    FillToNearTheFoot();
    FillToNearTheFoot();
    document_.EndDoc();
    // Lines of 12.5 points for the running line's 10-point font.
    for (const double top : {0.0, 6.0, 12.5, 14.0, 72.0}) {
        SCOPED_TRACE(top);
        const views::PageSetup setup{{}, views::PageMargins{56.7, top, 28.35, 28.35}};
        const std::vector<ReportPage> pages = views::LayOutReport(document_, measure_, setup);
        ASSERT_GE(pages.size(), 2u);
        for (const ReportPage& page : pages) {
            ASSERT_GT(page.texts.size(), 3u);
            double lineBottom = 0.0;
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_GE(page.texts[i].y, 0.0);
                lineBottom = std::max(lineBottom, page.texts[i].y + page.texts[i].height);
            }
            EXPECT_LE(lineBottom, std::max(top, 12.5) + kTolerance);
            for (std::size_t i = 3; i < page.texts.size(); ++i) {
                EXPECT_GE(page.texts[i].y, std::max(top, lineBottom) - kTolerance)
                    << page.texts[i].text;
            }
        }
    }
}

// On A6 paper the running line takes every line the margin has room for, up to three, so
// a sweep over the top margin crosses each point where the line gains a line, as well as
// the one where the margin starts to hold it. A larger margin never starts the body
// higher; the body stays clear of the line, half a line below it where the line reaches
// out of the margin, and starts at the margin itself wherever that leaves half a line of
// room under the line standing at the paper's top edge.
TEST_F(LayoutTest, TheBodyNeverBeginsHigherOnALargerTopMargin) {
    document_.ApplyStyle("Title1");
    document_.Paragraph("Spring Details");
    document_.EndDoc();
    const double lineHeight = 12.5;
    struct Top {
        double body = 0.0;
        double lineBottom = 0.0;
        std::size_t lines = 0;
    };
    const auto topOf = [&](double marginTop) {
        const views::PageSetup setup{{297.6378, 419.5276},
                                     views::PageMargins{56.7, marginTop, 28.35, 28.35}};
        const std::vector<ReportPage> pages = views::LayOutReport(document_, measure_, setup);
        EXPECT_EQ(pages.size(), 1u);
        const std::vector<views::PlacedText>& texts = pages.front().texts;
        EXPECT_EQ(texts.size(), 4u);
        Top top;
        std::set<double> lineTops;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_GE(texts[i].y, 0.0);
            top.lineBottom = std::max(top.lineBottom, texts[i].y + texts[i].height);
            lineTops.insert(texts[i].y);
        }
        top.lines = lineTops.size();
        top.body = texts.back().y;
        return top;
    };
    double previous = 0.0;
    std::set<std::size_t> lines;
    for (int step = 0; step <= 480; ++step) {
        const double marginTop = step / 8.0;
        SCOPED_TRACE(marginTop);
        const Top top = topOf(marginTop);
        lines.insert(top.lines);
        EXPECT_GE(top.body, previous - kTolerance);
        EXPECT_GE(top.body, marginTop - kTolerance);
        EXPECT_GE(top.body, top.lineBottom - kTolerance);
        if (top.lineBottom > marginTop + kTolerance) {
            EXPECT_GE(top.body, top.lineBottom + lineHeight / 2.0 - kTolerance);
        }
        if (marginTop >= 1.5 * lineHeight) {
            EXPECT_NEAR(top.body, marginTop, kTolerance);
        }
        previous = top.body;
    }
    EXPECT_EQ(lines, (std::set<std::size_t>{1, 2, 3}));
    EXPECT_LE(topOf(12.0).body, topOf(13.0).body + kTolerance);
}

TEST_F(LayoutTest, LongTableGoesOverBetweenRowsUnderItsHeadingsAgain) {
    Title("Lateral Geometry", "Static rack position");
    document_.RenderTable(ValuesTable(150, 6));
    const std::vector<ReportPage> pages = Pages();
    ASSERT_GE(pages.size(), 3u);
    ExpectInsideMargins(pages);

    std::vector<std::int32_t> bodyRows;
    for (const ReportPage& page : pages) {
        ASSERT_GE(page.tableRows.size(), 3u);
        EXPECT_EQ(page.tableRows[0].second, 0);
        EXPECT_EQ(page.tableRows[1].second, 1);
        for (std::size_t i = 2; i < page.tableRows.size(); ++i) {
            bodyRows.push_back(page.tableRows[i].second);
        }
        // Whole rows only: every cell of a page's row has the full row height.
        std::set<double> heights;
        for (const views::PlacedCell& cell : page.cells) {
            if (cell.text.find('.') != std::string::npos) {
                heights.insert(cell.height);
            }
        }
        EXPECT_EQ(heights.size(), 1u);
    }
    // Every body row once, in order.
    std::vector<std::int32_t> expected(150);
    std::iota(expected.begin(), expected.end(), 2);
    EXPECT_EQ(bodyRows, expected);
}

TEST_F(LayoutTest, TitleMovesToTheNextPageWithTheTableItHeads) {
    FillToNearTheFoot();
    Title("Spring Details", "Static rack position");
    document_.RenderTable(ValuesTable(5, 4));
    const std::vector<ReportPage> pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    ExpectInsideMargins(pages);
    const auto hasText = [](const ReportPage& page, const std::string& text) {
        return std::any_of(page.texts.begin(), page.texts.end(),
                           [&](const views::PlacedText& t) { return t.text == text; });
    };
    EXPECT_FALSE(hasText(pages[0], "Spring Details"));
    EXPECT_TRUE(hasText(pages[1], "Spring Details"));
    EXPECT_TRUE(hasText(pages[1], "Static rack position"));
    EXPECT_TRUE(pages[0].cells.empty());
    EXPECT_FALSE(pages[1].cells.empty());
}

TEST_F(LayoutTest, PageThrowsStartPagesOnlyAfterContentAndEveryPageHasItsNumber) {
    document_.NewPage();  // nothing written yet: no blank first page
    document_.ApplyStyle("Normal");
    document_.Paragraph("first");
    document_.NewPage();
    document_.NewPage();  // the page just started holds nothing: no blank page
    document_.Paragraph("second");
    const std::vector<ReportPage> pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        ASSERT_GE(pages[p].texts.size(), 4u);
        EXPECT_EQ(pages[p].texts[0].text, "Kestrune 5.4.5");
        EXPECT_EQ(pages[p].texts[1].text, "front");
        EXPECT_EQ(pages[p].texts[2].text, "09:05  03-Dec-26      Page " + std::to_string(p + 1));
    }
    EXPECT_EQ(pages[0].texts[3].text, "first");
    EXPECT_EQ(pages[1].texts[3].text, "second");
}

TEST_F(LayoutTest, OrientationAppliesFromTheNextPageOn) {
    document_.ApplyStyle("Normal");
    document_.Paragraph("coordinates");
    document_.SetOrientation(views::kOrientationLandscape);
    document_.Paragraph("still upright");
    document_.NewPage();
    views::PlotSeries plot;
    plot.yChannel = 12;
    document_.DrawPlot(plot);
    document_.Paragraph(" ");  // below a full page: no page of its own
    const std::vector<ReportPage> pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].orientation, views::kOrientationPortrait);
    EXPECT_LT(pages[0].width, pages[0].height);
    EXPECT_EQ(pages[1].orientation, views::kOrientationLandscape);
    EXPECT_GT(pages[1].width, pages[1].height);
    ASSERT_EQ(pages[1].plots.size(), 1u);
    EXPECT_EQ(pages[1].plots[0].plot->yChannel, 12);
    // The plot fills the text area of its page.
    EXPECT_NEAR(pages[1].plots[0].width,
                pages[1].width - document_.MarginLeft() - document_.MarginRight(), kTolerance);
    ExpectInsideMargins(pages);
}

TEST_F(LayoutTest, TableWiderThanThePageShrinksAsAWhole) {
    // Twelve 1000-twip columns are 600 points: a little wider than the text area, so the
    // table shrinks to fit it and stays readable.
    document_.ApplyStyle("Normal");
    document_.RenderTable(ValuesTable(3, 12));
    const std::vector<ReportPage> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    ExpectInsideMargins(pages);
    const views::PlacedCell& first = pages[0].cells.front();
    EXPECT_LT(first.font.sizePt, 8.0);
    EXPECT_GE(first.font.sizePt, views::kReadableTablePt);
    EXPECT_EQ(pages[0].cells.size(), 5u * 12u);
    // The texts still fit their cells at the smaller size.
    for (const views::PlacedCell& cell : pages[0].cells) {
        EXPECT_LE(measure_.TextWidth(cell.text, cell.font) + 2 * cell.padding,
                  cell.width + kTolerance)
            << cell.text;
    }
}

// What the pages show of one values table: per page, the columns of its first heading row
// and the body rows, each body row checked to show the same columns in the same order.
struct TablePage {
    std::vector<int> columns;
    std::vector<int> bodyRows;
};

std::vector<TablePage> TablePages(const ResultTable& table, const std::vector<ReportPage>& pages) {
    std::map<std::string, int> headings;
    std::map<std::string, std::pair<int, int>> body;
    for (int c = 0; c < table.Columns(); ++c) {
        headings[table.Text(0, c)] = c;
        for (int r = table.FixedRows(); r < table.Rows(); ++r) {
            body[table.Text(r, c)] = {r, c};
        }
    }
    std::vector<TablePage> shown;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        TablePage page;
        std::map<int, std::vector<int>> rowColumns;
        for (const views::PlacedCell& cell : pages[p].cells) {
            if (const auto h = headings.find(cell.text); h != headings.end()) {
                page.columns.push_back(h->second);
            } else if (const auto b = body.find(cell.text); b != body.end()) {
                const auto [row, column] = b->second;
                if (rowColumns[row].empty()) {
                    page.bodyRows.push_back(row);
                }
                rowColumns[row].push_back(column);
            }
        }
        for (const auto& [row, columns] : rowColumns) {
            EXPECT_EQ(columns, page.columns) << "row " << row;
        }
        shown.push_back(page);
    }
    return shown;
}

struct BandCase {
    const char* name;
    int columns;
    int bodyRows;
    std::int32_t labelTwips;  // the label column; the others are 1000 twips
    std::size_t bands;
    bool morePagesInABand;  // rows go over inside each band
    bool readable;          // at the readable size or more; below it only to fit the width
};

class TableBandTest : public LayoutTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(TableBandTest, ColumnsThatDoNotFitGoOnInBandsUnderTheLabelsAndHeadingsAgain) {
    const BandCase& c = GetParam();
    ResultTable table = ValuesTable(c.bodyRows, c.columns);
    table.ColumnWidths()[0] = c.labelTwips;
    document_.ApplyStyle("Normal");
    document_.RenderTable(table);
    const std::vector<ReportPage> pages = Pages();
    ExpectInsideMargins(pages);
    for (const ReportPage& page : pages) {
        for (const views::PlacedCell& cell : page.cells) {
            EXPECT_EQ(cell.font.sizePt >= views::kReadableTablePt, c.readable) << cell.text;
            EXPECT_LE(cell.font.sizePt, 8.0);
            EXPECT_LE(measure_.TextWidth(cell.text, cell.font) + 2 * cell.padding,
                      cell.width + kTolerance)
                << cell.text;
        }
    }

    // Each page shows the label column, then one band of the others side by side; a band
    // goes on over pages until its rows end, and the next band starts on a page of its own.
    std::vector<std::vector<int>> bands;
    std::vector<std::vector<int>> bandRows;
    std::vector<int> pagesOfBand;
    for (const TablePage& page : TablePages(table, pages)) {
        ASSERT_GE(page.columns.size(), 2u);
        EXPECT_EQ(page.columns.front(), 0);
        const std::vector<int> own(page.columns.begin() + 1, page.columns.end());
        for (std::size_t i = 1; i < own.size(); ++i) {
            EXPECT_EQ(own[i], own[i - 1] + 1);
        }
        if (bands.empty() || bands.back() != own) {
            bands.push_back(own);
            bandRows.emplace_back();
            pagesOfBand.push_back(0);
        }
        bandRows.back().insert(bandRows.back().end(), page.bodyRows.begin(), page.bodyRows.end());
        ++pagesOfBand.back();
    }
    ASSERT_EQ(bands.size(), c.bands);
    std::vector<int> columns;
    for (const std::vector<int>& band : bands) {
        columns.insert(columns.end(), band.begin(), band.end());
    }
    std::vector<int> expectedColumns(static_cast<std::size_t>(c.columns - 1));
    std::iota(expectedColumns.begin(), expectedColumns.end(), 1);
    EXPECT_EQ(columns, expectedColumns);
    std::vector<int> expectedRows(static_cast<std::size_t>(c.bodyRows));
    std::iota(expectedRows.begin(), expectedRows.end(), 2);
    for (std::size_t b = 0; b < bands.size(); ++b) {
        EXPECT_EQ(bandRows[b], expectedRows) << "band " << b + 1;
        EXPECT_EQ(pagesOfBand[b] > 1, c.morePagesInABand) << "band " << b + 1;
    }
    // The heading rows head every page.
    for (const ReportPage& page : pages) {
        ASSERT_GE(page.tableRows.size(), 2u);
        EXPECT_EQ(page.tableRows[0].second, 0);
        EXPECT_EQ(page.tableRows[1].second, 1);
    }
}

// The text area is 510 points wide; a 1000-twip column is 50 points, 37.5 at the
// readable size, so a band holds the label column and twelve more.
INSTANTIATE_TEST_SUITE_P(
    Bands, TableBandTest,
    ::testing::Values(BandCase{"NarrowTableAsItWas", 6, 5, 1000, 1, false, true},
                      BandCase{"LittleTooWideShrinksToOneBand", 12, 5, 1000, 1, false, true},
                      BandCase{"WideTableTakesTwoBands", 25, 5, 1000, 2, false, true},
                      BandCase{"VeryWideTableTakesFourBands", 40, 5, 1000, 4, false, true},
                      BandCase{"LongWideTableGoesOverInsideEachBand", 25, 150, 1000, 2, true, true},
                      // 700 points of label and one column of 50 shrink below the readable
                      // size to fit, one column to a band.
                      BandCase{"LabelTooWideForAnyBandShrinksToFit", 4, 5, 14000, 3, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, BandsKeepTheTitleOnTheFirstAndThePageThrowsAfter) {
    FillToNearTheFoot();
    Title("Custom Table", "Values at rack travel from static = 0 mm");
    document_.RenderTable(ValuesTable(5, 25));
    document_.NewPage();
    document_.Paragraph("Chassis details");
    const std::vector<ReportPage> pages = Pages();
    ExpectInsideMargins(pages);
    ASSERT_EQ(pages.size(), 4u);
    const auto texts = [](const ReportPage& page) {
        std::vector<std::string> shown;
        for (std::size_t i = 3; i < page.texts.size(); ++i) {
            shown.push_back(page.texts[i].text);
        }
        return shown;
    };
    EXPECT_TRUE(pages[0].cells.empty());
    EXPECT_EQ(texts(pages[1]),
              (std::vector<std::string>{"Custom Table", "Values at rack travel from static = 0 mm",
                                        " "}));
    EXPECT_FALSE(pages[1].cells.empty());
    EXPECT_TRUE(texts(pages[2]).empty());
    EXPECT_EQ(pages[2].cells.front().text, "Heading 0");
    EXPECT_EQ(pages[2].cells.front().y, document_.MarginTop());
    EXPECT_EQ(texts(pages[3]), std::vector<std::string>{"Chassis details"});
    EXPECT_TRUE(pages[3].cells.empty());
}

TEST_F(LayoutTest, MergedHeadingIsCutAtTheBandEdgeWithItsTextInEachPart) {
    ResultTable table = ValuesTable(3, 25);
    table.Text(0, 10) = "Wheel rates";
    for (int c = 11; c <= 15; ++c) {
        table.Text(0, c).clear();
    }
    table.Spans().push_back(views::CellSpan{0, 10, 15});
    document_.ApplyStyle("Normal");
    document_.RenderTable(table);
    const std::vector<ReportPage> pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    ExpectInsideMargins(pages);
    // On each page the heading covers the spanned columns that stand there: from the left
    // edge of the first to the right edge of the last, which the first body row shows.
    std::vector<int> spannedOnPage;
    for (const ReportPage& page : pages) {
        std::vector<const views::PlacedCell*> merged;
        double left = 1e9;
        double right = -1e9;
        int spanned = 0;
        for (const views::PlacedCell& cell : page.cells) {
            if (cell.text == "Wheel rates") {
                merged.push_back(&cell);
            }
            for (int c = 10; c <= 15; ++c) {
                if (cell.text == table.Text(2, c)) {
                    left = std::min(left, cell.x);
                    right = std::max(right, cell.x + cell.width);
                    ++spanned;
                }
            }
        }
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_NEAR(merged[0]->x, left, kTolerance);
        EXPECT_NEAR(merged[0]->x + merged[0]->width, right, kTolerance);
        spannedOnPage.push_back(spanned);
    }
    EXPECT_EQ(spannedOnPage, (std::vector<int>{3, 3}));
}

// Text areas of A4 and A6, upright and on its side, between margins of 2 cm and 1 cm,
// points, and the running line's side parts.
inline constexpr double kA4Width = 510.2256;
inline constexpr double kA6Width = 212.5878;
inline constexpr double kA6LandscapeWidth = 334.4776;
const std::string kLeftPart = "Kestrune 5.4.5";                 // 70 points
const std::string kRightPart = "09:05  03-Dec-26      Page 1";  // 140 points

struct RunningLineCase {
    const char* name;
    double width;      // of the text area
    double marginTop;  // room for lines of 12.5 points
    std::string title;
    std::array<std::string, 3> expected;  // left, centre, right as printed
    std::array<int, 3> lines;             // the line of each, from 0
};

using testing_support::PrintTo;
using testing_support::Repeated;

class RunningLineLayoutTest : public ::testing::TestWithParam<RunningLineCase> {};

// The parts never overlap, keep a gap where they share a line and stay inside the text
// area's width and the top margin, whatever the paper and the title.
TEST_P(RunningLineLayoutTest, PartsStandApartOnAnyPaper) {
    const RunningLineCase& c = GetParam();
    // 5 points a character, lines of 12.5 points, 10 points between parts.
    const FontSpec font{"Arial", 10.0, true};
    const CharacterMeasure measure;
    const double left = 56.7;
    const std::vector<views::PlacedText> placed = views::LayOutRunningLine(
        {kLeftPart, c.title, kRightPart}, font, measure, left, c.width, c.marginTop);
    ASSERT_EQ(placed.size(), 3u);
    const int lines = *std::max_element(c.lines.begin(), c.lines.end()) + 1;
    const double top = std::max(0.0, (c.marginTop - lines * 12.5) / 2.0);
    std::array<std::pair<double, double>, 3> ink{};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const views::PlacedText& text = placed[i];
        SCOPED_TRACE(text.text);
        EXPECT_EQ(text.text, c.expected[i]);
        EXPECT_NEAR(text.y, top + c.lines[i] * 12.5, kTolerance);
        EXPECT_NEAR(text.x, left, kTolerance);
        EXPECT_NEAR(text.width, c.width, kTolerance);
        const double width = measure.TextWidth(text.text, font);
        const double from = text.align == views::TextAlign::Left ? text.x
                            : text.align == views::TextAlign::Centre
                                ? text.x + (c.width - width) / 2
                                : text.x + c.width - width;
        ink[i] = {from, from + width};
        EXPECT_GE(ink[i].first, left - kTolerance);
        EXPECT_LE(ink[i].second, left + c.width + kTolerance);
        if (lines * 12.5 <= c.marginTop) {
            EXPECT_LE(text.y + text.height, c.marginTop + kTolerance);
        }
    }
    for (std::size_t i = 0; i < ink.size(); ++i) {
        for (std::size_t k = i + 1; k < ink.size(); ++k) {
            const bool apart = ink[i].second + 10.0 <= ink[k].first + kTolerance ||
                               ink[k].second + 10.0 <= ink[i].first + kTolerance;
            const bool empty = placed[i].text.empty() || placed[k].text.empty();
            EXPECT_TRUE(c.lines[i] != c.lines[k] || empty || apart) << i << " and " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Papers, RunningLineLayoutTest,
    ::testing::Values(RunningLineCase{"A4OneLine",
                                      kA4Width,
                                      72.0,
                                      "front corner",
                                      {kLeftPart, "front corner", kRightPart},
                                      {0, 0, 0}},
                      RunningLineCase{
                          "NoFileOpen", kA4Width, 72.0, "", {kLeftPart, "", kRightPart}, {0, 0, 0}},
                      RunningLineCase{"A4LongTitleGoesUnderTheOthers",
                                      kA4Width,
                                      72.0,
                                      std::string(60, 't'),
                                      {kLeftPart, std::string(60, 't'), kRightPart},
                                      {0, 1, 0}},
                      RunningLineCase{"TitleWiderThanThePageIsShortenedOnItsOwnLine",
                                      kA4Width,
                                      72.0,
                                      std::string(120, 't'),
                                      {kLeftPart, std::string(99, 't') + "...", kRightPart},
                                      {0, 1, 0}},
                      // 140 bytes of 70 letters: cut after a whole letter, never inside one.
                      RunningLineCase{"TitleIsCutBetweenLetters",
                                      kA4Width,
                                      72.0,
                                      Repeated("\xC3\x9C", 70),
                                      {kLeftPart, Repeated("\xC3\x9C", 49) + "...", kRightPart},
                                      {0, 1, 0}},
                      RunningLineCase{"A6LandscapeTitleGoesUnderTheOthers",
                                      kA6LandscapeWidth,
                                      72.0,
                                      "front corner",
                                      {kLeftPart, "front corner", kRightPart},
                                      {0, 1, 0}},
                      RunningLineCase{"A6EachPartOnItsOwnLine",
                                      kA6Width,
                                      72.0,
                                      "front corner",
                                      {kLeftPart, "front corner", kRightPart},
                                      {0, 1, 2}},
                      RunningLineCase{"MarginForOneLineShortensTheTitleBetweenTheOthers",
                                      kA4Width,
                                      14.0,
                                      std::string(60, 't'),
                                      {kLeftPart, std::string(39, 't') + "...", kRightPart},
                                      {0, 0, 0}},
                      RunningLineCase{"MarginForOneLineOnA6KeepsThePageNumber",
                                      kA6Width,
                                      14.0,
                                      "front corner",
                                      {"Kestrune ...", "", kRightPart},
                                      {0, 0, 0}},
                      RunningLineCase{"LineNarrowerThanTheRightPartKeepsItsEnd",
                                      100.0,
                                      72.0,
                                      "front corner",
                                      {kLeftPart, "front corner", "...ec-26      Page 1"},
                                      {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WidthCase {
    const char* name;
    std::string text;
    std::int32_t widthTwips;
    double expected;
};

class ColumnWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ColumnWidthTest, ColumnIsItsOwnWidthButNeverNarrowerThanItsText) {
    const WidthCase& c = GetParam();
    ResultTable table(2, 1, 1, 0);
    table.Text(0, 0) = "H";
    table.Text(1, 0) = c.text;
    table.ColumnWidths()[0] = c.widthTwips;
    const views::TableGeometry geometry =
        views::MeasureTable(table, FontSpec{"Arial", 8.0, false}, CharacterMeasure(), 1000.0);
    EXPECT_NEAR(geometry.columnWidths[0], c.expected, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ColumnWidthTest,
    ::testing::Values(WidthCase{"OwnWidthWhenTextIsShort", "12.5", 1000, 50.0},
                      // 20 characters of 4 points and 3 points padding each side.
                      WidthCase{"TextWiderThanItsColumn", "Upper wishbone front", 1000, 86.0},
                      WidthCase{"NoWidthGivenTakesTheText", "abc", 0, 18.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
