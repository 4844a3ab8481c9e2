/*
 * Collects lines and labels in space and draws them as flat views on a Picture, either one view at
 * chosen angles or four in a fixed layout. Adding stores the entries with y negated, and a circle
 * is broken into straight lines on the way in. Drawing turns the stored lines into a rotated copy,
 * measures that copy to place it, then scales and shifts it onto the picture. The rotation matrix
 * is shared state: circles, lines and labels all use whatever SetRotation set last. Init comes
 * before a new scene, as it empties the lists and sets the signs of the picture's axes.
 */
#include "CWireframe.h"

#include <algorithm>
#include <cmath>

#include "AngleFactors.h"
#include "CheckedMath.h"
#include "Error.h"
#include "MLibMaths.h"
#include "NumberText.h"

namespace views {
namespace {

constexpr double kRadiansPerDegree = halvo::kWireframeDegToRad;
constexpr double kDegreesPerRadian = halvo::kWireframeRadToDeg;
constexpr double kCircleStep = halvo::kWireframeCircleStep;
constexpr int kCircleSegments = 36;
constexpr Colour kDividerColour = Rgb(192, 192, 192);
constexpr double kLegendIndent = 50.0;

// One view of the four-part layout: the turns in degrees about x, y and z, and the place of its
// centre. With a width of 800, quartersAcross 3 puts the centre at 3 * 800 / 4 = 600, the middle
// of the right half.
struct ViewAngles {
    double x;
    double y;
    double z;
    // Where the centre of the view's quarter lies, in quarters of the picture's size.
    int quartersAcross;
    int quartersDown;
};

// Drawing order: the oblique view first.
constexpr std::array<ViewAngles, 4> kViews{{
    {30.0, 30.0, 40.7, 3, 3},  // oblique, bottom right
    {90.0, 0.0, 0.0, 1, 1},    // side, top left
    {90.0, -90.0, 0.0, 3, 1},  // front, top right
    {0.0, 0.0, 0.0, 1, 3},     // plan, bottom left
}};

// The list's own precision.
double Single(double value) { return static_cast<double>(halvo::CSng(value)); }

// Called before anything is stored, so an entry that is refused leaves the lists as they were.
void CheckRoom(std::size_t count, const char* source, const char* what) {
    if (count >= static_cast<std::size_t>(CWireframe::kMaxEntries)) {
        halvo::Raise(halvo::kErrSubscript, source,
                     std::string("The wireframe holds at most 100 ") + what + ".");
    }
}

}  // namespace

void CWireframe::AddLine(double x1, double y1, double z1, double x2, double y2, double z2,
                         Colour colour) {
    CheckRoom(lines_.size(), "CWireframe.AddLine", "lines");
    // The y sign is turned here, so callers pass plain coordinates and every later step works on
    // the negated ones.
    lines_.push_back({Single(x1), -Single(y1), Single(z1), Single(x2), -Single(y2), Single(z2)});
    // Colours run parallel to the lines: entry i of one belongs to entry i of the other, and
    // DrawLines relies on it.
    colours_.push_back(colour);
}

// The circle is centred on the first point; the second only gives the direction of its axis. Each
// circle takes 36 entries of the line list.
void CWireframe::AddCircle(double x1, double y1, double z1, double x2, double y2, double z2,
                           double radius, Colour colour) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    const double dz = z1 - z2;
    // The two tilts take the axis ratios as angles: close to their arctangents for the
    // small ratios of a wheel's axis.
    const bool dyZero = halvo::ExactlyEqual(dy, 0.0);
    // The signs of the two tilts lean the circle's normal from the y axis towards (dx, dy, dz).
    // When dy is zero neither ratio can be formed, so both tilts stay 0 and the circle lies in the
    // x-z plane.
    const double a = !halvo::ExactlyEqual(dz, 0.0) && !dyZero
                         ? -kDegreesPerRadian * engine::NormaliseAngle(dz / dy)
                         : 0.0;
    const double c = !halvo::ExactlyEqual(dx, 0.0) && !dyZero
                         ? kDegreesPerRadian * engine::NormaliseAngle(dx / dy)
                         : 0.0;
    // This replaces the matrix that drawing uses too, so a drawing routine has to set its own
    // angles again before it transforms anything.
    SetRotation(a, 0.0, c);
    double previousX = 0.0;
    double previousY = 0.0;
    double previousZ = 0.0;
    for (int i = 0; i <= kCircleSegments; ++i) {
        const double t = i * kCircleStep;
        const Label3 q = TransformPoint(radius * std::cos(t), 0.0, radius * std::sin(t));
        const double qx = q.x + x1;
        const double qy = q.y + y1;
        const double qz = q.z + z1;
        // The first point only starts the chain; the 37 points from 0 to 36 give 36 segments.
        if (i > 0) {
            AddLine(previousX, previousY, previousZ, qx, qy, qz, colour);
        }
        previousX = qx;
        previousY = qy;
        previousZ = qz;
    }
}

void CWireframe::AddLabel(double x, double y, double z, const std::string& text) {
    CheckRoom(labels_.size(), "CWireframe.AddLabel", "labels");
    labels_.push_back({Single(x), -Single(y), Single(z), text});
}

void CWireframe::ClearLabels() { labels_.clear(); }

// Both lists are emptied together, or the colours would no longer match their lines.
void CWireframe::ClearLines() {
    lines_.clear();
    colours_.clear();
}

void CWireframe::Init(Picture& picture) {
    ClearLines();
    ClearLabels();
    // Taking the absolute value first gives the same signs however often Init runs: height
    // negative, width positive.
    picture.SetScaleHeight(-std::fabs(picture.ScaleHeight()));
    picture.SetScaleWidth(std::fabs(picture.ScaleWidth()));
}

// Builds one matrix that turns about x first, then y, then z, with angles in degrees. For (90, 0,
// 0) the rows are (1, 0, 0), (0, 0, 1) and (0, -1, 0), so a point (x, y, z) becomes (x, z, -y) and
// height runs along the picture's y.
void CWireframe::SetRotation(double a, double b, double c) {
    const double ra = a * kRadiansPerDegree;
    const double rb = b * kRadiansPerDegree;
    const double rc = c * kRadiansPerDegree;
    const double s1 = std::sin(ra);
    const double c1 = std::cos(ra);
    const double s2 = std::sin(rb);
    const double c2 = std::cos(rb);
    const double s3 = std::sin(rc);
    const double c3 = std::cos(rc);
    rotation_ = {{
        {c2 * c3, s1 * s2 * c3 + c1 * s3, s1 * s3 - c1 * s2 * c3},
        {-c2 * s3, c1 * c3 - s1 * s2 * s3, c1 * s2 * s3 + s1 * c3},
        {s2, -s1 * c2, c1 * c2},
    }};
}

CWireframe::Label3 CWireframe::TransformPoint(double x, double y, double z) const {
    const Matrix& r = rotation_;
    return {r[0][0] * x + r[0][1] * y + r[0][2] * z,
            r[1][0] * x + r[1][1] * y + r[1][2] * z,
            r[2][0] * x + r[2][1] * y + r[2][2] * z,
            {}};
}

// Keeps the order of the stored lines, so colours still match by index, and leaves the matrix set
// to these angles for labels drawn afterwards.
void CWireframe::RotateLines(std::vector<Line3>& output, double a, double b, double c) {
    SetRotation(a, b, c);
    output.clear();
    for (const Line3& line : lines_) {
        const Label3 start = TransformPoint(line.x1, line.y1, line.z1);
        const Label3 end = TransformPoint(line.x2, line.y2, line.z2);
        output.push_back({start.x, start.y, start.z, end.x, end.y, end.z});
    }
}

CWireframe::Extents CWireframe::GetExtents(const std::vector<Line3>& list) const {
    // An empty list has one empty line to start from.
    const Line3 first = list.empty() ? Line3{} : list.front();
    // Starting from a real point rather than zero keeps the origin out of the box when no line
    // reaches it.
    std::array<float, 3> low{static_cast<float>(first.x1), static_cast<float>(first.y1),
                             static_cast<float>(first.z1)};
    std::array<float, 3> high = low;
    const auto take = [&low, &high](double x, double y, double z) {
        const std::array<float, 3> p{static_cast<float>(x), static_cast<float>(y),
                                     static_cast<float>(z)};
        for (std::size_t k = 0; k < 3; ++k) {
            high[k] = std::max(high[k], p[k]);
            low[k] = std::min(low[k], p[k]);
        }
    };
    for (const Line3& line : list) {
        take(line.x1, line.y1, line.z1);
        take(line.x2, line.y2, line.z2);
    }
    // Centre, then size, per axis: a low of -20 and a high of 60 give centre 20 and size 80. An
    // empty list gives zeros throughout.
    return {(low[0] + high[0]) / 2.0f, (low[1] + high[1]) / 2.0f, (low[2] + high[2]) / 2.0f,
            high[0] - low[0],          high[1] - low[1],          high[2] - low[2]};
}

void CWireframe::DrawLines(Picture& picture, const std::vector<Line3>& list, float scale,
                           float offsetX, float offsetY) const {
    // Orthographic: z is dropped.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Line3& line = list[i];
        // The list has to be a turned copy of the stored lines, same length and order, since the
        // colour is looked up by position.
        picture.Line(scale * line.x1 + offsetX, scale * line.y1 + offsetY,
                     scale * line.x2 + offsetX, scale * line.y2 + offsetY, colours_[i]);
    }
}

// Labels are turned here with the current matrix, unlike lines, which arrive already turned; the
// caller must have set the view's angles.
void CWireframe::DrawLabels(Picture& picture, float scale, float offsetX, float offsetY) {
    for (const Label3& label : labels_) {
        const Label3 p = TransformPoint(label.x, label.y, label.z);
        picture.SetCurrentX(scale * p.x + offsetX);
        picture.SetCurrentY(scale * p.y + offsetY);
        picture.Print(label.text, true);
    }
}

// Only the first entry sets the x position; later ones carry on from the picture's current x, all
// at y 0.
void CWireframe::DrawLegend(Picture& picture, const std::string& text, Colour colour, bool first) {
    if (first) {
        picture.SetCurrentX(kLegendIndent);
    }
    picture.SetCurrentY(0.0);
    picture.SetForeColor(colour);
    picture.Print("   " + text, false);
}

// Draws a single view and leaves the scale and offsets kept for the four-view layout untouched.
void CWireframe::Draw(Picture& picture, double angleX, double angleY, double angleZ, double scale,
                      bool drawLabels) {
    picture.Cls();
    if (halvo::ExactlyEqual(scale, 0.0)) {
        scale = 1.0;
    }
    std::vector<Line3> rotated;
    RotateLines(rotated, angleX, angleY, angleZ);
    const Extents extents = GetExtents(rotated);
    // The scale does not enter these offsets.
    const auto offsetX = static_cast<float>(
        halvo::CLng(picture.ScaleWidth() / 4.0 - static_cast<double>(extents.centreX)));
    const auto offsetY = static_cast<float>(
        halvo::CLng(picture.ScaleHeight() / 4.0 - static_cast<double>(extents.centreY)));
    const float singleScale = halvo::CSng(scale);
    DrawLines(picture, rotated, singleScale, offsetX, offsetY);
    if (drawLabels) {
        DrawLabels(picture, singleScale, offsetX, offsetY);
    }
}

// Without a new fit, the scale and offsets of the last one are used again, so the views keep their
// place while the lines change.
void CWireframe::DrawAutoLayout(Picture& picture, bool drawLabels, bool autoScale) {
    picture.Cls();
    if (halvo::ExactlyEqual(scale_, 0.0f)) {
        scale_ = 1.0f;
    }
    // A picture of another size is always fitted anew.
    if (!halvo::ExactlyEqual(picture.ScaleHeight(), pictureHeight_) ||
        !halvo::ExactlyEqual(picture.ScaleWidth(), pictureWidth_)) {
        autoScale = true;
    }
    pictureWidth_ = halvo::CLng(picture.ScaleWidth());
    pictureHeight_ = halvo::CLng(picture.ScaleHeight());

    // Every view turned first: the scale has to fit all four.
    std::array<std::vector<Line3>, kViews.size()> turned;
    for (std::size_t v = 0; v < kViews.size(); ++v) {
        RotateLines(turned[v], kViews[v].x, kViews[v].y, kViews[v].z);
    }
    if (autoScale) {
        const double w = picture.ScaleWidth();
        const double h = picture.ScaleHeight();
        std::array<Extents, kViews.size()> extents;
        // Each view fits its quarter with a tenth to spare; the oblique view alone would
        // let a tall strut's side and front views run into their neighbours. A view of no
        // width (or height) needs no room across (or down); a point cannot be fitted.
        double fit = -1.0;
        const auto take = [&fit](double room, float size) {
            if (!halvo::ExactlyEqual(size, 0.0)) {
                // The height may be negative, hence the absolute value. With room 400 for a size
                // of 200 and 300 for 100, the ratios are 2 and 3; the smaller wins and the scale
                // becomes 0.9 * 2 = 1.8.
                const double f = std::fabs(room / size);
                fit = fit < 0.0 ? f : std::min(fit, f);
            }
        };
        for (std::size_t v = 0; v < kViews.size(); ++v) {
            extents[v] = GetExtents(turned[v]);
            take(w / 2.0, extents[v].sizeX);
            take(h / 2.0, extents[v].sizeY);
        }
        // Reached when every view has no extent at all, as with an empty line list.
        if (fit < 0.0) {
            halvo::Raise(halvo::kErrDivisionByZero, "CWireframe.DrawAutoLayout");
        }
        scale_ = halvo::CSng(0.9 * fit);
        for (std::size_t v = 0; v < kViews.size(); ++v) {
            // The centre is scaled before it is subtracted, because drawing scales first and
            // shifts after: 600 - 10 * 1.8 = 582 for a centre at 10.
            offsets_[v].x = halvo::CLng(kViews[v].quartersAcross * w / 4.0 -
                                        static_cast<double>(extents[v].centreX) * scale_);
            offsets_[v].y = halvo::CLng(kViews[v].quartersDown * h / 4.0 -
                                        static_cast<double>(extents[v].centreY) * scale_);
        }
    }
    // The turning pass left the matrix at the last view's angles, so each view sets its own again
    // before its labels are drawn.
    for (std::size_t v = 0; v < kViews.size(); ++v) {
        // The labels are turned as the view's lines.
        SetRotation(kViews[v].x, kViews[v].y, kViews[v].z);
        const auto offsetX = static_cast<float>(offsets_[v].x);
        const auto offsetY = static_cast<float>(offsets_[v].y);
        DrawLines(picture, turned[v], scale_, offsetX, offsetY);
        if (drawLabels) {
            DrawLabels(picture, scale_, offsetX, offsetY);
        }
    }

    const double w = picture.ScaleWidth();
    const double h = picture.ScaleHeight();
    // The dividers come last and so lie over any line that crosses them.
    picture.Line(w / 2.0, 0.0, w / 2.0, h, kDividerColour);
    picture.Line(0.0, h / 2.0, w, h / 2.0, kDividerColour);
}

}  // namespace views
