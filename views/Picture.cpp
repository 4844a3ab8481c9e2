#include "Picture.h"

namespace views {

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
        yBelowText_ = true;
    } else {
        xAfterText_ = true;
    }
}

}  // namespace views
