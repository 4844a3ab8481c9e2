// The report's pages on a printer, a PDF file or the preview: lays the document out with
// the fonts of the device and draws what the layout placed, page by page, each page in
// its own orientation. A plot is the plot view's chart, drawn to fit its box; the same
// drawing, at the size of the window's chart, is the picture printing leaves on the
// clipboard.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ReportDocument.h"
#include "ReportLayout.h"

class QPageLayout;
class QPaintDevice;
class QPainter;
class QPrinter;
class QSize;

namespace app {

// Text sizes in points as the device will draw them.
class DeviceTextMeasure : public views::TextMeasure {
public:
    explicit DeviceTextMeasure(QPaintDevice& device);
    double LineHeight(const views::FontSpec& font) const override;
    double TextWidth(const std::string& text, const views::FontSpec& font) const override;
    double WrappedHeight(const std::string& text, double width,
                         const views::FontSpec& font) const override;

private:
    QPaintDevice& device_;
    double pointsPerPixel_;
};

// Puts the plot's chart on the clipboard, in place of whatever the clipboard held, as a
// picture of the size (device-independent pixels) at the ratio of device pixels given.
void CopyChartPicture(const views::PlotSeries& plot, const QSize& size, double pixelRatio);

// One laid-out page, k device pixels to the point, from the painter's origin.
void PaintReportPage(QPainter& painter, const views::ReportPage& page, double k);

// What a print run tells and asks page by page: the page (from 1) it is about to paint,
// and, once that page is painted, whether the user has asked it to stop. Either may be
// left empty.
struct PrintProgress {
    std::function<void(int page)> pageStarting;
    std::function<bool()> stopRequested;
};

enum class PrintOutcome {
    Printed,
    Cancelled,  // stopped after a page at the user's request: nothing of it was kept
};

// The paper and margins of a page set-up dialog's choice.
views::PageSetup PageSetupOf(const QPageLayout& layout);
// What a page set-up dialog opens on: the paper and its margins (without any chosen, the
// report's own) in the report's orientation.
QPageLayout PageLayoutOf(const views::PageSetup& page, std::int32_t orientation);

// The document's pages on the printer, from its first page on, on the paper and margins
// given. The printer is set to full-page painting on that paper; a printer that cannot
// start raises 482. A run the user stops sends the printer nothing.
[[nodiscard]] PrintOutcome PaintReport(QPrinter& printer, const views::ReportDocument& document,
                                       const views::PageSetup& page,
                                       const PrintProgress& progress = {});

// The pages the document takes on the printer and paper, without painting.
std::vector<views::ReportPage> LayOutForPrinter(QPrinter& printer,
                                                const views::ReportDocument& document,
                                                const views::PageSetup& page);

// The document as a PDF file on the paper and margins given, which replaces the file at
// the path only when complete: a run stopped part-way leaves the file as it was, or none.
// Raises when the file cannot be written.
[[nodiscard]] PrintOutcome WriteReportPdf(const views::ReportDocument& document,
                                          const std::string& path,
                                          const views::PageSetup& page = {},
                                          const PrintProgress& progress = {});

}  // namespace app
