/*
 * Fills the points grid from the design geometry and carries edited cells back into it. The check
 * and the reading walk the grid through the same ForEachCoordinate, so both agree on which row
 * belongs to which point. That holds as long as the used flags are those the grid was filled with.
 * PointsRefusal comes first, then PointsFromGrid, and WritePoints last.
 */
#include "PointsPage.h"

#include "MChannels.h"
#include "MDisplayTable.h"
#include "NumberText.h"

namespace app {

views::ResultTable PointsGridTable() {
    views::ResultTable grid;
    views::SetupPointsTableBlank(grid, true);
    views::DataPointsGet(1, 1, grid);
    return grid;
}

namespace {

constexpr const char* kAxes[] = {"X", "Y", "Z"};

double Coordinate(const engine::TPoint& point, std::size_t axis) {
    return axis == 0 ? point.X : (axis == 1 ? point.Y : point.Z);
}

// A cell outside the grid reads as empty text; PointsRefusal accepts that as blank and
// PointsFromGrid makes it 0.
std::string Cell(const ViewTable& grid, std::size_t row, std::size_t column) {
    if (row < grid.cells.size() && column < grid.cells[row].size()) {
        return grid.cells[row][column];
    }
    return {};
}

// Calls visit(point, grid row, axis) for the three coordinates of each used point.
template <typename Visit>
void ForEachCoordinate(const engine::TPointNameArray& names, Visit&& visit) {
    std::size_t row = kPointsHeadingRows;
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        if (!names(i).Used) {
            // An unused point takes no grid row, so the row must not advance here. With points 1
            // and 3 used and 2 unused, point 1 is at row 2 and point 3 at row 3.
            continue;
        }
        for (std::size_t axis = 0; axis < 3; ++axis) {
            visit(i, row, axis);
        }
        ++row;
    }
}

}  // namespace

std::optional<FieldRefusal> PointsRefusal(const engine::TPointNameArray& names,
                                          const ViewTable& grid,
                                          const engine::TPointArray& design) {
    const std::string unit = engine::FundUnits(engine::utLength).Units;
    std::optional<FieldRefusal> first;
    ForEachCoordinate(names, [&](int point, std::size_t row, std::size_t axis) {
        const std::string text = Cell(grid, row, axis + 1);
        // The walk cannot be broken off, so once a refusal is held the remaining cells are passed
        // over and the first one stands. A cell still showing the design's coordinate is not
        // checked at all.
        if (first || ShowsRecord(text, engine::ValueToDisplay(Coordinate(design(point), axis),
                                                              engine::utLength))) {
            return;
        }
        const std::string what = std::string(kAxes[axis]) + " of " + names(point).Description;
        if (auto message = RefusalOfFieldText(text, unit, what)) {
            first = FieldRefusal{{kPointsPage, "", row, axis + 1}, *message};
        }
    });
    return first;
}

std::vector<PointCoordinates> PointsFromGrid(const engine::TPointNameArray& names,
                                             const ViewTable& grid,
                                             const engine::TPointArray& design) {
    std::vector<PointCoordinates> points;
    ForEachCoordinate(names, [&](int point, std::size_t row, std::size_t axis) {
        // Axis 0 opens the point's entry, and axes 1 and 2 fill the same entry through back(), so
        // the axes must arrive in ascending order.
        if (axis == 0) {
            points.push_back({point, {}});
        }
        const double held = Coordinate(design(point), axis);
        const std::string text = Cell(grid, row, axis + 1);
        if (ShowsRecord(text, engine::ValueToDisplay(held, engine::utLength))) {
            points.back().xyz[axis] = held;
            return;
        }
        // Through the number's own text, so a converted inch value keeps 15 digits.
        const double value = FieldValue(text, engine::utLength);
        points.back().xyz[axis] = halvo::Val(halvo::GeneralText(value));
    });
    return points;
}

// Writing is separate from reading so that a number that raises in PointsFromGrid leaves the
// design untouched. Points without an entry keep their coordinates.
void WritePoints(const std::vector<PointCoordinates>& points, engine::TPointArray& design) {
    for (const PointCoordinates& p : points) {
        design(p.point).X = p.xyz[0];
        design(p.point).Y = p.xyz[1];
        design(p.point).Z = p.xyz[2];
    }
}

}  // namespace app
