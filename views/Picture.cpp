/*
 * Records lines and texts in the picture's own units and turns the lines into whole pixels for a
 * given surface. Cls, the position setters and Print share the text position and its two flags.
 * Print stores the flags with each text, then sets them for the next, so call order decides where
 * a text lands.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>

namespace views {
namespace {

// Far enough beyond any window that a clipped line keeps its direction on the surface.
constexpr double kFarthestPixel = 1e6;

// Clamped before rounding, so the result fits an int; 2.5 gives 3, as lround rounds halves away
// from zero.
int NearestPixel(double pixels) {
    return static_cast<int>(std::lround(std::clamp(pixels, -kFarthestPixel, kFarthestPixel)));
}

}  // namespace

std::vector<PixelLine> PixelLines(const Picture& picture, int widthPixels, int heightPixels) {
    std::vector<PixelLine> lines;
    const double w = picture.ScaleWidth();
    const double h = picture.ScaleHeight();
    if (w == 0.0 || h == 0.0 || widthPixels <= 0 || heightPixels <= 0) {
        return lines;
    }
    const double sx = widthPixels / w;
    const double sy = heightPixels / h;
    lines.reserve(picture.Lines().size());
    for (const PictureLine& line : picture.Lines()) {
        lines.push_back({NearestPixel(line.x1 * sx), NearestPixel(line.y1 * sy),
                         NearestPixel(line.x2 * sx), NearestPixel(line.y2 * sy), line.colour});
    }
    return lines;
}

void Picture::Cls() {
    lines_.clear();
    texts_.clear();
    currentX_ = 0.0;
    currentY_ = 0.0;
    xAfterText_ = false;
    yBelowText_ = false;
}

void Picture::Line(double x1, double y1, double x2, double y2, Colour colour) {
    lines_.push_back({x1, y1, x2, y2, colour});
}

void Picture::SetCurrentX(double x) {
    currentX_ = x;
    xAfterText_ = false;
}

void Picture::SetCurrentY(double y) {
    currentY_ = y;
    yBelowText_ = false;
}

void Picture::Print(const std::string& text, bool endLine) {
    texts_.push_back({currentX_, currentY_, xAfterText_, yBelowText_, text, foreColor_});
    if (endLine) {
        currentX_ = 0.0;
        xAfterText_ = false;
        // currentY_ keeps its old value; only this flag tells that the next text belongs a line
        // lower, until SetCurrentY or Cls clears it.
        yBelowText_ = true;
    } else {
        xAfterText_ = true;
    }
}

}  // namespace views
