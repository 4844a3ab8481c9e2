/*
 * Paints two pictures in code with QPainter, so no image files are needed. The corner picture is
 * laid out in fixed canvas coordinates that one scale call maps to the requested size, while the
 * emblem derives its measures from its side length. Later strokes cover earlier ones, so the order
 * of drawing decides what is visible: background first, then wheel, links and spring, with the
 * pickup points on top. The helpers set their own pen and brush and leave them changed, so code
 * after them must set what it needs.
 */
#include "AboutPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <cmath>

namespace app {
namespace {

// The drawing is made on a 480 x 170 canvas and scaled to the size asked for.
constexpr double kCanvasWidth = 480.0;
constexpr double kCanvasHeight = 170.0;

void Pickup(QPainter& painter, const QPointF& at) {
    painter.setPen(QPen(QColor(30, 40, 60), 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(at, 4.0, 4.0);
}

// A coil between two points, with the damper body along its axis.
void SpringDamper(QPainter& painter, const QPointF& from, const QPointF& to) {
    // The two points must differ, because the axis is divided by its length. For the call below,
    // from (250, 128) to (150, 22), the axis is (-100, -106) and the length about 145.7.
    const QPointF axis = to - from;
    const double length = std::hypot(axis.x(), axis.y());
    const QPointF along = axis / length;
    // The axis direction turned by a quarter, also of length 1, so offsets along it are in canvas
    // units.
    const QPointF across(-along.y(), along.x());
    // The thick body covers 15% to 60% of the axis, and the thinner rod runs from there to the far
    // end.
    painter.setPen(QPen(QColor(90, 90, 100), 7.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from + along * (length * 0.15), from + along * (length * 0.6));
    painter.setPen(QPen(QColor(160, 160, 170), 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from + along * (length * 0.6), to);
    QPainterPath coil(from + along * (length * 0.12));
    constexpr int kTurns = 7;
    // Fourteen corners, two for each turn, alternate 11 units to either side of the axis. The
    // first stands at 0.12 + 0.76 / 14, about 17% of the length, and the last at 88%.
    for (int i = 1; i <= 2 * kTurns; ++i) {
        const double t = 0.12 + 0.76 * i / (2.0 * kTurns);
        const double side = (i % 2 == 0 ? -1.0 : 1.0) * 11.0;
        coil.lineTo(from + along * (length * t) + across * side);
    }
    coil.lineTo(from + along * (length * 0.9));
    // Without this the zigzag would be filled with the brush left over from the wheel hub.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 60, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(coil);
}

}  // namespace

QPixmap SuspensionCornerPicture(const QSize& size) {
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Width and height scale separately, so a size with other proportions than 480 to 170
    // stretches the drawing: 960 x 170 makes the wheel twice as wide.
    painter.scale(size.width() / kCanvasWidth, size.height() / kCanvasHeight);

    QLinearGradient sky(0.0, 0.0, 0.0, kCanvasHeight);
    sky.setColorAt(0.0, QColor(214, 226, 240));
    sky.setColorAt(1.0, QColor(250, 251, 253));
    // The fill covers the whole canvas, which matters because a new pixmap starts with undefined
    // contents.
    painter.fillRect(QRectF(0.0, 0.0, kCanvasWidth, kCanvasHeight), sky);

    // Ground and the chassis side, hatched.
    painter.setPen(QPen(QColor(60, 60, 60), 2.0));
    painter.drawLine(QPointF(20.0, 158.0), QPointF(460.0, 158.0));
    painter.setBrush(QBrush(QColor(120, 130, 150), Qt::BDiagPattern));
    painter.setPen(QPen(QColor(70, 80, 100), 1.5));
    painter.drawRect(QRectF(70.0, 12.0, 34.0, 128.0));

    // The wheel: tyre, rim and hub.
    const QPointF wheelCentre(352.0, 98.0);
    // The wheel shapes have no outline; the three fills lie over one another from the largest to
    // the smallest.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(35, 35, 40));
    painter.drawRoundedRect(QRectF(322.0, 38.0, 60.0, 120.0), 14.0, 14.0);
    painter.setBrush(QColor(175, 180, 190));
    painter.drawRoundedRect(QRectF(330.0, 58.0, 44.0, 80.0), 6.0, 6.0);
    painter.setBrush(QColor(110, 115, 125));
    painter.drawEllipse(wheelCentre, 9.0, 9.0);

    // Points of the corner.
    const QPointF upperInner(108.0, 44.0);
    const QPointF lowerInner(108.0, 122.0);
    const QPointF upperOuter(300.0, 58.0);
    const QPointF lowerOuter(312.0, 134.0);
    const QPointF springLower(250.0, 128.0);
    const QPointF springUpper(150.0, 22.0);

    // Upright and wishbones.
    painter.setPen(QPen(QColor(230, 140, 30), 9.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(upperOuter, lowerOuter);
    // The stub starts at (306, 96), the midpoint of the upright from (300, 58) to (312, 134). Move
    // it along if either outer point changes.
    painter.drawLine(QPointF(306.0, 96.0), wheelCentre);
    painter.setPen(QPen(QColor(40, 80, 150), 6.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(upperInner, upperOuter);
    painter.drawLine(lowerInner, lowerOuter);

    // The spring's tower on the chassis.
    painter.setPen(QPen(QColor(70, 80, 100), 5.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(104.0, 22.0), springUpper);
    SpringDamper(painter, springLower, springUpper);

    // Instant centre construction, dashed: the wishbone lines run on towards it.
    painter.setPen(QPen(QColor(40, 80, 150, 120), 1.0, Qt::DashLine));
    // Each wishbone line is carried on past its inner point by 35% of its length; the upper one
    // ends near (40.8, 39.1).
    painter.drawLine(upperInner, upperInner + (upperInner - upperOuter) * 0.35);
    painter.drawLine(lowerInner, lowerInner + (lowerInner - lowerOuter) * 0.35);

    // The points come last so that their white discs cover the ends of the lines.
    for (const QPointF& point :
         {upperInner, lowerInner, upperOuter, lowerOuter, springLower, springUpper}) {
        Pickup(painter, point);
    }
    return picture;
}

QPixmap WheelEmblem(int side) {
    QPixmap picture(side, side);
    // A new pixmap is undefined until filled; transparent corners let the band behind the emblem
    // show through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = side / 2.0;
    const QPointF centre(r, r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(35, 35, 40));
    // One pixel less than the half side keeps the smoothed edge inside the pixmap. For a side of
    // 28 the tyre radius is 13, the rim 8.68 and the hub 2.8.
    painter.drawEllipse(centre, r - 1.0, r - 1.0);
    painter.setBrush(QColor(190, 195, 205));
    painter.drawEllipse(centre, r * 0.62, r * 0.62);
    painter.setPen(QPen(QColor(35, 35, 40), std::max(1.0, side / 16.0)));
    // Five spokes, 72 degrees apart, the first pointing right. They reach 0.6 of the radius and so
    // end just inside the rim disc at 0.62.
    for (int spoke = 0; spoke < 5; ++spoke) {
        const double angle = spoke * 2.0 * 3.14159265358979 / 5.0;
        painter.drawLine(centre, centre + QPointF(std::cos(angle), std::sin(angle)) * r * 0.6);
    }
    painter.setBrush(QColor(230, 140, 30));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, r * 0.2, r * 0.2);
    return picture;
}

}  // namespace app
