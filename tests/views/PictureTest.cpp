// The recorded picture on a surface of whole pixels: where its lines land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "Picture.h"

namespace {

using views::Picture;
using views::PixelLine;
using views::Rgb;

using testing_support::PrintTo;

// A picture of 12000 by -9000 units (twips, y upward from the top edge, as the 3-D view
// sets it) shown on 800 by 600 pixels: 15 units a pixel.
struct PixelCase {
    const char* name;
    double x1, y1, x2, y2;  // user units
    int px1, py1, px2, py2;
};

class PixelLinesTable : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelLinesTable, LandOnTheNearestWholePixel) {
    const PixelCase& c = GetParam();
    Picture picture;
    picture.SetScaleWidth(12000.0);
    picture.SetScaleHeight(-9000.0);
    picture.Line(c.x1, c.y1, c.x2, c.y2, Rgb(192, 192, 192));
    const std::vector<PixelLine> lines = views::PixelLines(picture, 800, 600);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, c.px1);
    EXPECT_EQ(lines[0].y1, c.py1);
    EXPECT_EQ(lines[0].x2, c.px2);
    EXPECT_EQ(lines[0].y2, c.py2);
    EXPECT_EQ(lines[0].colour, Rgb(192, 192, 192));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PixelLinesTable,
    ::testing::Values(
        // The dividers of the 3-D view: half the width, half the (negative) height.
        PixelCase{"VerticalDivider", 6000.0, 0.0, 6000.0, -9000.0, 400, 0, 400, 600},
        PixelCase{"HorizontalDivider", 0.0, -4500.0, 12000.0, -4500.0, 0, 300, 800, 300},
        PixelCase{"JustBelowHalfAPixel", 7.0, -7.0, 1507.0, -1507.0, 0, 0, 100, 100},
        PixelCase{"JustAboveHalfAPixel", 8.0, -8.0, 1508.0, -1508.0, 1, 1, 101, 101},
        PixelCase{"OutsideTheSurface", -1500.0, 1500.0, 13500.0, -10500.0, -100, -100, 900, 700},
        PixelCase{"FarBeyondIsKeptWithinReach", -1e300, 0.0, 1e300, 0.0, -1000000, 0, 1000000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PixelLines, NoneWithoutAScaleOrASurface) {
    Picture picture;
    picture.Line(0.0, 0.0, 10.0, 10.0, Rgb(255, 0, 0));
    EXPECT_TRUE(views::PixelLines(picture, 800, 600).empty());
    picture.SetScaleWidth(12000.0);
    picture.SetScaleHeight(-9000.0);
    EXPECT_TRUE(views::PixelLines(picture, 0, 600).empty());
    EXPECT_EQ(views::PixelLines(picture, 800, 600).size(), 1u);
}

}  // namespace
