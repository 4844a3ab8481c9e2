// Results written to files: the export dispatcher, and the general text export of result
// tables (all channels, one view, the selected views) with its optional header lines.
// Tables are built in memory in display units; nothing here needs a window.
#pragma once

#include <cstdint>
#include <string>

#include "TextTable.h"

namespace views {

// WrittenWithoutResults: a general export that is allowed but holds no row of results
// (the 3-D view, link loads not available for the layout, no view chosen): its titles
// are written all the same.
enum class ExportOutcome { Written, WrittenWithoutResults, Failed };

// The prompt of an export that failed: "There was an error while exporting. " CR
// "Error was: " and the description.
std::string ExportFailedText(const std::string& description);

// Whether the records hold results solved for the data now loaded; when not, says so
// (kNoResultsToExportText). Every road to an export asks it before a file is chosen.
[[nodiscard]] bool ResultsReadyToExport();

// Types 5 and 6 write SUSPVAR 1.1 and 2.2, every other type the general text export.
// Without solved results nothing is written (ResultsReadyToExport) and the outcome is
// Failed. A failure is reported with ExportFailedText and gives Failed. The batch flag
// takes the header, table, variable and indices from Settings.CommandLine instead of the
// export options and the view state. The view state is left as it was.
[[nodiscard]] ExportOutcome Export(std::int32_t exportType, const std::string& outputPath,
                                   bool batch);

// The general export: writes the text below to the path, then makes the path's folder
// the export folder. Raises when the file cannot be written or a table cannot be built.
// True when the export holds at least one row of results.
bool ExportGeneral(std::int32_t exportType, const std::string& outputPath, bool batch);

// The text of a general export, header and blocks, without the final CR LF that the
// file adds. A type 2 view that does not exist raises "Invalid export table". Tells
// through holdsResults whether any block has a row of results.
std::string ExportGeneralText(std::int32_t exportType, bool batch, bool* holdsResults = nullptr);

// Appends one block: the title line, the table text and two CR LF. Indices of 0 stand
// for the static position. Nothing at all for the 3-D view. True when the block has rows
// of results, false for a title alone.
bool ExportTableText(std::int32_t viewType, std::int32_t viewSubType, std::string& text,
                     std::int32_t viewVariable, std::int16_t rackIdx, std::int16_t wheelIdx);

// Puts "TITLE:" TAB title, the subtitle on its own line when there is one, and CR LF in
// front of the table text; the indices come from the current view state.
void ExportTitleLine(std::string& tableText, std::int32_t viewType, std::int32_t viewSubType,
                     std::int32_t viewVariable);

// Cells joined by TABs, every row (the last too) ended by CR LF.
void TableToText(const TextTable& table, std::string& text);

inline constexpr const char* kInvalidExportTableText = "Invalid export table";

inline constexpr const char* kNoResultsToExportText =
    "The suspension must be calculated before its results can be exported.";

}  // namespace views
