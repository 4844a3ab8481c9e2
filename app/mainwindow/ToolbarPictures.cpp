/*
 * Paints small toolbar icons in code and picks one by its image key. ToolbarPicture looks the key
 * up in a table of drawing functions, and Drawn runs the one it finds on a pixmap for each scale.
 * The result serves as the fallback where the desktop theme may have a picture, and as the answer
 * itself for the other keys. The drawing functions share one coordinate grid of kSide units and
 * set pens and brushes as they go, so the order of their calls decides what covers what.
 */
#include "ToolbarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QStyle>
#include <functional>
#include <map>

namespace app {
namespace {

// Drawn on a 24 x 24 grid, twice over for sharp pictures on dense screens.
constexpr int kSide = 24;

const QColor kInk(40, 52, 72);
const QColor kBlue(40, 90, 170);
const QColor kOrange(225, 130, 30);
const QColor kRed(200, 60, 40);
const QColor kPaper(250, 250, 246);

using Drawing = std::function<void(QPainter&)>;

// Runs the same drawing for both scales. At scale 2 the pixmap is 48 x 48 real pixels, but its
// device pixel ratio of 2 keeps the painter's coordinates at 24 x 24, so no drawing needs to know
// the scale.
QIcon Drawn(const Drawing& draw) {
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(kSide * scale, kSide * scale);
        // Set before the painter is opened, which takes its coordinate scale from the pixmap.
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap's contents are undefined; without the fill the background would not be
        // clear.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPen Pen(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Coordinates ending in .5 centre the thin outline on a row or column of pixels at scale 1, which
// keeps it crisp. Export and NewSheet draw on top of this sheet.
void Sheet(QPainter& p) {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 2.5, 15.0, 19.0));
}

// Painted from back to front: the feed sheet ends at the body's top edge, 9.5, and the printed
// sheet starts at 14.5, covering the lower part of the body, which reaches 17.5.
void Printer(QPainter& p) {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7.5, 2.5, 9.0, 7.0));
    p.setBrush(QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19.0, 8.0), 2.0, 2.0);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7.5, 14.5, 9.0, 7.0));
}

void Export(QPainter& p) {
    Sheet(p);
    p.setPen(Pen(kBlue, 2.0));
    // The arrow starts on the sheet and ends at 21, beyond the sheet's right edge at 19.5, so it
    // reads as leaving it.
    p.drawLine(QPointF(9.0, 12.0), QPointF(21.0, 12.0));
    p.drawPolyline(QPolygonF({QPointF(17.0, 8.0), QPointF(21.0, 12.0), QPointF(17.0, 16.0)}));
}

// A wheel seen from the front, with both wishbones: the corner itself.
void Corner(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(35, 35, 40));
    p.drawRoundedRect(QRectF(15.0, 3.0, 7.0, 18.0), 2.5, 2.5);
    // The ends of this line, (13, 6) and (13.5, 18), are also the outer ends of the two blue links
    // below; move them together.
    p.setPen(Pen(kOrange, 2.2));
    p.drawLine(QPointF(13.0, 6.0), QPointF(13.5, 18.0));
    p.setPen(Pen(kBlue, 1.8));
    p.drawLine(QPointF(3.0, 7.0), QPointF(13.0, 6.0));
    p.drawLine(QPointF(3.0, 17.0), QPointF(13.5, 18.0));
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(Qt::white);
    // The white joints come last, to cover the inner ends of the links.
    for (const QPointF& point : {QPointF(3.0, 7.0), QPointF(3.0, 17.0)}) {
        p.drawEllipse(point, 1.6, 1.6);
    }
}

void Wrench(QPainter& p) {
    p.setPen(Pen(kInk, 3.2));
    p.drawLine(QPointF(6.0, 18.0), QPointF(15.0, 9.0));
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(QColor(150, 155, 165));
    // The head is a circle of radius 5 around (16.5, 7.5) with a rectangle cut out of its upper
    // right, which leaves the open jaw. It is painted after the handle and hides the handle's end
    // at (15, 9).
    QPainterPath head;
    head.addEllipse(QPointF(16.5, 7.5), 5.0, 5.0);
    QPainterPath jaw;
    jaw.addRect(QRectF(16.0, 1.0, 7.0, 5.0));
    p.drawPath(head.subtracted(jaw));
    // The ride height it sets.
    p.setPen(Pen(kRed, 1.5));
    p.drawLine(QPointF(3.0, 22.0), QPointF(21.0, 22.0));
}

void Options(QPainter& p) {
    p.setPen(Pen(kInk, 1.5));
    for (double y : {6.0, 12.0, 18.0}) {
        p.drawLine(QPointF(3.0, y), QPointF(21.0, y));
    }
    p.setBrush(kOrange);
    p.setPen(Pen(kInk, 1.2));
    // Each knob is a 4 x 6 rectangle centred on its point, and the points' y values repeat those
    // of the three rails: the knob at (8, 6) starts at (6, 3).
    for (const QPointF& knob : {QPointF(8.0, 6.0), QPointF(16.0, 12.0), QPointF(11.0, 18.0)}) {
        p.drawRoundedRect(QRectF(knob.x() - 2.0, knob.y() - 3.0, 4.0, 6.0), 1.0, 1.0);
    }
}

void Table(QPainter& p) {
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 3.5, 19.0, 17.0));
    // The heading band goes over the paper but under the rules, so the column lines run through
    // it.
    p.setBrush(QColor(205, 215, 230));
    p.drawRect(QRectF(2.5, 3.5, 19.0, 4.0));
    p.drawLine(QPointF(9.0, 3.5), QPointF(9.0, 20.5));
    p.drawLine(QPointF(15.0, 3.5), QPointF(15.0, 20.5));
    p.drawLine(QPointF(2.5, 12.0), QPointF(21.5, 12.0));
    p.drawLine(QPointF(2.5, 16.0), QPointF(21.5, 16.0));
}

void CustomTable(QPainter& p) {
    Table(p);
    // A pencil across it: the columns are the user's own.
    p.setPen(Pen(kOrange, 3.0));
    // The shaft starts at (12, 20), exactly where the dark tip drawn next ends.
    p.drawLine(QPointF(12.0, 20.0), QPointF(21.0, 11.0));
    p.setPen(Pen(kInk, 1.4));
    p.drawLine(QPointF(10.5, 21.5), QPointF(12.0, 20.0));
}

void Plot(QPainter& p) {
    p.setPen(Pen(kInk, 1.4));
    p.drawLine(QPointF(4.0, 3.0), QPointF(4.0, 20.0));
    p.drawLine(QPointF(4.0, 20.0), QPointF(21.0, 20.0));
    QPainterPath curve(QPointF(5.0, 17.0));
    curve.cubicTo(QPointF(10.0, 16.0), QPointF(13.0, 5.0), QPointF(21.0, 5.0));
    p.setPen(Pen(kRed, 2.0));
    // drawPath fills an open curve too, as if it were closed; without a brush only the line
    // appears.
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

// The back face is the front one moved by (6, -6), so a at (4, 9) has its partner at (10, 3). The
// front face is painted last with an alpha of 160, which lets the edges behind it show through
// faintly.
void Cube(QPainter& p) {
    const QPointF a(4.0, 9.0), b(14.0, 9.0), c(14.0, 20.0), d(4.0, 20.0);
    const QPointF shift(6.0, -6.0);
    p.setPen(Pen(kBlue, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({a + shift, b + shift, c + shift, d + shift}));
    p.setPen(Pen(kInk, 1.5));
    for (const QPointF& corner : {a, b, c, d}) {
        p.drawLine(corner, corner + shift);
    }
    p.setBrush(QColor(205, 215, 230, 160));
    p.drawPolygon(QPolygonF({a, b, c, d}));
}

// The wheel in bump and droop.
void BumpDroop(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(35, 35, 40));
    p.drawRoundedRect(QRectF(3.0, 6.0, 8.0, 13.0), 2.5, 2.5);
    p.setPen(Pen(kBlue, 1.8));
    p.drawLine(QPointF(17.0, 3.0), QPointF(17.0, 21.0));
    // Both arrow heads have their middle point on an end of the shaft, (17, 3) and (17, 21).
    p.drawPolyline(QPolygonF({QPointF(14.0, 6.0), QPointF(17.0, 3.0), QPointF(20.0, 6.0)}));
    p.drawPolyline(QPolygonF({QPointF(14.0, 18.0), QPointF(17.0, 21.0), QPointF(20.0, 18.0)}));
}

// A link with its length dimensioned.
void Lengths(QPainter& p) {
    p.setPen(Pen(kBlue, 2.5));
    p.drawLine(QPointF(4.0, 15.0), QPointF(20.0, 15.0));
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(Qt::white);
    // Filled circles painted after the link hide its ends. The dimension line above runs between
    // the same x values, 4 and 20, as their centres.
    p.drawEllipse(QPointF(4.0, 15.0), 2.2, 2.2);
    p.drawEllipse(QPointF(20.0, 15.0), 2.2, 2.2);
    p.setPen(Pen(kRed, 1.2));
    p.drawLine(QPointF(4.0, 7.0), QPointF(20.0, 7.0));
    p.drawPolyline(QPolygonF({QPointF(7.0, 5.0), QPointF(4.0, 7.0), QPointF(7.0, 9.0)}));
    p.drawPolyline(QPolygonF({QPointF(17.0, 5.0), QPointF(20.0, 7.0), QPointF(17.0, 9.0)}));
}

// A parabola through three marked points: the quadratic fit.
void Quadratic(QPainter& p) {
    p.setPen(Pen(kInk, 1.2));
    p.drawLine(QPointF(2.0, 20.0), QPointF(22.0, 20.0));
    QPainterPath curve(QPointF(3.0, 4.0));
    // The control point lies below the grid because the curve only goes half way to it: at the
    // middle y is 4 / 4 + 30 / 2 + 4 / 4 = 17, the middle mark. The outer marks at 10.5 sit within
    // 1 unit of the curve, which their radius of 1.8 covers.
    curve.quadTo(QPointF(12.0, 30.0), QPointF(21.0, 4.0));
    p.setPen(Pen(kRed, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(Pen(kInk, 1.0));
    p.setBrush(kBlue);
    for (const QPointF& point : {QPointF(6.0, 10.5), QPointF(12.0, 17.0), QPointF(18.0, 10.5)}) {
        p.drawEllipse(point, 1.8, 1.8);
    }
}

// The plus sign is centred on (16, 5), over the sheet's upper right corner.
void NewSheet(QPainter& p) {
    Sheet(p);
    p.setPen(Pen(kOrange, 2.0));
    p.drawLine(QPointF(16.0, 1.5), QPointF(16.0, 8.5));
    p.drawLine(QPointF(12.5, 5.0), QPointF(19.5, 5.0));
}

}  // namespace

// Both tables are built on the first call and kept, but the icon is drawn anew each time, even
// when the theme's picture wins. Callers that need it often should hold on to the result.
QIcon ToolbarPicture(const std::string& imageKey, const QStyle* style) {
    // The theme's picture where the desktop has a fitting one.
    static const std::map<std::string, const char*> themed{{"new", "document-new"},
                                                           {"open", "document-open"},
                                                           {"save", "document-save"},
                                                           {"print", "document-print"}};
    static const std::map<std::string, Drawing> drawings{{"new", NewSheet},
                                                         {"print", Printer},
                                                         {"export", Export},
                                                         {"properties", Corner},
                                                         {"wrench2", Wrench},
                                                         {"options", Options},
                                                         {"customtable", CustomTable},
                                                         {"plot", Plot},
                                                         {"3d", Cube},
                                                         {"deflectedgeo", BumpDroop},
                                                         {"lengths", Lengths},
                                                         {"quad", Quadratic}};
    QIcon fallback;
    // The keys open and save have no drawing here; they take the style's standard icon, or stay
    // empty when there is no style.
    if (const auto it = drawings.find(imageKey); it != drawings.end()) {
        fallback = Drawn(it->second);
    } else if (imageKey == "open" && style != nullptr) {
        fallback = style->standardIcon(QStyle::SP_DialogOpenButton);
    } else if (imageKey == "save" && style != nullptr) {
        fallback = style->standardIcon(QStyle::SP_DialogSaveButton);
    }
    if (const auto it = themed.find(imageKey); it != themed.end()) {
        // fromTheme gives the fallback back when the theme has no icon of that name.
        return QIcon::fromTheme(it->second, fallback);
    }
    return fallback;
}

}  // namespace app
