// What the 3-D view of the corner draws on: lines, circles and labels in vehicle
// coordinates (mm; X rearward, Y to the left, Z up). The screen wireframe and the DXF
// writer both take a drawing; each keeps what it can show.
#pragma once

#include <string>

#include "Picture.h"

namespace views {

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    virtual void AddLine(double x1, double y1, double z1, double x2, double y2, double z2,
                         Colour colour) = 0;
    // A circle centred on the first point, across the axis from the second point to it.
    virtual void AddCircle(double x1, double y1, double z1, double x2, double y2, double z2,
                           double radius, Colour colour) = 0;
    virtual void AddLabel(double x, double y, double z, const std::string& text) = 0;
};

}  // namespace views
