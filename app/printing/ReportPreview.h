// The preview of the report: the pages exactly as the printer lays them out, each in its
// own orientation, on a grey desk, at one of four zooms. Pages are drawn when they come
// into view and kept as pictures until the zoom or the document changes.
#pragma once

#include <QScrollArea>
#include <map>
#include <vector>

#include "ReportLayout.h"

class QPrinter;

namespace app {

enum class PreviewZoom { WholePage, PageWidth, TwoPages, Thumbnail };

// Where each page stands on the desk at a zoom, in pixels; widget-free apart from Qt's
// rectangle type.
struct DeskLayout {
    double pixelsPerPoint = 1.0;
    std::vector<QRectF> pages;
    QSizeF size;
};
DeskLayout LayOutDesk(const std::vector<views::ReportPage>& pages, PreviewZoom zoom,
                      const QSizeF& viewport);

// The preview fills the screen's available area with its whole window, frame included:
// the frame's top-left at the area's and the client area the rest, so that the title bar
// stays on the screen. A window not framed yet has no frame to leave room for.
void FillAvailableArea(QWidget& window, const QRect& available);

class ReportPreview : public QScrollArea {
    Q_OBJECT

public:
    explicit ReportPreview(QWidget* parent = nullptr);

    // The document's pages as the printer lays them out on the paper and margins given.
    void ShowDocument(QPrinter& printer, const views::ReportDocument& document,
                      const views::PageSetup& page);
    void SetZoom(PreviewZoom zoom);
    // Scrolls the page (from 1) into view.
    void ShowPage(int page);
    int CurrentPage() const;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<views::ReportPage>& Pages() const { return pages_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Desk;
    void Relayout();

    std::vector<views::ReportPage> pages_;
    PreviewZoom zoom_ = PreviewZoom::WholePage;
    DeskLayout layout_;
    std::map<std::size_t, QImage> drawn_;
    Desk* desk_ = nullptr;
};

}  // namespace app
