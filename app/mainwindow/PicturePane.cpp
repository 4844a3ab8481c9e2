#include "PicturePane.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "MDisplay3d.h"
#include "MLibGUI.h"

namespace app {
namespace {

QColor ColourOf(views::Colour colour) {
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}

}  // namespace

PicturePane::PicturePane(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    text_ = new QLabel(this);
    text_->setObjectName("picResultsText");
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
}

void PicturePane::ShowView3d() {
    picture_.SetScaleWidth(width() * kTwipsPerPixel);
    picture_.SetScaleHeight(-height() * kTwipsPerPixel);
    drawing_ = false;
    views::DrawView3d(picture_);
    drawing_ = true;
    ++drawCount_;
    update();
}

void PicturePane::ClearDrawing() {
    if (drawing_) {
        drawing_ = false;
        picture_.Cls();
        update();
    }
}

void PicturePane::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    const double w = picture_.ScaleWidth();
    const double h = picture_.ScaleHeight();
    if (!drawing_ || w == 0.0 || h == 0.0) {
        return;
    }
    // User units to pixels: x from the left edge, y from the top edge downward.
    const double sx = width() / w;
    const double sy = height() / h;
    QPainter painter(this);
    // One-pixel lines on whole pixels and without smoothing: each keeps its exact colour
    // instead of being smeared at half strength over two rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const views::PixelLine& line : views::PixelLines(picture_, width(), height())) {
        painter.setPen(QPen(ColourOf(line.colour), 1.0));
        painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
    // A text's position is its top-left corner; a text that went on from the previous
    // one starts where that ended, or on the line below it.
    const QFontMetricsF metrics(font());
    QPointF previousEnd;
    QPointF previousStart;
    for (const views::PictureText& text : picture_.Texts()) {
        const QString shown = QString::fromStdString(text.text);
        const double x = text.xAfterPrevious ? previousEnd.x() : text.x * sx;
        const double y = text.yBelowPrevious ? previousStart.y() + metrics.height() : text.y * sy;
        painter.setPen(ColourOf(text.colour));
        painter.drawText(QPointF(x, y + metrics.ascent()), shown);
        previousStart = QPointF(x, y);
        previousEnd = QPointF(x + metrics.horizontalAdvance(shown), y);
    }
}

}  // namespace app
