// The result tables of the main grid, built as text in display units: the channel tables
// (views 1 to 7 and the all-channels table), the Dynamics Report, Quadratic Coefficients,
// Link Lengths, Bump & Droop Coordinates and the three Link Loads tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CustomChannelSet.h"
#include "ResultTable.h"
#include "TextTable.h"

namespace views {

// The channels after the travel column of the fixed tables, views 1 to 6, as the set-up
// now stands; empty for any other view.
std::vector<std::int32_t> ViewChannelList(std::int32_t viewType);

// The channel table of views 1 to 7 and 16 against the view variable: row 0 names, row 1
// unit labels, row k the state with sweep index k (2 to N + 1). The fixed index is the
// rack index for wheel travel, the wheel index for rack travel; 0 stands for the static
// one. The channel set is read for view 7 only. Another view variable gives the heading
// rows alone. A state index outside the store raises 9; chLinkLoadCoefficient raises 13.
TextTable DisplayTableCustom(std::int32_t viewType, std::int32_t viewVariable, std::int16_t rackIdx,
                             std::int16_t wheelIdx, const engine::CustomChannelSet* channels);

// Writes one channel into the column, or into a new last column when column is -1.
void TableAddChannelColumn(TextTable& table, std::int32_t viewVariable, std::int16_t fixedIdx,
                           std::int32_t channel, std::int32_t column);

// The grid of a channel table: 1000-twip columns, two heading rows, the travel column
// fixed, bands from the first value row.
ResultTable ChannelTableGrid(const TextTable& table);

// Advances the row counter, then writes the label and the values with the given number
// of decimals.
void TableAddRow(TextTable& table, std::int16_t& rowCounter, const std::string& label,
                 std::int32_t decimals, const std::vector<double>& values);

// The Dynamics Report appended to the text: lines joined by CR LF, none after the last.
void DisplayDynamicsReport(std::string& report);

ResultTable DisplayTableQuadraticCoefficients();
ResultTable DisplayTableLinkLengths();

// The points grid of the current layout without coordinates: the headings, the length
// unit row, one row per used point with its description, bands from the first point
// row; editable lets the user change the coordinate cells. Recomputes the used flags and
// labels of the static design geometry for the current layout first.
void SetupPointsTableBlank(ResultTable& grid, bool editable);

// X, Y, Z in display length of the used points of the state at the wheel (heave) and
// rack (steer) index, into a grid laid out by SetupPointsTableBlank.
void DataPointsGet(std::int16_t heaveIdx, std::int16_t steerIdx, ResultTable& grid);

// The read-only points table of the state at the wheel and rack index (0: the static
// ones).
ResultTable DisplayTableCoordinates(std::int16_t wheelIdx, std::int16_t rackIdx);

enum class LinkLoadOutcome {
    Built,
    NotAvailable,   // the layout has no link loads; the message has been shown
    NotCalculated,  // no valid results to show
};

// The Link Loads table (sub-table 0 taken as 1) of the rack row against wheel travel.
// Shows "not available" for layouts without link loads, and once per run the accuracy
// warning for actuators on a wishbone.
[[nodiscard]] LinkLoadOutcome DisplayTableLinkLoads(std::int32_t subTable, std::int16_t rackIdx,
                                                    ResultTable& grid);

// The table itself, for a layout that has link loads.
TextTable DisplayTableLoadFactors(std::int32_t subTable, std::int16_t rackIdx);

// The wheel travel and the two links' load factors and combined loads of the state at
// the wheel index, into the table row of that index.
void TableAddLoadFactorRow(std::int32_t subTable, std::int32_t wheelIdx, std::int16_t rackIdx,
                           TextTable& table);

// Starts a new run as far as the once-per-run accuracy warning is concerned.
void ResetLinkLoadWarning();

inline constexpr const char* kNotAvailableText =
    "This option is not available for the current suspension setup";

}  // namespace views
