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

std::vector<PointCoordinates> PointsFromGrid(const engine::TPointNameArray& names,
                                             const ViewTable& grid) {
    std::vector<PointCoordinates> points;
    std::size_t row = kPointsHeadingRows;
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        if (!names(i).Used) {
            continue;
        }
        PointCoordinates point;
        point.point = i;
        for (std::size_t c = 0; c < 3; ++c) {
            std::string text;
            if (row < grid.cells.size() && c + 1 < grid.cells[row].size()) {
                text = grid.cells[row][c + 1];
            }
            // Through the number's own text, so a converted inch value keeps 15 digits.
            const double value = engine::ValueFromDisplay(text, engine::utLength);
            point.xyz[c] = halvo::Val(halvo::GeneralText(value));
        }
        points.push_back(point);
        ++row;
    }
    return points;
}

void WritePoints(const std::vector<PointCoordinates>& points, engine::TPointArray& design) {
    for (const PointCoordinates& p : points) {
        design(p.point).X = p.xyz[0];
        design(p.point).Y = p.xyz[1];
        design(p.point).Z = p.xyz[2];
    }
}

}  // namespace app
