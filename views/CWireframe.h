// The screen target of the 3-D view: a small retained-mode line renderer. It keeps the
// lines and labels it is given, then draws them on a picture as orthographic views of
// one shared scale. Coordinates come in vehicle millimetres and are kept with Y turned
// in sign, so that after the views' rotations vehicle +Y is drawn downward in plan.
// The picture's scale height is negative once Init ran: y = 0 is the top edge and y
// grows upward.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DrawTarget.h"
#include "Picture.h"

namespace views {

class CWireframe : public DrawTarget {
public:
    // The most lines and the most labels one drawing holds.
    static constexpr int kMaxEntries = 100;

    struct Line3 {
        double x1 = 0.0;
        double y1 = 0.0;
        double z1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;
        double z2 = 0.0;
    };

    struct Label3 {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::string text;
    };

    // A view's placement: whole picture units, 32-bit, as a wide window in twips passes
    // the 16-bit range.
    struct Offset {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    // The coordinates are taken in single precision, as the list keeps them. Raises 9
    // when the list is full.
    void AddLine(double x1, double y1, double z1, double x2, double y2, double z2,
                 Colour colour) override;
    // 36 lines of 10 degrees; leaves the rotation set to the circle's.
    void AddCircle(double x1, double y1, double z1, double x2, double y2, double z2, double radius,
                   Colour colour) override;
    // Raises 9 when the list is full.
    void AddLabel(double x, double y, double z, const std::string& text) override;

    void ClearLabels();
    // Empties the lines with their colours.
    void ClearLines();

    // One view with the given angles (degrees) and scale, its extents centred on the
    // picture's top-left quarter.
    void Draw(Picture& picture, double angleX, double angleY, double angleZ, double scale,
              bool drawLabels);
    // Clears the picture and draws the four views, each in its quarter: side (top left),
    // front (top right), plan (bottom left) and oblique (bottom right). With auto-scale,
    // or when the picture changed size since the last call, one scale is fitted so that
    // every view fills at most 0.9 of its quarter, and every view is centred anew;
    // otherwise the last scale and placement stay, so the corner moves inside a fixed
    // frame.
    void DrawAutoLayout(Picture& picture, bool drawLabels, bool autoScale);
    // Every label at its place under the current rotation, in the picture's text colour.
    void DrawLabels(Picture& picture, float scale, float offsetX, float offsetY);
    // One legend entry along the top edge; the first starts 50 units in, the others follow.
    void DrawLegend(Picture& picture, const std::string& text, Colour colour, bool first = false);
    // Empties the lists and turns the picture's y axis upward.
    void Init(Picture& picture);

    const std::vector<Line3>& Lines() const { return lines_; }
    const std::vector<Colour>& Colours() const { return colours_; }
    const std::vector<Label3>& Labels() const { return labels_; }
    // The layout memory: the scale and the offsets of the views in drawing order
    // (oblique, side, front, plan).
    float Scale() const { return scale_; }
    Offset ViewOffset(int view) const { return offsets_.at(static_cast<std::size_t>(view)); }

private:
    using Matrix = std::array<std::array<double, 3>, 3>;

    struct Extents {
        float centreX = 0.0f;
        float centreY = 0.0f;
        float centreZ = 0.0f;
        float sizeX = 0.0f;
        float sizeY = 0.0f;
        float sizeZ = 0.0f;
    };

    Extents GetExtents(const std::vector<Line3>& list) const;
    void RotateLines(std::vector<Line3>& output, double a, double b, double c);
    void SetRotation(double a, double b, double c);
    void DrawLines(Picture& picture, const std::vector<Line3>& list, float scale, float offsetX,
                   float offsetY) const;
    Label3 TransformPoint(double x, double y, double z) const;

    std::vector<Line3> lines_;
    std::vector<Colour> colours_;
    std::vector<Label3> labels_;
    Matrix rotation_{};

    float scale_ = 0.0f;
    std::int32_t pictureWidth_ = 0;
    std::int32_t pictureHeight_ = 0;
    std::array<Offset, 4> offsets_{};
};

}  // namespace views
