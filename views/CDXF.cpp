/*
 * Appends DXF text straight to the caller's string as pairs of lines, a group code and then its
 * value. Nothing is buffered or reordered, so WriteOpening has to run before the entities are
 * added and WriteClosing after them.
 */
#include "CDXF.h"

#include "NumberText.h"

namespace views {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kLayer = "Kestrune";

void TextLine(std::string& file, const char* text) {
    file += text;
    file += kLineEnd;
}

void NumberLine(std::string& file, double value) {
    file += halvo::Str(value);
    file += ' ';
    file += kLineEnd;
}

}  // namespace

void CDXF::AddLine(double x1, double y1, double z1, double x2, double y2, double z2,
                   Colour /*colour*/) {
    NumberLine(file_, 0);
    TextLine(file_, "LINE");
    NumberLine(file_, 8);
    TextLine(file_, kLayer);
    // Codes 10, 20 and 30 carry the start point, 11, 21 and 31 the end point; each goes out on its
    // own line just before its coordinate.
    const double groups[][2] = {{10, x1}, {20, y1}, {30, z1}, {11, x2}, {21, y2}, {31, z2}};
    for (const auto& group : groups) {
        NumberLine(file_, group[0]);
        NumberLine(file_, group[1]);
    }
}

void CDXF::AddCircle(double, double, double, double, double, double, double, Colour) {}

void CDXF::AddLabel(double, double, double, const std::string&) {}

void CDXF::WriteOpening(std::string& file) {
    NumberLine(file, 0);
    TextLine(file, "SECTION");
    NumberLine(file, 2);
    TextLine(file, "ENTITIES");
}

void CDXF::WriteClosing(std::string& file) {
    NumberLine(file, 0);
    TextLine(file, "ENDSEC");
    NumberLine(file, 0);
    TextLine(file, "EOF");
}

}  // namespace views
