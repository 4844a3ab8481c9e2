/*
 * Prints a report on a QPrinter or into a PDF in two stages: layout in points, then painting in
 * device pixels. PaintReport has LayOutForPrinter set up the printer and measure text on that same
 * device through DeviceTextMeasure, then PaintPage draws each page with one scale factor.
 * WriteReportPdf takes the same road into a temporary file and renames it at the end. Plots are
 * drawn by a callback, which SetReportPlotPainter must install before painting, or they are left
 * out.
 */
#include "ReportPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <cstdio>
#include <utility>

#include "Error.h"

namespace app {

namespace {

inline constexpr std::int32_t kErrPrinter = 482;  // "Printer error"
inline constexpr std::int32_t kErrFileAccess = 75;
inline constexpr double kBorderPt = 0.5;

PlotPainter& CurrentPlotPainter() {
    static PlotPainter painter;
    return painter;
}

QFont FontOf(const views::FontSpec& spec) {
    QFont font(QString::fromStdString(spec.name));
    // Qt accepts only point sizes above 0, so a missing or negative size becomes 1 point.
    font.setPointSizeF(spec.sizePt > 0.0 ? spec.sizePt : 1.0);
    font.setBold(spec.bold);
    return font;
}

Qt::Alignment AlignmentOf(views::TextAlign align) {
    switch (align) {
        case views::TextAlign::Left:
            return Qt::AlignLeft;
        case views::TextAlign::Centre:
            return Qt::AlignHCenter;
        case views::TextAlign::Right:
            return Qt::AlignRight;
    }
    // Reached only by a value outside the enumeration.
    return Qt::AlignLeft;
}

QPageLayout::Orientation QtOrientation(std::int32_t orientation) {
    return orientation == views::kOrientationLandscape ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait;
}

// Device pixels per point on the printer.
double PixelsPerPoint(const QPrinter& printer) { return printer.resolution() / 72.0; }

views::PaperSize PaperOf(const QPrinter& printer) {
    const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Point);
    return views::PaperSize{size.width(), size.height()};
}

// Full page and zero margins put the origin at the paper's corner, so layout positions count from
// the paper's edge and not from the printable area.
void PreparePrinter(QPrinter& printer, std::int32_t firstOrientation) {
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printer.setPageOrientation(QtOrientation(firstOrientation));
}

// The factor k is device pixels per point: at 600 dpi it is 600 / 72 = 8.33, so 72 points span 600
// pixels. Texts come first, then cells, then plots, and where they overlap the later ones cover
// the earlier.
void PaintPage(QPainter& painter, const views::ReportPage& page, double k) {
    const auto rect = [k](double x, double y, double width, double height) {
        return QRectF(x * k, y * k, width * k, height * k);
    };
    for (const views::PlacedText& text : page.texts) {
        painter.setFont(FontOf(text.font));
        painter.setPen(Qt::black);
        painter.drawText(rect(text.x, text.y, text.width, text.height),
                         AlignmentOf(text.align) | Qt::AlignTop | Qt::TextWordWrap,
                         QString::fromStdString(text.text));
    }
    QPen border(QColor(128, 128, 128));
    border.setWidthF(kBorderPt * k);
    const QColor shade(QRgb(views::kShadeColour));
    for (const views::PlacedCell& cell : page.cells) {
        const QRectF box = rect(cell.x, cell.y, cell.width, cell.height);
        // The background goes first, since filling after the border or the text would paint over
        // them.
        painter.fillRect(box, cell.shaded ? shade : QColor(Qt::white));
        // Set again for each cell, because the text of the cell before left a black pen.
        painter.setPen(border);
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.setFont(FontOf(cell.font));
        // Padding narrows the text box at left and right only; the text is centred in the full
        // height.
        const QRectF inner = box.adjusted(cell.padding * k, 0, -cell.padding * k, 0);
        painter.drawText(inner,
                         AlignmentOf(cell.align) | Qt::AlignVCenter |
                             (cell.wrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                         QString::fromStdString(cell.text));
    }
    for (const views::PlacedPlot& plot : page.plots) {
        if (const PlotPainter& paint = CurrentPlotPainter()) {
            // Saving and restoring keeps the callback's pens, fonts and transforms out of later
            // drawing.
            painter.save();
            paint(painter, rect(plot.x, plot.y, plot.width, plot.height), plot.plot);
            painter.restore();
        }
    }
}

}  // namespace

// Holds a reference to the device, which must outlive this object. At 600 dpi a pixel is 72 / 600
// = 0.12 points; the vertical resolution serves for widths too.
DeviceTextMeasure::DeviceTextMeasure(QPaintDevice& device)
    : device_(device), pointsPerPixel_(72.0 / device.logicalDpiY()) {}

double DeviceTextMeasure::LineHeight(const views::FontSpec& font) const {
    return QFontMetricsF(FontOf(font), &device_).height() * pointsPerPixel_;
}

double DeviceTextMeasure::TextWidth(const std::string& text, const views::FontSpec& font) const {
    return QFontMetricsF(FontOf(font), &device_).horizontalAdvance(QString::fromStdString(text)) *
           pointsPerPixel_;
}

double DeviceTextMeasure::WrappedHeight(const std::string& text, double width,
                                        const views::FontSpec& font) const {
    const QFontMetricsF metrics(FontOf(font), &device_);
    // The metrics work in device pixels, so the width is converted from points first; the very
    // tall box leaves the height free to grow with the number of lines.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width / pointsPerPixel_, 1.0e6),
                                               Qt::TextWordWrap, QString::fromStdString(text));
    // Empty text has no bounds of its own and still takes one line.
    return std::max(bounds.height(), metrics.height()) * pointsPerPixel_;
}

void SetReportPlotPainter(PlotPainter painter) { CurrentPlotPainter() = std::move(painter); }

std::vector<views::ReportPage> LayOutForPrinter(QPrinter& printer,
                                                const views::ReportDocument& document) {
    PreparePrinter(printer, document.FirstOrientation());
    // The paper size is read with the printer in portrait, so the layout gets the same size
    // whichever way the first page lies. The first page's orientation is put back afterwards,
    // before any painter starts.
    printer.setPageOrientation(QPageLayout::Portrait);
    const views::PaperSize paper = PaperOf(printer);
    printer.setPageOrientation(QtOrientation(document.FirstOrientation()));
    const DeviceTextMeasure measure(printer);
    return views::LayOutReport(document, measure, paper);
}

void PaintReport(QPrinter& printer, const views::ReportDocument& document) {
    const std::vector<views::ReportPage> pages = LayOutForPrinter(printer, document);
    QPainter painter;
    // Starting the painter opens the first page, so the layout call above must already have set
    // its orientation.
    if (!painter.begin(&printer)) {
        halvo::Raise(kErrPrinter, "PaintReport", "The printer could not start the report.");
    }
    const double k = PixelsPerPoint(printer);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The first page is already open, and a new page here would leave a blank sheet. For later
        // pages the orientation must be set before newPage, as it takes effect with the next page.
        if (i > 0) {
            printer.setPageOrientation(QtOrientation(pages[i].orientation));
            printer.newPage();
        }
        PaintPage(painter, pages[i], k);
    }
    painter.end();
}

void WriteReportPdf(const views::ReportDocument& document, const std::string& path) {
    // Writing beside the target leaves an existing report untouched until the new one is complete.
    const std::string temporary = path + ".new";
    {
        // The inner block destroys the printer before the rename, so the file is finished and
        // closed by then.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(QString::fromStdString(temporary));
        PaintReport(printer, document);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Leaves no half-named file behind when the rename fails.
        std::remove(temporary.c_str());
        halvo::Raise(kErrFileAccess, "WriteReportPdf",
                     "An error occurred while writing file: " + path);
    }
}

}  // namespace app
