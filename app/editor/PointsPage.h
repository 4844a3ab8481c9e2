// The editor's static-points page: the grid of the used points of the static design
// geometry in display length units, and its coordinates back into that geometry, mm.
// Row order is the only link between a data row and its point.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "EditorFields.h"
#include "GridClipboard.h"
#include "ResultTable.h"
#include "SGlobals.h"

namespace app {

// The heading row and the unit row above the data rows.
inline constexpr int kPointsHeadingRows = 2;

// The grid of the static design geometry for the current type, its coordinates open to
// editing; the used flags and labels of that geometry are set for the type first.
views::ResultTable PointsGridTable();

struct PointCoordinates {
    int point = 0;                // EPoint
    std::array<double, 3> xyz{};  // mm
};

// The first data cell, row by row, whose typed text is no number; the message names the
// axis and the point ("Type mismatch while reading X of Wheel centre: ...").
std::optional<FieldRefusal> PointsRefusal(const engine::TPointNameArray& names,
                                          const ViewTable& grid, const engine::TPointArray& design);

// The coordinates that the data rows give the used points, in point order. A cell that
// still shows the design's coordinate keeps it; an empty cell or one without a leading
// number gives 0; a number beyond the range of a double raises 6; a grid with fewer rows
// than used points reads the missing cells as empty.
std::vector<PointCoordinates> PointsFromGrid(const engine::TPointNameArray& names,
                                             const ViewTable& grid,
                                             const engine::TPointArray& design);

void WritePoints(const std::vector<PointCoordinates>& points, engine::TPointArray& design);

}  // namespace app
