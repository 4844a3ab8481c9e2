// The DXF target of the 3-D view: every line becomes one LINE entity on the layer
// "Kestrune", in vehicle millimetres as the state holds them. Circles and labels are not
// written. Lines end in CR LF; a number line is the number with a blank before a value
// that is not negative and a blank after it (" 0 ", "-12.5 ").
#pragma once

#include <string>

#include "DrawTarget.h"

namespace views {

class CDXF : public DrawTarget {
public:
    // Entities go to the end of `file`, the text of the drawing being written.
    explicit CDXF(std::string& file) : file_(file) {}

    void AddLine(double x1, double y1, double z1, double x2, double y2, double z2,
                 Colour colour) override;
    void AddCircle(double x1, double y1, double z1, double x2, double y2, double z2, double radius,
                   Colour colour) override;
    void AddLabel(double x, double y, double z, const std::string& text) override;

    // The lines before and after the entities: the ENTITIES section and the file's end.
    static void WriteOpening(std::string& file);
    static void WriteClosing(std::string& file);

private:
    std::string& file_;
};

}  // namespace views
