/*
 * Shows laid-out pages as pictures on a scrolling desk. ShowDocument takes the pages from the
 * printer's layout, Relayout turns them, the zoom and the viewport size into one rectangle per
 * page, and Desk paints those rectangles, rendering a page's picture the first time it is needed.
 * Pages, rectangles and pictures share one index, so a change to the pages or the zoom must be
 * followed by Relayout before anything is painted or scrolled.
 */
#include "ReportPreview.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ReportPainter.h"

namespace app {

namespace {

inline constexpr double kGap = 12.0;             // pixels between and around pages
inline constexpr double kThumbnailScale = 0.25;  // pixels per point

}  // namespace

// setGeometry places the client area without the frame, so the frame's thickness is taken off the
// area first. With 8 pixels at the left, right and bottom and 31 at the top, an area of 1920 by
// 1040 gives a client of 1904 by 1001 at (8, 31).
void FillAvailableArea(QWidget& window, const QRect& available) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    window.setGeometry(available.marginsRemoved(margins));
}

DeskLayout LayOutDesk(const std::vector<views::ReportPage>& pages, PreviewZoom zoom,
                      const QSizeF& viewport) {
    DeskLayout desk;
    // Without pages the largest width and height would stay zero, and the scales below divide by
    // them.
    if (pages.empty()) {
        return desk;
    }
    // The zoom from the largest page, so that every page fits as the zoom promises.
    double widest = 0.0;
    double tallest = 0.0;
    for (const views::ReportPage& page : pages) {
        widest = std::max(widest, page.width);
        tallest = std::max(tallest, page.height);
    }
    // At least one pixel of room keeps the scale above zero when the viewport is smaller than its
    // gaps.
    const double roomWidth = std::max(1.0, viewport.width() - 2.0 * kGap);
    const double roomHeight = std::max(1.0, viewport.height() - 2.0 * kGap);
    int perRow = 1;
    switch (zoom) {
        case PreviewZoom::WholePage:
            desk.pixelsPerPoint = std::min(roomWidth / widest, roomHeight / tallest);
            break;
        case PreviewZoom::PageWidth:
            desk.pixelsPerPoint = roomWidth / widest;
            break;
        case PreviewZoom::TwoPages:
            perRow = 2;
            // Two cells and the gap between them share the width, hence one gap less and twice the
            // widest page.
            desk.pixelsPerPoint =
                std::min((roomWidth - kGap) / (2.0 * widest), roomHeight / tallest);
            break;
        case PreviewZoom::Thumbnail:
            desk.pixelsPerPoint = kThumbnailScale;
            // A row of n pages has n - 1 gaps, so one gap is added to the room before dividing.
            // Pages 600 points wide are 150 pixels here: a viewport of 800 leaves 776, and 788 /
            // 162 gives 4 to a row.
            perRow = std::max(
                1, static_cast<int>((roomWidth + kGap) / (widest * kThumbnailScale + kGap)));
            break;
    }
    const double k = desk.pixelsPerPoint;
    const double cellWidth = widest * k;
    const double cellHeight = tallest * k;
    // Rounded up, so that a part-filled last row counts: 5 pages at 2 to a row take 3 rows.
    const int rows = (static_cast<int>(pages.size()) + perRow - 1) / perRow;
    // Never narrower than the viewport, so that a narrow row can be centred; when the pages need
    // more, the left margin comes out as exactly one gap.
    const double deskWidth = std::max(viewport.width(), perRow * cellWidth + (perRow + 1) * kGap);
    const double left = (deskWidth - (perRow * cellWidth + (perRow - 1) * kGap)) / 2.0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int row = static_cast<int>(i) / perRow;
        const int column = static_cast<int>(i) % perRow;
        // Each page centred in its cell, upright or on its side.
        const double width = pages[i].width * k;
        const double height = pages[i].height * k;
        const double x = left + column * (cellWidth + kGap) + (cellWidth - width) / 2.0;
        const double y = kGap + row * (cellHeight + kGap) + (cellHeight - height) / 2.0;
        desk.pages.emplace_back(x, y, width, height);
    }
    desk.size = QSizeF(deskWidth, std::max(viewport.height(), rows * (cellHeight + kGap) + kGap));
    return desk;
}

// The surface the pages lie on.
class ReportPreview::Desk : public QWidget {
public:
    explicit Desk(ReportPreview& preview) : QWidget(&preview), preview_(preview) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(160, 160, 165));
        const DeskLayout& layout = preview_.layout_;
        for (std::size_t i = 0; i < layout.pages.size(); ++i) {
            const QRectF& box = layout.pages[i];
            // The margin of 4 pixels takes in the shadow, which reaches 3 pixels past the page;
            // without it a strip holding only shadow would be left unpainted.
            if (!box.adjusted(-4, -4, 4, 4).intersects(QRectF(event->rect()))) {
                continue;
            }
            painter.fillRect(box.translated(3, 3), QColor(90, 90, 90));
            painter.drawImage(box.topLeft(), Drawn(i, box.size()));
        }
    }

private:
    const QImage& Drawn(std::size_t index, const QSizeF& size) {
        auto it = preview_.drawn_.find(index);
        if (it == preview_.drawn_.end()) {
            // Rounded up so that a fraction of a pixel at the right or bottom edge is not cut off.
            QImage image(QSize(static_cast<int>(std::ceil(size.width())),
                               static_cast<int>(std::ceil(size.height()))),
                         QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            PaintReportPage(painter, preview_.pages_[index], preview_.layout_.pixelsPerPoint);
            it = preview_.drawn_.emplace(index, std::move(image)).first;
        }
        return it->second;
    }

    ReportPreview& preview_;
};

ReportPreview::ReportPreview(QWidget* parent) : QScrollArea(parent) {
    desk_ = new Desk(*this);
    setWidget(desk_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

void ReportPreview::ShowDocument(QPrinter& printer, const views::ReportDocument& document,
                                 const views::PageSetup& page) {
    pages_ = LayOutForPrinter(printer, document, page);
    Relayout();
    ShowPage(1);
}

void ReportPreview::SetZoom(PreviewZoom zoom) {
    // Read before the zoom changes, because the scroll position only tells the page together with
    // the rectangles it was set for.
    const int page = CurrentPage();
    zoom_ = zoom;
    Relayout();
    ShowPage(page);
}

void ReportPreview::ShowPage(int page) {
    // Callers may step past either end: page 0 or one beyond the last leaves the view where it is.
    if (page < 1 || page > PageCount()) {
        return;
    }
    const QRectF& box = layout_.pages[static_cast<std::size_t>(page - 1)];
    verticalScrollBar()->setValue(static_cast<int>(box.top() - kGap));
}

int ReportPreview::CurrentPage() const {
    // Adds back the gap ShowPage took off, so the page just scrolled to is the one found, unless
    // the scroll bar stopped short at its end.
    const double top = verticalScrollBar()->value() + kGap;
    for (std::size_t i = 0; i < layout_.pages.size(); ++i) {
        if (layout_.pages[i].bottom() > top) {
            return static_cast<int>(i) + 1;
        }
    }
    return PageCount();
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    Relayout();
}

void ReportPreview::Relayout() {
    layout_ = LayOutDesk(pages_, zoom_, QSizeF(viewport()->size()));
    // The pictures were rendered at the old scale or from the old pages, and their index alone
    // would not show that.
    drawn_.clear();
    desk_->resize(layout_.size.toSize());
    // A desk that keeps its size gets no repaint from the resize, though its pages may differ.
    desk_->update();
}

}  // namespace app
