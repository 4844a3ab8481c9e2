#include "ReportPainter.h"

#include <QChart>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "AtomicFile.h"
#include "Error.h"
#include "PlotChart.h"
#include "PrintReport.h"

namespace app {

namespace {

inline constexpr std::int32_t kErrPrinter = 482;  // "Printer error"
// The chart is built at the size a screen of 96 pixels to the inch would show the box.
inline constexpr double kChartPixelsPerPoint = 96.0 / 72.0;
inline constexpr double kBorderPt = 0.5;

// The font at the size that the scale asks of it: 1 where a point is a point on the
// device, less or more on a preview drawn smaller or larger than the paper. Hinting is
// off so that the texts keep the widths the layout measured at any size. Letters are
// never joined into ligatures, so that the text of a PDF reads back as it was printed.
QFont FontOf(const views::FontSpec& wanted, double scale = 1.0) {
    QFont font(QString::fromStdString(wanted.name));
    const double size = wanted.sizePt * scale;
    font.setPointSizeF(size > 0.1 ? size : 0.1);
    font.setBold(wanted.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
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
    return Qt::AlignLeft;
}

QPageLayout::Orientation QtOrientation(std::int32_t orientation) {
    return orientation == views::kOrientationLandscape ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait;
}

// Device pixels per point on the printer.
double PixelsPerPoint(const QPrinter& printer) { return printer.resolution() / 72.0; }

QPageSize PageSizeOf(const views::PaperSize& paper) {
    return QPageSize(QSizeF(paper.width, paper.height), QPageSize::Point);
}

// The layout paints in the paper's own coordinates, margins included.
void PreparePrinter(QPrinter& printer, const views::PaperSize& paper,
                    std::int32_t firstOrientation) {
    printer.setFullPage(true);
    printer.setPageSize(PageSizeOf(paper));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printer.setPageOrientation(QtOrientation(firstOrientation));
}

void PaintPlot(QPainter& painter, const views::PlotSeries& plot, const QRectF& box,
               const QSizeF& chartSize) {
    QGraphicsScene scene;
    auto* chart = new QChart();
    chart->legend()->hide();
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), chartSize));
    SetUpChartAxes(*chart, plot, chartSize);
    painter.save();
    scene.render(&painter, box, QRectF(QPointF(0, 0), chartSize), Qt::KeepAspectRatio);
    painter.restore();
}

}  // namespace

void CopyChartPicture(const views::PlotSeries& plot, const QSize& size, double pixelRatio) {
    QImage picture(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QSizeF chartSize(size);
        PaintPlot(painter, plot, QRectF(QPointF(0, 0), chartSize), chartSize);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picture);
}

void PaintReportPage(QPainter& painter, const views::ReportPage& page, double k) {
    const double fontScale = k * 72.0 / painter.device()->logicalDpiY();
    const auto rect = [k](double x, double y, double width, double height) {
        return QRectF(x * k, y * k, width * k, height * k);
    };
    for (const views::PlacedText& text : page.texts) {
        painter.setFont(FontOf(text.font, fontScale));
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
        painter.fillRect(box, cell.shaded ? shade : QColor(Qt::white));
        painter.setPen(border);
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.setFont(FontOf(cell.font, fontScale));
        const QRectF inner = box.adjusted(cell.padding * k, 0, -cell.padding * k, 0);
        painter.drawText(inner,
                         AlignmentOf(cell.align) | Qt::AlignVCenter |
                             (cell.wrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                         QString::fromStdString(cell.text));
    }
    for (const views::PlacedPlot& plot : page.plots) {
        PaintPlot(painter, *plot.plot, rect(plot.x, plot.y, plot.width, plot.height),
                  QSizeF(plot.width * kChartPixelsPerPoint, plot.height * kChartPixelsPerPoint));
    }
}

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
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width / pointsPerPixel_, 1.0e6),
                                               Qt::TextWordWrap, QString::fromStdString(text));
    return std::max(bounds.height(), metrics.height()) * pointsPerPixel_;
}

namespace {

// The laid-out pages on the printer, from its first page on, each in its orientation;
// the run stops after a page when the user asks it to.
PrintOutcome PaintPages(QPrinter& printer, const std::vector<views::ReportPage>& pages,
                        const PrintProgress& progress) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        halvo::Raise(kErrPrinter, "PaintReport", "The printer could not start the report.");
    }
    const double k = PixelsPerPoint(printer);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (progress.pageStarting) {
            progress.pageStarting(static_cast<int>(i) + 1);
        }
        if (i > 0) {
            printer.setPageOrientation(QtOrientation(pages[i].orientation));
            printer.newPage();
        }
        PaintReportPage(painter, pages[i], k);
        if (progress.stopRequested && progress.stopRequested()) {
            painter.end();
            return PrintOutcome::Cancelled;
        }
    }
    painter.end();
    return PrintOutcome::Printed;
}

}  // namespace

views::PageSetup PageSetupOf(const QPageLayout& layout) {
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    return views::PageSetup{
        views::PaperSize{size.width(), size.height()},
        views::PageMargins{margins.left(), margins.top(), margins.right(), margins.bottom()}};
}

QPageLayout PageLayoutOf(const views::PageSetup& page, std::int32_t orientation) {
    const views::PageMargins margins = page.margins.value_or(views::ReportMargins());
    return QPageLayout(PageSizeOf(page.paper), QtOrientation(orientation),
                       QMarginsF(margins.left, margins.top, margins.right, margins.bottom),
                       QPageLayout::Point);
}

std::vector<views::ReportPage> LayOutForPrinter(QPrinter& printer,
                                                const views::ReportDocument& document,
                                                const views::PageSetup& page) {
    PreparePrinter(printer, page.paper, document.FirstOrientation());
    const DeviceTextMeasure measure(printer);
    return views::LayOutReport(document, measure, page);
}

PrintOutcome PaintReport(QPrinter& printer, const views::ReportDocument& document,
                         const views::PageSetup& page, const PrintProgress& progress) {
    const std::vector<views::ReportPage> pages = LayOutForPrinter(printer, document, page);
    if (progress.stopRequested) {
        // A printer cannot be given back a job it has begun: the pages are painted once into
        // a scratch file, where the user can stop them, and reach the printer only when they
        // are all there.
        QTemporaryDir scratch;
        if (!scratch.isValid()) {
            halvo::Raise(kErrPrinter, "PaintReport", "No temporary folder for the report.");
        }
        QPrinter rehearsal(QPrinter::HighResolution);
        rehearsal.setOutputFormat(QPrinter::PdfFormat);
        rehearsal.setOutputFileName(scratch.filePath("pages.pdf"));
        rehearsal.setResolution(printer.resolution());
        PreparePrinter(rehearsal, page.paper, document.FirstOrientation());
        if (PaintPages(rehearsal, pages, progress) == PrintOutcome::Cancelled) {
            return PrintOutcome::Cancelled;
        }
    }
    return PaintPages(printer, pages, {});
}

PrintOutcome WriteReportPdf(const views::ReportDocument& document, const std::string& path,
                            const views::PageSetup& page, const PrintProgress& progress) {
    // The printer writes only to a file of its own naming: the pages go to a scratch
    // file first, and the user's file is replaced in one step when they are all there.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        halvo::Raise(kErrPrinter, "WriteReportPdf", "No temporary folder for the report.");
    }
    const QString pages = scratch.filePath("report.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pages);
        if (PaintPages(printer, LayOutForPrinter(printer, document, page), progress) ==
            PrintOutcome::Cancelled) {
            return PrintOutcome::Cancelled;
        }
    }
    QFile file(pages);
    if (!file.open(QIODevice::ReadOnly)) {
        halvo::Raise(kErrPrinter, "WriteReportPdf", "The report's pages could not be read back.");
    }
    const QByteArray bytes = file.readAll();
    halvo::WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return PrintOutcome::Printed;
}

}  // namespace app
