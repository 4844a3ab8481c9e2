// The screen wireframe: how it keeps lines, how its four views turn and place them, how
// the auto-layout fits and remembers its frame, and what it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "CWireframe.h"
#include "CaseNames.h"
#include "Error.h"
#include "Picture.h"

namespace {

using views::CWireframe;
using views::Picture;
using views::PictureLine;
using views::Rgb;

using testing_support::PrintTo;

// For results made of numbers that single precision holds exactly, such as 100, 300 and the
// whole-numbered offset of 1800.
constexpr double kTight = 1e-9;
// Between 512 and 1024 neighbouring single values lie 2^-14, about 6e-5, apart, so a coordinate
// such as 700 is off by about 3e-5 at most.
constexpr double kSingle = 1e-4;  // the list keeps single precision
// Width and height divide into quarters of 4000 by 3000, the space each of the four views has to
// fit.
constexpr double kWidth = 8000.0;
constexpr double kHeight = 6000.0;
// The vertical and the horizontal divider, which DrawAutoLayout adds after the lines of the four
// views.
constexpr std::size_t kDividers = 2;

struct Vec {
    double x, y, z;
};

// Rotations about one axis each, right-handed, for a second route to the views' turns.
using Mat = std::array<std::array<double, 3>, 3>;

// The braces zero the matrix, which the sums below rely on. Applied to a column vector, the
// product turns by `b` first and then by `a`.
Mat Multiply(const Mat& a, const Mat& b) {
    Mat m{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                m[i][j] += a[i][k] * b[k][j];
            }
        }
    }
    return m;
}

// Right-handed means that 90 degrees takes Y to Z here, Z to X in AboutY and X to Y in AboutZ.
Mat AboutX(double deg) {
    const double r = deg * M_PI / 180.0, s = std::sin(r), c = std::cos(r);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
Mat AboutY(double deg) {
    const double r = deg * M_PI / 180.0, s = std::sin(r), c = std::cos(r);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
Mat AboutZ(double deg) {
    const double r = deg * M_PI / 180.0, s = std::sin(r), c = std::cos(r);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

// Where a stored point (Y already turned in sign) lands: the transpose of Rx Ry Rz.
Vec Turned(const Vec& p, double a, double b, double c) {
    const Mat m = Multiply(Multiply(AboutX(a), AboutY(b)), AboutZ(c));
    // Each result is a column of `m` times the point, which is the transpose and so the inverse
    // rotation. For 90, 0, 0 the stored point (1, -2, 3) gives (1, 3, 2): X to the right and Z up,
    // with the third value as depth.
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z,
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z,
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z};
}

// The height starts positive; CWireframe::Init turns it negative, so tests that lay out or place
// lines call Init before drawing.
Picture SizedPicture(double width = kWidth, double height = kHeight) {
    Picture picture;
    picture.SetScaleWidth(width);
    picture.SetScaleHeight(height);
    return picture;
}

// A corner-sized box of lines, not symmetric in any view.
void AddBox(CWireframe& wireframe, double dx = 0.0) {
    const Vec corners[] = {{0, 0, 0},   {400, 0, 0},   {400, 700, 0},   {0, 700, 0},
                           {0, 0, 300}, {400, 0, 300}, {400, 700, 300}, {0, 700, 300}};
    // Corners 0 to 3 lie at Z 0 and corners 4 to 7 straight above them at Z 300. The pairs are
    // four lower edges, four upper edges and four uprights, 12 lines in all.
    const int edges[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                            {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : edges) {
        const Vec& a = corners[e[0]];
        const Vec& b = corners[e[1]];
        wireframe.AddLine(a.x + dx, a.y, a.z, b.x + dx, b.y, b.z, Rgb(0, 0, 255));
    }
}

struct Box2 {
    // The limits start inside out, so the first point taken sets all four of them.
    double left = 1e300, right = -1e300, low = 1e300, high = -1e300;
    void Take(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        low = std::min(low, y);
        high = std::max(high, y);
    }
};

// The picture's lines of view v (drawing order) when each view drew n lines.
Box2 ViewBox(const Picture& picture, std::size_t v, std::size_t n) {
    Box2 box;
    for (std::size_t i = v * n; i < (v + 1) * n; ++i) {
        const PictureLine& l = picture.Lines()[i];
        box.Take(l.x1, l.y1);
        box.Take(l.x2, l.y2);
    }
    return box;
}

// ---- Keeping lines ----

TEST(CWireframeLines, KeepsLinesInSinglePrecisionWithYTurnedInSign) {
    CWireframe wireframe;
    wireframe.AddLine(1.1, 10.0, -3.0, 4.0, -5.5, 6.0, Rgb(1, 2, 3));
    wireframe.AddLabel(0.0, 1000.0, 0.0, "Y");
    ASSERT_EQ(wireframe.Lines().size(), 1u);
    const CWireframe::Line3& line = wireframe.Lines()[0];
    // 1.1 has no exact single value, so this equality holds only if the coordinate went through a
    // float; 10, -3 and 5.5 are the same in both precisions.
    EXPECT_EQ(line.x1, static_cast<double>(1.1f));
    EXPECT_EQ(line.y1, -10.0);
    EXPECT_EQ(line.z1, -3.0);
    EXPECT_EQ(line.y2, 5.5);
    EXPECT_EQ(wireframe.Colours()[0], Rgb(1, 2, 3));
    EXPECT_EQ(wireframe.Labels()[0].y, -1000.0);
}

TEST(CWireframeLines, InitEmptiesTheListsAndTurnsThePictureUpward) {
    CWireframe wireframe;
    AddBox(wireframe);
    wireframe.AddLabel(0, 0, 0, "X");
    // Both signs are the opposite of what Init leaves, so the test sees each of them change.
    Picture picture = SizedPicture(-kWidth, kHeight);
    wireframe.Init(picture);
    EXPECT_TRUE(wireframe.Lines().empty());
    EXPECT_TRUE(wireframe.Labels().empty());
    EXPECT_EQ(picture.ScaleWidth(), kWidth);
    EXPECT_EQ(picture.ScaleHeight(), -kHeight);
    // Init sets the signs and does not flip them: a second call on the same picture must leave the
    // height negative.
    wireframe.Init(picture);
    EXPECT_EQ(picture.ScaleHeight(), -kHeight);
}

TEST(CWireframeLines, ALineAddedAfterClearingTakesItsOwnColour) {
    CWireframe wireframe;
    wireframe.AddLine(0, 0, 0, 1, 1, 1, Rgb(1, 2, 3));
    // Colours sit in a list beside the lines and are matched by index. Were the old colour to
    // survive the clearing, the new line at index 0 would be drawn in Rgb(1, 2, 3).
    wireframe.ClearLines();
    wireframe.AddLine(0, 0, 0, 1, 1, 1, Rgb(4, 5, 6));
    Picture picture = SizedPicture();
    wireframe.Draw(picture, 0, 0, 0, 1.0, false);
    ASSERT_EQ(picture.Lines().size(), 1u);
    EXPECT_EQ(picture.Lines()[0].colour, Rgb(4, 5, 6));
}

TEST(CWireframeLines, AFullListRaisesInsteadOfGrowing) {
    CWireframe wireframe;
    // Fills both lists to the limit side by side, which also shows that lines and labels do not
    // share their places.
    for (int i = 0; i < CWireframe::kMaxEntries; ++i) {
        wireframe.AddLine(0, 0, 0, i, 0, 0, 0);
        wireframe.AddLabel(i, 0, 0, "L");
    }
    try {
        wireframe.AddLine(0, 0, 0, 1, 1, 1, 0);
        // FAIL returns from the test and throws nothing, so the handler below sees only the
        // wireframe's own error.
        FAIL() << "line 101 was taken";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), halvo::kErrSubscript);
        EXPECT_EQ(e.Description(), "The wireframe holds at most 100 lines.");
    }
    try {
        wireframe.AddLabel(0, 0, 0, "M");
        FAIL() << "label 101 was taken";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Description(), "The wireframe holds at most 100 labels.");
    }
    // A circle needs 36 places.
    CWireframe nearlyFull;
    for (int i = 0; i < 70; ++i) {
        nearlyFull.AddLine(0, 0, 0, i, 0, 0, 0);
    }
    // 70 lines leave 30 places, so the 31st segment raises. The 30 segments already added stay in
    // the list, which is why its size is 100 afterwards and not 70.
    EXPECT_THROW(nearlyFull.AddCircle(0, 0, 0, 0, -10, 0, 100, 0), halvo::Error);
    EXPECT_EQ(wireframe.Lines().size(), 100u);
    EXPECT_EQ(nearlyFull.Lines().size(), 100u);
}

// ---- Circles ----

struct CircleCase {
    const char* name;
    Vec centre;
    // Together with the centre this point gives the direction of the circle's axis.
    Vec axisPoint;
    bool planeOfConstantY;  // no tilt: the circle lies across the Y axis
};

class CWireframeCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CWireframeCircle, IsThirtySixClosedSegmentsAtTheRadius) {
    const CircleCase& c = GetParam();
    const double radius = 290.0;
    CWireframe wireframe;
    wireframe.AddCircle(c.centre.x, c.centre.y, c.centre.z, c.axisPoint.x, c.axisPoint.y,
                        c.axisPoint.z, radius, Rgb(255, 128, 0));
    const std::vector<CWireframe::Line3>& lines = wireframe.Lines();
    ASSERT_EQ(lines.size(), 36u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CWireframe::Line3& l = lines[i];
        // The remainder makes segment 35 compare with segment 0, which proves that the circle
        // closes.
        const CWireframe::Line3& next = lines[(i + 1) % lines.size()];
        // Joined end to start, the last back to the first.
        EXPECT_NEAR(l.x2, next.x1, kSingle * 100) << i;
        EXPECT_NEAR(l.y2, next.y1, kSingle * 100) << i;
        EXPECT_NEAR(l.z2, next.z1, kSingle * 100) << i;
        // Every point at the radius from the centre (stored Y is turned in sign).
        const double r = std::hypot(l.x1 - c.centre.x, l.y1 + c.centre.y, l.z1 - c.centre.z);
        EXPECT_NEAR(r, radius, 1e-3) << i;
        // 10 degrees per segment.
        const double chord = std::hypot(l.x2 - l.x1, l.y2 - l.y1, l.z2 - l.z1);
        // A chord over 10 degrees is 2 r sin(5 degrees), and pi / 36 is those 5 degrees: for
        // radius 290 about 50.55.
        EXPECT_NEAR(chord, 2.0 * radius * std::sin(M_PI / 36.0), 1e-3) << i;
        if (c.planeOfConstantY) {
            EXPECT_NEAR(l.y1, -c.centre.y, kSingle) << i;
        }
        EXPECT_EQ(wireframe.Colours()[i], Rgb(255, 128, 0));
    }
}

// In NoLateralRunUsesNoTilt the centre and the axis point share Y 700. The axis runs (-100, 0,
// -40), yet the circle is expected in the plane of constant Y, just as for an axis along Y.
const CircleCase kCircles[] = {
    {"AxisAlongY", {10, 700, 290}, {10, 600, 290}, true},
    {"NoLateralRunUsesNoTilt", {10, 700, 290}, {-90, 700, 250}, true},
    {"CamberedAndToedAxis", {10, 700, 290}, {12, 600, 284}, false},
};

INSTANTIATE_TEST_SUITE_P(Circles, CWireframeCircle, ::testing::ValuesIn(kCircles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CWireframeCircleTilt, AWheelAxisTiltsTheCircleAcrossIt) {
    // A wheel with 3 degrees of camber: the circle's plane turns with its axis, so its top
    // and bottom lie apart in Y by about 2 r sin(3 degrees).
    const double radius = 300.0;
    const double camber = 3.0 * M_PI / 180.0;
    CWireframe wireframe;
    // The axis point lies 100 from the centre, about 99.86 of it along Y and 5.23 along Z, which
    // tilts the axis by the 3 degrees.
    wireframe.AddCircle(0, 700, 300, 0, 700 - 100 * std::cos(camber), 300 - 100 * std::sin(camber),
                        radius, 0);
    double yAtTop = 0.0, yAtBottom = 0.0, top = -1e9, bottom = 1e9;
    // Start points are enough, since each segment's end is the next one's start. The points come
    // every 10 degrees and may miss the very top, which the tolerance of 1.0 on an expected 31.4
    // allows for.
    for (const CWireframe::Line3& l : wireframe.Lines()) {
        if (l.z1 > top) {
            top = l.z1;
            yAtTop = -l.y1;
        }
        if (l.z1 < bottom) {
            bottom = l.z1;
            yAtBottom = -l.y1;
        }
    }
    EXPECT_NEAR(std::fabs(yAtTop - yAtBottom), 2.0 * radius * std::sin(camber), 1.0);
}

// ---- The views' turns ----

struct ViewCase {
    const char* name;
    double a, b, c;
    double expectedX, expectedY;  // where vehicle (1, 2, 3) lands, hand-worked; NaN: second route
};

class CWireframeViewTurn : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CWireframeViewTurn, TurnsAKnownPointAsTheViewShowsIt) {
    const ViewCase& v = GetParam();
    CWireframe wireframe;
    // This line goes in before Init and is dropped there, so exactly one line is drawn below.
    wireframe.AddLine(0, 0, 0, 1, 2, 3, 0);
    Picture picture = SizedPicture();
    wireframe.Init(picture);
    wireframe.AddLine(0, 0, 0, 1, 2, 3, 0);
    wireframe.Draw(picture, v.a, v.b, v.c, 1.0, false);
    ASSERT_EQ(picture.Lines().size(), 1u);
    const PictureLine& l = picture.Lines()[0];
    // The Y of 2 is given as -2 because Turned works on stored points.
    const Vec other = Turned({1, -2, 3}, v.a, v.b, v.c);
    // For the named views, Draw and Turned are each held against the hand-worked number. For
    // Oblique the expected value is Turned's own, so Draw is checked against Turned alone.
    const double x = std::isnan(v.expectedX) ? other.x : v.expectedX;
    const double y = std::isnan(v.expectedY) ? other.y : v.expectedY;
    // Differences of the two ends are compared because Draw also shifts the line to centre it, and
    // the shift cancels out.
    EXPECT_NEAR(l.x2 - l.x1, x, 1e-6);
    EXPECT_NEAR(l.y2 - l.y1, y, 1e-6);
    // The matrix and the single-axis product agree.
    EXPECT_NEAR(other.x, x, 1e-6);
    EXPECT_NEAR(other.y, y, 1e-6);
}

// Front, traced through Turned: the product of the turns has the rows (0, 0, -1), (-1, 0, 0) and
// (0, 1, 0). Its first two columns times the stored point (1, -2, 3) give 2 and 3, so vehicle Y
// runs to the right and Z up.
const ViewCase kViewTurns[] = {
    // Side: X to the right, Z up.
    {"Side", 90, 0, 0, 1.0, 3.0},
    // Front: vehicle Y (to the left) to the right, Z up.
    {"Front", 90, -90, 0, 2.0, 3.0},
    // Plan: X to the right, Y downward.
    {"Plan", 0, 0, 0, 1.0, -2.0},
    {"Oblique", 30, 30, 40.7, NAN, NAN},
};

INSTANTIATE_TEST_SUITE_P(Views, CWireframeViewTurn, ::testing::ValuesIn(kViewTurns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CWireframeViewTurn, ObliqueViewShowsXToTheLowerRightYToTheLowerLeftZUp) {
    struct Axis {
        Vec end;
        bool right;
        bool up;
    };
    // Both axes have `up` false: in this view X and Y run downward, one to each side, and only Z
    // rises.
    const Axis axes[] = {{{1000, 0, 0}, true, false}, {{0, 1000, 0}, false, false}};
    for (const Axis& axis : axes) {
        CWireframe wireframe;
        Picture picture = SizedPicture();
        wireframe.Init(picture);
        wireframe.AddLine(0, 0, 0, axis.end.x, axis.end.y, axis.end.z, 0);
        wireframe.Draw(picture, 30, 30, 40.7, 1.0, false);
        const PictureLine& l = picture.Lines()[0];
        EXPECT_EQ(l.x2 > l.x1, axis.right) << axis.end.x;
        EXPECT_EQ(l.y2 > l.y1, axis.up) << axis.end.x;
    }
    CWireframe wireframe;
    Picture picture = SizedPicture();
    wireframe.Init(picture);
    wireframe.AddLine(0, 0, 0, 0, 0, 1000, 0);
    wireframe.Draw(picture, 30, 30, 40.7, 1.0, false);
    const PictureLine& l = picture.Lines()[0];
    // By the matrix of Turned, (0, 0, 1000) lands near (-2, 661), almost upright, so the bound of
    // half the sideways run leaves wide room.
    EXPECT_GT(l.y2 - l.y1, 0.5 * std::fabs(l.x2 - l.x1));
}

TEST(CWireframeViewTurn, DrawCentresOneViewOnTheTopLeftQuarterWithoutScalingTheOffset) {
    CWireframe wireframe;
    Picture picture = SizedPicture();
    wireframe.Init(picture);
    wireframe.AddLine(100, 0, 0, 300, 0, 0, 0);
    wireframe.Draw(picture, 0, 0, 0, 2.0, false);
    const PictureLine& l = picture.Lines()[0];
    // Centre x 200 is taken off unscaled: offset 2000 - 200.
    EXPECT_NEAR(l.x1, 2.0 * 100 + 1800, kTight);
    // With the offset of 1800 the line runs from 2000 to 2400. Its middle is at 2200 and not at
    // the quarter's centre of 2000, because the 200 taken off was not doubled with the scale.
    EXPECT_NEAR(l.x2, 2.0 * 300 + 1800, kTight);
    EXPECT_NEAR(l.y1, -kHeight / 4.0, kTight);
}

// ---- The four-view layout ----

class CWireframeLayout : public ::testing::Test {
protected:
    void Fill(double dx = 0.0) {
        wireframe_.Init(picture_);
        AddBox(wireframe_, dx);
    }
    // The wireframe remembers its frame from one drawing to the next. GoogleTest builds a new
    // fixture for each test, so each one starts with nothing remembered.
    CWireframe wireframe_;
    Picture picture_ = SizedPicture();
};

struct ShapeCase {
    const char* name;
    // Each entry is one line as AddLine takes it: x, y, z of the start, then x, y, z of the end,
    // with Y in vehicle sign.
    std::vector<std::array<double, 6>> lines;
};

// A tall strut: its side and front views are the ones that limit the scale.
std::vector<std::array<double, 6>> TallStrut() {
    // Z spans 905, which fits 3000 / 905 or about 3.31 times into a quarter's height, so the
    // expected scale is about 2.98.
    return {{0, 700, 0, 0, 650, 900}, {0, 700, 0, 30, 690, 20}, {0, 650, 900, 10, 640, 905}};
}

// Lines along Y only: the front and plan views limit, the side view has no width.
std::vector<std::array<double, 6>> LateralBar() {
    // Y spans 1200. The plan view runs it downward, where it fits 3000 / 1200 = 2.5 times, so the
    // expected scale is 2.25; across the front view it would fit 3.33 times.
    return {{0, -600, 0, 0, 600, 0}, {0, 600, 0, 0, 600, 50}};
}

std::vector<std::array<double, 6>> BoxLines() {
    CWireframe box;
    AddBox(box);
    std::vector<std::array<double, 6>> lines;
    for (const CWireframe::Line3& l : box.Lines()) {
        // The stored Y is turned back in sign, because the test passes these numbers through
        // AddLine, which turns it again.
        lines.push_back({l.x1, -l.y1, l.z1, l.x2, -l.y2, l.z2});
    }
    return lines;
}

class CWireframeFit : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CWireframeFit, EveryViewSitsCentredInItsQuarterAndTheTightestFillsNineTenths) {
    CWireframe wireframe;
    Picture picture = SizedPicture();
    wireframe.Init(picture);
    for (const auto& l : GetParam().lines) {
        wireframe.AddLine(l[0], l[1], l[2], l[3], l[4], l[5], Rgb(0, 0, 255));
    }
    wireframe.DrawAutoLayout(picture, false, true);
    const std::size_t n = wireframe.Lines().size();
    ASSERT_EQ(picture.Lines().size(), 4 * n + kDividers);
    // Init has made the picture's height negative, so `h` is too, and -h / 2 below is the positive
    // height of a quarter.
    const double w = kWidth, h = -kHeight;
    // Quarters in drawing order: oblique bottom right, side top left, front top right,
    // plan bottom left.
    const int across[] = {3, 1, 3, 1};
    // Centres are counted in fourths of the picture: 1 and 3 across are 2000 and 6000, 1 and 3
    // down are -1500 and -4500.
    const int down[] = {3, 1, 1, 3};
    const double s = wireframe.Scale();
    double tightest = 0.0;
    double fit = 1e300;
    for (std::size_t v = 0; v < 4; ++v) {
        const Box2 box = ViewBox(picture, v, n);
        const double width = box.right - box.left;
        const double height = box.high - box.low;
        tightest = std::max({tightest, width / (w / 2.0), height / (-h / 2.0)});
        // A view may have no extent in one direction, as the side view of LateralBar has no width.
        // Such an extent sets no limit, and dividing by it would give no usable fit.
        if (width > 0.0) {
            // Dividing by the scale brings the drawn width back to its unscaled size, so the fit
            // does not depend on the scale under test.
            fit = std::min(fit, (w / 2.0) / (width / s));
        }
        if (height > 0.0) {
            fit = std::min(fit, (-h / 2.0) / (height / s));
        }
        // Centred to the rounding of its offsets, and inside its quarter.
        EXPECT_NEAR((box.left + box.right) / 2.0, across[v] * w / 4.0, 0.5 + 1e-3) << v;
        EXPECT_NEAR((box.low + box.high) / 2.0, down[v] * h / 4.0, 0.5 + 1e-3) << v;
        EXPECT_GE(box.left, (across[v] - 1) * w / 4.0) << v;
        EXPECT_LE(box.right, (across[v] + 1) * w / 4.0) << v;
        // Heights are negative, so the quarter's upper edge is the one nearer zero: for down 3 it
        // is -3000 and the lower edge is -6000.
        EXPECT_LE(box.high, (down[v] - 1) * h / 4.0) << v;
        EXPECT_GE(box.low, (down[v] + 1) * h / 4.0) << v;
    }
    // The extent that limits the scale fills 0.9 of its quarter, and every other extent fills no
    // more than that.
    EXPECT_NEAR(tightest, 0.9, 1e-5);
    // The scale is 0.9 of the smallest fit of any view's extents into its quarter.
    EXPECT_NEAR(s, 0.9 * fit, 1e-5 * s);

    // The grey dividers last.
    const PictureLine& vertical = picture.Lines()[4 * n];
    const PictureLine& horizontal = picture.Lines()[4 * n + 1];
    EXPECT_EQ(vertical.colour, Rgb(192, 192, 192));
    EXPECT_EQ(vertical.x1, w / 2.0);
    EXPECT_EQ(vertical.y1, 0.0);
    EXPECT_EQ(vertical.y2, h);
    EXPECT_EQ(horizontal.y1, h / 2.0);
    EXPECT_EQ(horizontal.x2, w);
}

const ShapeCase kShapes[] = {
    {"Box", BoxLines()},
    {"TallStrut", TallStrut()},
    {"LateralBar", LateralBar()},
};

INSTANTIATE_TEST_SUITE_P(Shapes, CWireframeFit, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CWireframeLayout, WithoutAutoScaleKeepsTheLastFrameWhileTheLinesMove) {
    Fill();
    wireframe_.DrawAutoLayout(picture_, false, true);
    const float scale = wireframe_.Scale();
    std::array<CWireframe::Offset, 4> offsets{};
    for (int v = 0; v < 4; ++v) {
        offsets[static_cast<std::size_t>(v)] = wireframe_.ViewOffset(v);
    }
    const double firstX = picture_.Lines()[0].x1;

    Fill(50.0);
    // Fill has called Init again in between, so this also shows that the remembered frame outlives
    // the emptying of the lists.
    wireframe_.DrawAutoLayout(picture_, false, false);
    EXPECT_EQ(wireframe_.Scale(), scale);
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(wireframe_.ViewOffset(v).x, offsets[static_cast<std::size_t>(v)].x) << v;
        EXPECT_EQ(wireframe_.ViewOffset(v).y, offsets[static_cast<std::size_t>(v)].y) << v;
    }
    // The moved box is drawn moved, in the same frame.
    EXPECT_NE(picture_.Lines()[0].x1, firstX);

    // With auto-scale it is centred again.
    wireframe_.DrawAutoLayout(picture_, false, true);
    EXPECT_NE(wireframe_.ViewOffset(0).x, offsets[0].x);
}

TEST_F(CWireframeLayout, APictureOfAnotherSizeIsFittedAnewEvenWithoutAutoScale) {
    Fill();
    // The first drawing is fitted: nothing is remembered yet.
    wireframe_.DrawAutoLayout(picture_, false, false);
    const float first = wireframe_.Scale();
    EXPECT_NE(first, 1.0f);

    // Only the width is halved, which makes the quarters 2000 by 3000. Auto-scale stays off in the
    // drawing below, so the new size alone has to bring about the new fit.
    picture_.SetScaleWidth(kWidth / 2.0);
    wireframe_.Init(picture_);
    AddBox(wireframe_);
    wireframe_.DrawAutoLayout(picture_, false, false);
    EXPECT_LT(wireframe_.Scale(), first);
    const Box2 oblique = ViewBox(picture_, 0, wireframe_.Lines().size());
    // The oblique view sits in the right half, so it would be the one to run past the picture's
    // edge, now at 4000, if the old frame were kept.
    EXPECT_LE(oblique.right, kWidth / 2.0);
}

TEST_F(CWireframeLayout, LabelsFollowTheirPointsInEveryView) {
    wireframe_.Init(picture_);
    wireframe_.AddLine(0, 0, 0, 1000, 0, 0, 0);
    wireframe_.AddLine(0, 0, 0, 0, 1000, 0, 0);
    wireframe_.AddLabel(1000, 0, 0, "X");
    wireframe_.DrawAutoLayout(picture_, true, true);
    ASSERT_EQ(picture_.Texts().size(), 4u);
    for (std::size_t v = 0; v < 4; ++v) {
        // Line 1 of view v ends at the label's point.
        const PictureLine& x = picture_.Lines()[2 * v];
        const views::PictureText& t = picture_.Texts()[v];
        EXPECT_EQ(t.text, "X");
        EXPECT_NEAR(t.x, x.x2, 1e-3) << v;
        EXPECT_NEAR(t.y, x.y2, 1e-3) << v;
        // Both flags are false because each label is placed by its own coordinates and not by the
        // text printed before it.
        EXPECT_FALSE(t.xAfterPrevious);
        EXPECT_FALSE(t.yBelowPrevious);
    }
}

TEST(CWireframeLayoutEdge, ALineOfNoExtentCannotBeFitted) {
    CWireframe wireframe;
    Picture picture = SizedPicture();
    wireframe.Init(picture);
    // Both ends are the same point, so no view has a width or a height to fit, unlike LateralBar,
    // where only some extents are missing.
    wireframe.AddLine(5, 5, 5, 5, 5, 5, 0);
    try {
        wireframe.DrawAutoLayout(picture, false, true);
        FAIL() << "a point was fitted";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(e.Number(), halvo::kErrDivisionByZero);
    }
}

// ---- Legend ----

TEST(CWireframeLegend, PrintsItsEntriesOnOneLineAlongTheTopEdge) {
    CWireframe wireframe;
    Picture picture = SizedPicture();
    wireframe.Init(picture);
    // The print position starts away from the top edge, so the first entry lands at 50, 0 only if
    // DrawLegend sets the position itself.
    picture.SetCurrentX(700);
    picture.SetCurrentY(-900);
    const char* names[] = {"Stub Axle & Wheel", "Lower wishbone", "Trackrod", "Upright"};
    const views::Colour colours[] = {Rgb(255, 128, 0), Rgb(0, 0, 255), Rgb(0, 255, 0),
                                     Rgb(255, 255, 255)};
    for (int i = 0; i < 4; ++i) {
        // The last argument marks the first entry, which starts the line; the later ones are
        // placed after the text before them.
        wireframe.DrawLegend(picture, names[i], colours[i], i == 0);
    }
    ASSERT_EQ(picture.Texts().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const views::PictureText& t = picture.Texts()[i];
        EXPECT_EQ(t.text, std::string("   ") + names[i]);
        EXPECT_EQ(t.colour, colours[i]);
        EXPECT_EQ(t.y, 0.0);
        EXPECT_FALSE(t.yBelowPrevious);
        EXPECT_EQ(t.xAfterPrevious, i > 0) << i;
    }
    EXPECT_EQ(picture.Texts()[0].x, 50.0);
    // Labels drawn later take the last entry's colour.
    EXPECT_EQ(picture.ForeColor(), colours[3]);
}

}  // namespace
