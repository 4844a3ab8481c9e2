// The pages of a report document: where every line of text, every table cell and every
// plot box stands on which page. The painter only draws what this places. Lengths are
// points from the paper's top left corner; text sizes come from a measure that the
// painter supplies, so the rules hold without a painter.
//
// Pagination: a table is never split inside a row, and a table that goes on over a page
// repeats its heading rows; a title keeps its subtitle and the first row of what follows
// on its page; a page throw on a page that holds nothing yet starts no blank page, nor
// does a blank line that does not fit at the foot of a page; a table wider than the
// text area is scaled down as a whole, fonts included, but never below a readable size:
// what is still too wide goes on in bands of columns, each band after the first on a page
// of its own, each with the label columns and heading rows again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PrintReport.h"
#include "ReportDocument.h"
#include "ResultTable.h"

namespace views {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The height of one line in the font.
    virtual double LineHeight(const FontSpec& font) const = 0;
    // The advance of the text on one line.
    virtual double TextWidth(const std::string& text, const FontSpec& font) const = 0;
    // The height of the text wrapped at word breaks into the width (one line at least).
    virtual double WrappedHeight(const std::string& text, double width,
                                 const FontSpec& font) const = 0;
};

// Portrait paper; landscape pages swap width and height.
struct PaperSize {
    double width = 595.2756;  // A4
    double height = 841.8898;
};

// The paper the pages are laid out on, and the margins a page set-up chose for it, which
// take the place of the document's own; without them the document's stand.
struct PageSetup {
    PaperSize paper;
    std::optional<PageMargins> margins;
};

enum class TextAlign { Left, Centre, Right };

struct PlacedText {
    std::string text;
    FontSpec font;
    TextAlign align = TextAlign::Left;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// One table cell, or a merged heading over several columns; drawn with a border.
struct PlacedCell {
    std::string text;
    FontSpec font;
    TextAlign align = TextAlign::Left;
    bool shaded = false;
    bool wrap = false;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double padding = 0.0;  // between border and text, left and right
};

struct PlacedPlot {
    std::shared_ptr<const PlotSeries> plot;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct ReportPage {
    std::int32_t orientation = kOrientationPortrait;
    double width = 0.0;
    double height = 0.0;
    std::vector<PlacedText> texts;  // the running line's three parts first
    std::vector<PlacedCell> cells;
    std::vector<PlacedPlot> plots;
    // Which rows of which table stand here: (table number in the document from 0, row).
    std::vector<std::pair<std::int32_t, std::int32_t>> tableRows;
};

// The columns after the label columns that one band of a wide table shows, first..last;
// empty (last before first) for a table of label columns only.
struct ColumnBand {
    std::int32_t first = 0;
    std::int32_t last = -1;
};

// The size of a table as printed: column widths and row heights, already scaled, and the
// bands its columns are printed in (one for a table that fits).
struct TableGeometry {
    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
    double scale = 1.0;
    FontSpec font;  // the body font at the table's scale
    std::vector<ColumnBand> bands;
};

inline constexpr double kCellPaddingX = 3.0;
inline constexpr double kCellPaddingY = 1.0;
// The smallest text a table shrinks to; a band's label columns and one other column are
// made to fit the width even below it.
inline constexpr double kReadableTablePt = 6.0;

// The table as the grid lays it out (the grid's column widths and first-row height, for
// the printer's fonts); wider than the available width, the whole table shrinks down to
// the readable size and is split into bands of columns that fit.
TableGeometry MeasureTable(const ResultTable& table, const FontSpec& font,
                           const TextMeasure& measure, double availableWidth);

// The running line's left, centre and right parts, in that order, across the text area's
// width in the middle of the top margin. They share one line when they stand apart there;
// otherwise the centre goes to a line of its own under the other two, or each part takes
// a line, as far as the margin has room for lines. What still does not fit is shortened
// with "...": the centre first, then the left, each losing its end; the right part, which
// ends in the page number, loses its start, and only when it is wider than the line.
std::vector<PlacedText> LayOutRunningLine(const RunningLineParts& parts, const FontSpec& font,
                                          const TextMeasure& measure, double left, double width,
                                          double marginTop);

// The pages of a complete document, the running line on each. The body of a page begins at
// the top margin, but never higher than half a line below the running line standing at the
// paper's top edge, where a margin too small for the line puts it.
std::vector<ReportPage> LayOutReport(const ReportDocument& document, const TextMeasure& measure,
                                     const PageSetup& page = {});

}  // namespace views
