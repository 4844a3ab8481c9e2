#include "ReportLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "GridLayout.h"
#include "PrintReport.h"

namespace views {

namespace {

// The smallest column, and the least room a plot takes before it goes to a new page
// (a share of the text area's height).
inline constexpr double kMinColumnWidth = 12.0;
inline constexpr double kPlotMinShare = 0.4;
// What a table scaled to the width may exceed it by in rounding.
inline constexpr double kFitTolerance = 1e-6;

// The room between the running line's parts on a line they share, in ems of its font.
inline constexpr double kRunningLineGapEm = 1.0;
inline constexpr const char* kEllipsis = "...";

// The line each part of the running line (left, centre, right) stands on, from 0, and the
// width it may take there.
struct RunningLineArrangement {
    int lines = 1;
    std::array<int, 3> line{};
    std::array<double, 3> room{};
};

// The right part, which ends in the page number, may take the whole width; the left what
// the right leaves it; the centre, centred, keeps clear of the side parts on its line.
RunningLineArrangement Arrange(const std::array<int, 3>& line, const std::array<double, 3>& widths,
                               double width, double gap) {
    RunningLineArrangement arrangement;
    arrangement.line = line;
    arrangement.lines = *std::max_element(line.begin(), line.end()) + 1;
    const auto beside = [&](std::size_t part, std::size_t other) {
        return line[part] == line[other] && widths[other] > 0.0;
    };
    arrangement.room[2] = width;
    const double right = std::min(widths[2], width) + gap;
    arrangement.room[0] = beside(0, 2) ? std::max(0.0, width - right) : width;
    double side = 0.0;
    if (beside(1, 0)) {
        side = std::min(widths[0], arrangement.room[0]) + gap;
    }
    if (beside(1, 2)) {
        side = std::max(side, right);
    }
    arrangement.room[1] = std::max(0.0, width - 2.0 * side);
    return arrangement;
}

// Of the arrangements on up to the most lines given, the one that cuts least: from the
// right part first, then from the left, then from the centre; the fewer lines on a tie.
RunningLineArrangement ArrangeRunningLine(const std::array<double, 3>& widths, double width,
                                          double gap, int mostLines) {
    // One line; the centre under the other two; a line each.
    static constexpr std::array<std::array<int, 3>, 3> kLines{{{0, 0, 0}, {0, 1, 0}, {0, 1, 2}}};
    static constexpr std::array<std::size_t, 3> kCutOrder{2, 0, 1};
    const auto cut = [&widths](const RunningLineArrangement& arrangement, std::size_t part) {
        return std::max(0.0, widths[part] - arrangement.room[part]);
    };
    RunningLineArrangement best = Arrange(kLines[0], widths, width, gap);
    for (int lines = 2; lines <= mostLines; ++lines) {
        const RunningLineArrangement next =
            Arrange(kLines[static_cast<std::size_t>(lines - 1)], widths, width, gap);
        for (const std::size_t part : kCutOrder) {
            if (cut(next, part) < cut(best, part) - kFitTolerance) {
                best = next;
                break;
            }
            if (cut(next, part) > cut(best, part) + kFitTolerance) {
                break;
            }
        }
    }
    return best;
}

// The text, or as much of it as fits the width with "..." where it was cut: at its end, or
// at its start when its end is to stay. Texts are UTF-8, cut between characters only.
std::string Shortened(const std::string& text, double width, const FontSpec& font,
                      const TextMeasure& measure, bool keepEnd) {
    if (text.empty() || measure.TextWidth(text, font) <= width + kFitTolerance) {
        return text;
    }
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
            cuts.push_back(i);
        }
    }
    cuts.push_back(text.size());
    const std::size_t characters = cuts.size() - 1;
    const auto piece = [&](std::size_t kept) {
        return keepEnd ? kEllipsis + text.substr(cuts[characters - kept])
                       : text.substr(0, cuts[kept]) + kEllipsis;
    };
    const auto fits = [&](std::size_t kept) {
        return measure.TextWidth(piece(kept), font) <= width + kFitTolerance;
    };
    if (!fits(0)) {
        return std::string();
    }
    // The most characters that fit, the whole text excepted.
    std::size_t low = 0;
    std::size_t high = characters - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return piece(low);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(line);
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += ch;
        }
    }
    lines.push_back(line);
    return lines;
}

TextAlign AlignOf(CellAlign align) {
    switch (align) {
        case CellAlign::LeftCentre:
            return TextAlign::Left;
        case CellAlign::CentreCentre:
            return TextAlign::Centre;
        case CellAlign::RightCentre:
            return TextAlign::Right;
    }
    return TextAlign::Left;
}

const CellSpan* SpanAt(const ResultTable& table, std::int32_t row, std::int32_t column) {
    for (const CellSpan& span : table.Spans()) {
        if (span.row == row && span.lastColumn > span.firstColumn && column >= span.firstColumn &&
            column <= span.lastColumn) {
            return &span;
        }
    }
    return nullptr;
}

// The columns one band prints: the label columns, then its own.
std::vector<std::int32_t> BandColumns(const ResultTable& table, const ColumnBand& band) {
    std::vector<std::int32_t> columns;
    for (std::int32_t c = 0; c < std::min(table.FixedColumns(), table.Columns()); ++c) {
        columns.push_back(c);
    }
    for (std::int32_t c = band.first; c <= band.last; ++c) {
        columns.push_back(c);
    }
    return columns;
}

// Bands of the columns after the labels, each as many as fit beside the labels, and at
// least one.
std::vector<ColumnBand> BandsOf(const std::vector<double>& widths, std::int32_t labels,
                                double availableWidth) {
    double labelWidth = 0.0;
    for (std::int32_t c = 0; c < labels; ++c) {
        labelWidth += widths[static_cast<std::size_t>(c)];
    }
    std::vector<ColumnBand> bands;
    ColumnBand band{labels, labels - 1};
    double width = labelWidth;
    for (std::int32_t c = labels; c < static_cast<std::int32_t>(widths.size()); ++c) {
        const double own = widths[static_cast<std::size_t>(c)];
        if (band.last >= band.first && width + own > availableWidth + kFitTolerance) {
            bands.push_back(band);
            band = ColumnBand{c, c - 1};
            width = labelWidth;
        }
        band.last = c;
        width += own;
    }
    bands.push_back(band);
    return bands;
}

bool IsBlank(const ReportBlock& block) {
    return block.kind == BlockKind::Paragraph &&
           block.text.find_first_not_of(' ') == std::string::npos;
}

// Titles and subtitles stay on the page of what follows them.
bool KeepsWithNext(const ReportBlock& block) {
    return block.kind == BlockKind::Paragraph &&
           (block.style.font.bold || block.style.lineSpacing == 0);
}

double SpaceBefore(const ParagraphStyle& style) {
    return style.lineSpacing == 0 ? 0.0 : style.spaceBeforePt;
}

// The lines the running line may take: as many as the top margin holds, one at least and
// three at most.
int RunningLinesRoom(double lineHeight, double marginTop) {
    return std::clamp(static_cast<int>(std::floor(marginTop / lineHeight)), 1, 3);
}

// The running line's lines stand in the middle of the top margin, or at the paper's top
// edge where the margin is smaller than they are.
double RunningLineTop(double lineHeight, int lines, double marginTop) {
    return std::max(0.0, (marginTop - lines * lineHeight) / 2.0);
}

// The lowest the running line may reach on a page of that top margin: within the margin
// where it holds a line, else a line below the paper's top edge.
double RunningLineBottom(double lineHeight, double marginTop) {
    const int lines = RunningLinesRoom(lineHeight, marginTop);
    return RunningLineTop(lineHeight, lines, marginTop) + lines * lineHeight;
}

class Paginator {
public:
    Paginator(const ReportDocument& document, const TextMeasure& measure, const PageSetup& page)
        : document_(document),
          measure_(measure),
          paper_(page.paper),
          margins_(page.margins.value_or(document.Margins())) {}

    std::vector<ReportPage> Run() {
        orientation_ = document_.FirstOrientation();
        StartPage();
        const std::vector<ReportBlock>& blocks = document_.Blocks();
        std::int32_t tableNumber = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const ReportBlock& block = blocks[i];
            switch (block.kind) {
                case BlockKind::Orientation:
                    orientation_ = block.orientation;
                    break;
                case BlockKind::NewPage:
                    if (hasContent_) {
                        StartPage();
                    }
                    break;
                case BlockKind::Paragraph:
                    if (KeepsWithNext(block) && hasContent_ && y_ + ChainHeight(i) > BodyBottom()) {
                        StartPage();
                    }
                    PlaceParagraph(block);
                    break;
                case BlockKind::Table:
                    PlaceTable(*block.table, block.style.font, tableNumber++);
                    break;
                case BlockKind::Plot:
                    PlacePlot(block.plot);
                    break;
            }
        }
        return std::move(pages_);
    }

private:
    double PageWidth() const { return pages_.back().width; }
    // At the top margin, but never higher than on a page without one: half a line below
    // the running line at the paper's top edge. A margin too small for the line and half a
    // line under it thus never starts the body higher than a larger one; the line itself
    // reaches no lower than the margin or its own height.
    double BodyTop() const {
        const double lineHeight = measure_.LineHeight(document_.RunningLineFont());
        return std::max(margins_.top, RunningLineBottom(lineHeight, 0.0) + lineHeight / 2.0);
    }
    double BodyBottom() const { return pages_.back().height - margins_.bottom; }
    double BodyLeft() const { return margins_.left; }
    double BodyWidth() const { return PageWidth() - margins_.left - margins_.right; }

    void StartPage() {
        ReportPage page;
        page.orientation = orientation_;
        const bool landscape = orientation_ == kOrientationLandscape;
        page.width = landscape ? paper_.height : paper_.width;
        page.height = landscape ? paper_.width : paper_.height;
        pages_.push_back(std::move(page));
        y_ = BodyTop();
        hasContent_ = false;
        PlaceRunningLine();
    }

    void PlaceRunningLine() {
        const std::vector<PlacedText> line = LayOutRunningLine(
            RunningLineOnPage(document_.RunningLine(), static_cast<int>(pages_.size())),
            document_.RunningLineFont(), measure_, BodyLeft(), BodyWidth(), margins_.top);
        std::vector<PlacedText>& texts = pages_.back().texts;
        texts.insert(texts.end(), line.begin(), line.end());
    }

    double LineHeightOf(const std::string& line, const FontSpec& font) const {
        return line.empty() ? measure_.LineHeight(font)
                            : measure_.WrappedHeight(line, BodyWidth(), font);
    }

    double ParagraphHeight(const ReportBlock& block) const {
        double height = SpaceBefore(block.style) + block.style.spaceAfterPt;
        for (const std::string& line : SplitLines(block.text)) {
            height += LineHeightOf(line, block.style.font);
        }
        return height;
    }

    // The least of a block that must stand on the page with the titles before it.
    double FirstPartHeight(const ReportBlock& block) const {
        switch (block.kind) {
            case BlockKind::Paragraph:
                return SpaceBefore(block.style) +
                       LineHeightOf(SplitLines(block.text).front(), block.style.font);
            case BlockKind::Table: {
                const TableGeometry geometry =
                    MeasureTable(*block.table, block.style.font, measure_, BodyWidth());
                const std::size_t rows =
                    std::min(geometry.rowHeights.size(),
                             static_cast<std::size_t>(block.table->FixedRows()) + 1);
                double height = 0.0;
                for (std::size_t r = 0; r < rows; ++r) {
                    height += geometry.rowHeights[r];
                }
                return height;
            }
            case BlockKind::Plot:
                return kPlotMinShare * (BodyBottom() - BodyTop());
            case BlockKind::NewPage:
            case BlockKind::Orientation:
                return 0.0;
        }
        return 0.0;
    }

    // A title, the titles and blank lines after it, and the first part of what follows.
    double ChainHeight(std::size_t first) const {
        const std::vector<ReportBlock>& blocks = document_.Blocks();
        double height = 0.0;
        std::size_t i = first;
        while (i < blocks.size() &&
               (KeepsWithNext(blocks[i]) || (i > first && IsBlank(blocks[i])))) {
            height += ParagraphHeight(blocks[i]);
            ++i;
        }
        if (i < blocks.size()) {
            height += FirstPartHeight(blocks[i]);
        }
        return height;
    }

    void PlaceParagraph(const ReportBlock& block) {
        double space = y_ == BodyTop() ? 0.0 : SpaceBefore(block.style);
        // A blank line that does not fit is no reason for a page of its own.
        if (IsBlank(block) && y_ + space + measure_.LineHeight(block.style.font) > BodyBottom()) {
            return;
        }
        for (const std::string& line : SplitLines(block.text)) {
            const double height = LineHeightOf(line, block.style.font);
            if (hasContent_ && y_ + space + height > BodyBottom()) {
                StartPage();
                space = 0.0;
            }
            pages_.back().texts.push_back(PlacedText{line, block.style.font, TextAlign::Left,
                                                     BodyLeft(), y_ + space, BodyWidth(), height});
            y_ += space + height;
            space = 0.0;
            hasContent_ = true;
        }
        y_ += block.style.spaceAfterPt;
    }

    void PlaceRow(const ResultTable& table, const TableGeometry& geometry,
                  const std::vector<std::int32_t>& columns, std::int32_t row,
                  std::int32_t tableNumber) {
        ReportPage& page = pages_.back();
        const double height = geometry.rowHeights[static_cast<std::size_t>(row)];
        const auto widthOf = [&](std::int32_t column) {
            return geometry.columnWidths[static_cast<std::size_t>(column)];
        };
        double x = BodyLeft();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::int32_t c = columns[i];
            const CellSpan* span = SpanAt(table, row, c);
            // A merged heading is one cell over those of its columns that stand side by
            // side here, with its text in each band it reaches.
            if (span != nullptr && c > span->firstColumn && i > 0 && columns[i - 1] == c - 1) {
                x += widthOf(c);
                continue;
            }
            double width = widthOf(c);
            if (span != nullptr) {
                for (std::size_t k = i + 1;
                     k < columns.size() && columns[k] == columns[k - 1] + 1 &&
                     columns[k] <= span->lastColumn;
                     ++k) {
                    width += widthOf(columns[k]);
                }
            }
            const std::int32_t source = span != nullptr ? span->firstColumn : c;
            const CellStyle& style = table.Style(row, source);
            PlacedCell cell;
            cell.text = table.Text(row, source);
            cell.font = geometry.font;
            cell.font.bold = style.bold;
            cell.align = AlignOf(style.align);
            cell.shaded = style.shaded;
            // A tall first row is there for its headings to wrap in.
            cell.wrap = row == 0 && table.FirstRowHeight() > 0;
            cell.x = x;
            cell.y = y_;
            cell.width = width;
            cell.height = height;
            cell.padding = kCellPaddingX * geometry.scale;
            page.cells.push_back(std::move(cell));
            x += widthOf(c);
        }
        page.tableRows.emplace_back(tableNumber, row);
        y_ += height;
        hasContent_ = true;
    }

    void PlaceHeadings(const ResultTable& table, const TableGeometry& geometry,
                       const std::vector<std::int32_t>& columns, std::int32_t tableNumber) {
        for (std::int32_t r = 0; r < table.FixedRows(); ++r) {
            PlaceRow(table, geometry, columns, r, tableNumber);
        }
    }

    void PlaceTable(const ResultTable& table, const FontSpec& font, std::int32_t tableNumber) {
        if (table.Rows() == 0 || table.Columns() == 0) {
            return;
        }
        const TableGeometry geometry = MeasureTable(table, font, measure_, BodyWidth());
        const auto heightOf = [&](std::int32_t row) {
            return geometry.rowHeights[static_cast<std::size_t>(row)];
        };
        double start = 0.0;
        for (std::int32_t r = 0; r < std::min(table.Rows(), table.FixedRows() + 1); ++r) {
            start += heightOf(r);
        }
        for (std::size_t band = 0; band < geometry.bands.size(); ++band) {
            const std::vector<std::int32_t> columns = BandColumns(table, geometry.bands[band]);
            // The columns of a band that did not fit go on over the page, as rows do.
            if (hasContent_ && (band > 0 || y_ + start > BodyBottom())) {
                StartPage();
            }
            PlaceHeadings(table, geometry, columns, tableNumber);
            for (std::int32_t r = table.FixedRows(); r < table.Rows(); ++r) {
                // A row that does not fit goes over, under the headings again; a page takes
                // at least one row whatever its height, so the table always ends.
                if (y_ + heightOf(r) > BodyBottom() && !OnlyHeadingsOnPage(table, tableNumber)) {
                    StartPage();
                    PlaceHeadings(table, geometry, columns, tableNumber);
                }
                PlaceRow(table, geometry, columns, r, tableNumber);
            }
        }
    }

    // Whether this page holds the table's heading rows and nothing of its body yet.
    bool OnlyHeadingsOnPage(const ResultTable& table, std::int32_t tableNumber) const {
        const auto& rows = pages_.back().tableRows;
        for (const auto& [number, row] : rows) {
            if (number == tableNumber && row >= table.FixedRows()) {
                return false;
            }
        }
        return true;
    }

    // The plot takes the rest of the text area, or a new page when too little is left.
    void PlacePlot(const std::shared_ptr<const PlotSeries>& plot) {
        if (hasContent_ && BodyBottom() - y_ < kPlotMinShare * (BodyBottom() - BodyTop())) {
            StartPage();
        }
        pages_.back().plots.push_back(
            PlacedPlot{plot, BodyLeft(), y_, BodyWidth(), BodyBottom() - y_});
        y_ = BodyBottom();
        hasContent_ = true;
    }

    const ReportDocument& document_;
    const TextMeasure& measure_;
    PaperSize paper_;
    PageMargins margins_;
    std::vector<ReportPage> pages_;
    std::int32_t orientation_ = kOrientationPortrait;
    double y_ = 0.0;
    bool hasContent_ = false;
};

}  // namespace

TableGeometry MeasureTable(const ResultTable& table, const FontSpec& font,
                           const TextMeasure& measure, double availableWidth) {
    TableGeometry geometry;
    geometry.font = font;
    const auto fontOf = [&font](bool bold) {
        FontSpec cellFont = font;
        cellFont.bold = bold;
        return cellFont;
    };
    const auto twips = [](double points) {
        return static_cast<std::int32_t>(std::ceil(points / kPointsPerTwip));
    };

    // Widths and the first row's height at full size, by the grid's own rules.
    const std::vector<std::int32_t> widths =
        ShownColumnWidths(table, [&](const std::string& text, bool bold) {
            return twips(measure.TextWidth(text, fontOf(bold)) + 2.0 * kCellPaddingX);
        });
    double total = 0.0;
    for (const std::int32_t width : widths) {
        geometry.columnWidths.push_back(std::max(kMinColumnWidth, width * kPointsPerTwip));
        total += geometry.columnWidths.back();
    }
    const double lineRow = measure.LineHeight(font) + 2.0 * kCellPaddingY;
    for (std::int32_t r = 0; r < table.Rows(); ++r) {
        geometry.rowHeights.push_back(lineRow);
    }
    if (table.Rows() > 0) {
        std::vector<std::int32_t> shown;
        for (const double width : geometry.columnWidths) {
            shown.push_back(twips(width));
        }
        const std::int32_t first = ShownFirstRowHeight(
            table, shown, [&](const std::string& text, bool bold, std::int32_t width) {
                return twips(measure.WrappedHeight(
                                 text, width * kPointsPerTwip - 2.0 * kCellPaddingX, fontOf(bold)) +
                             2.0 * kCellPaddingY);
            });
        geometry.rowHeights[0] = std::max(lineRow, first * kPointsPerTwip);
    }

    // Too wide: everything shrinks together, so the texts still fit their cells, but not
    // below a readable size; a band holds the label columns and at least one more, and
    // those shrink further when even they are too wide.
    const std::int32_t labels = std::clamp(table.FixedColumns(), 0, table.Columns());
    if (total > availableWidth && total > 0.0) {
        const double readable =
            font.sizePt > kReadableTablePt ? kReadableTablePt / font.sizePt : 1.0;
        double narrowestBand = 0.0;
        double widestOther = 0.0;
        for (std::int32_t c = 0; c < table.Columns(); ++c) {
            const double width = geometry.columnWidths[static_cast<std::size_t>(c)];
            if (c < labels) {
                narrowestBand += width;
            } else {
                widestOther = std::max(widestOther, width);
            }
        }
        narrowestBand += widestOther;
        geometry.scale = std::max(availableWidth / total, readable);
        if (narrowestBand * geometry.scale > availableWidth) {
            geometry.scale = availableWidth / narrowestBand;
        }
        for (double& width : geometry.columnWidths) {
            width *= geometry.scale;
        }
        for (double& height : geometry.rowHeights) {
            height *= geometry.scale;
        }
        geometry.font.sizePt *= geometry.scale;
    }
    geometry.bands = BandsOf(geometry.columnWidths, labels, availableWidth);
    return geometry;
}

std::vector<PlacedText> LayOutRunningLine(const RunningLineParts& parts, const FontSpec& font,
                                          const TextMeasure& measure, double left, double width,
                                          double marginTop) {
    const double height = measure.LineHeight(font);
    const std::array<std::string, 3> texts{parts.left, parts.centre, parts.right};
    std::array<double, 3> widths{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        widths[i] = texts[i].empty() ? 0.0 : measure.TextWidth(texts[i], font);
    }
    const double gap = kRunningLineGapEm * font.sizePt;
    const RunningLineArrangement arrangement =
        ArrangeRunningLine(widths, width, gap, RunningLinesRoom(height, marginTop));

    std::vector<PlacedText> placed;
    const double top = RunningLineTop(height, arrangement.lines, marginTop);
    const std::array<TextAlign, 3> aligns{TextAlign::Left, TextAlign::Centre, TextAlign::Right};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        placed.push_back(PlacedText{
            Shortened(texts[i], arrangement.room[i], font, measure, aligns[i] == TextAlign::Right),
            font, aligns[i], left, top + arrangement.line[i] * height, width, height});
    }
    return placed;
}

std::vector<ReportPage> LayOutReport(const ReportDocument& document, const TextMeasure& measure,
                                     const PageSetup& page) {
    return Paginator(document, measure, page).Run();
}

}  // namespace views
