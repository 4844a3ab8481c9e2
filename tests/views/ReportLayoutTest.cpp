// Pagination of the report: with a simple measure (every character half the font size
// wide, lines 1.25 times the font size), tables split only between rows and repeat their
// headings, titles stay with what follows, nothing crosses the margins, page throws make
// no blank pages and each page takes the orientation in force when it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "NumberText.h"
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
        document_.SetRunningLine("Kestrune 5.4.5|front|09:05  03-Dec-26      Page %d");
        document_.StartDoc();
    }

    std::vector<ReportPage> Pages() {
        document_.EndDoc();
        return views::LayOutReport(document_, measure_);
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
    // Body lines up to just above the bottom: room for the title, not for its table.
    document_.ApplyStyle("Normal");
    std::string body;
    for (int i = 0; i < 63; ++i) {
        body += "line\r";
    }
    document_.Paragraph(body);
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
    // Twenty 1000-twip columns are 1000 points: twice the text area.
    document_.RenderTable(ValuesTable(3, 20));
    const std::vector<ReportPage> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    ExpectInsideMargins(pages);
    const views::PlacedCell& first = pages[0].cells.front();
    EXPECT_LT(first.font.sizePt, 8.0);
    // The texts still fit their cells at the smaller size.
    for (const views::PlacedCell& cell : pages[0].cells) {
        EXPECT_LE(measure_.TextWidth(cell.text, cell.font) + 2 * cell.padding,
                  cell.width + kTolerance)
            << cell.text;
    }
}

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
