// The drawing surface of the picture pane, recorded instead of painted: a user coordinate
// system of a scale width and a scale height (origin at the top-left corner, x to the
// right), straight lines in a colour, and texts at a text position in a text colour. The
// pane's widget replays the record; nothing here knows of a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace views {

// Red + 256 x green + 65536 x blue.
using Colour = std::uint32_t;

constexpr Colour Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red + 256u * green + 65536u * blue;
}

struct PictureLine {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    Colour colour = 0;
};

// A printed text. Its place is either the text position or, where the text went on
// from the previous one, right after it (same line) or at the start of the line below it:
// only the widget knows how wide and high a text is.
struct PictureText {
    double x = 0.0;
    double y = 0.0;
    bool xAfterPrevious = false;
    bool yBelowPrevious = false;
    std::string text;
    Colour colour = 0;
};

// A line on a surface of whole pixels, x to the right and y downward from the top-left.
struct PixelLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    Colour colour = 0;
};

class Picture;

// The picture's lines on a surface of the given size in pixels, each end on the nearest
// whole pixel: a one-pixel line then fills one row or column of pixels instead of half of
// two. Ends far off the surface stay within a million pixels of it. None while the
// picture has no scale or the surface no size.
std::vector<PixelLine> PixelLines(const Picture& picture, int widthPixels, int heightPixels);

class Picture {
public:
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    void SetScaleWidth(double width) { scaleWidth_ = width; }
    void SetScaleHeight(double height) { scaleHeight_ = height; }

    // Empties the picture and puts the text position back at the top-left corner.
    void Cls();

    void Line(double x1, double y1, double x2, double y2, Colour colour);

    void SetCurrentX(double x);
    void SetCurrentY(double y);
    // The colour of the texts printed from now on; it lasts across Cls.
    void SetForeColor(Colour colour) { foreColor_ = colour; }
    Colour ForeColor() const { return foreColor_; }

    // Prints at the text position; ending the line puts the next text at the start of
    // the line below, otherwise it follows on the same line.
    void Print(const std::string& text, bool endLine);

    const std::vector<PictureLine>& Lines() const { return lines_; }
    const std::vector<PictureText>& Texts() const { return texts_; }

private:
    double scaleWidth_ = 0.0;
    double scaleHeight_ = 0.0;
    double currentX_ = 0.0;
    double currentY_ = 0.0;
    bool xAfterText_ = false;
    bool yBelowText_ = false;
    Colour foreColor_ = Rgb(255, 255, 255);
    std::vector<PictureLine> lines_;
    std::vector<PictureText> texts_;
};

}  // namespace views
