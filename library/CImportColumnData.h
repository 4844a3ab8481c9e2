// Import of a text file of numeric columns: one line of headings, then lines of values
// separated by a delimiter. Lines end at CR LF or a lone CR; a lone LF stays inside its
// line. The heading line, first value line and delimiter are kept in the per-user
// settings under the library's name, section "Import Settings".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Value.h"

namespace halvo {

class CImportColumnData {
public:
    std::int32_t ColumnCount() const { return columnCount_; }
    // The whole column (row -1) as an array indexed from 0, or one value. An index
    // outside the data raises 9.
    Value ColumnData(std::int32_t columnIndex, std::int32_t dataIndex = -1) const;
    // The heading of a column; 9 outside the headings.
    std::string ColumnHeaderData(std::int32_t index) const;
    std::int32_t DataRowCount() const { return dataRowCount_; }

    const std::string& Delimiter() const { return delimiter_; }
    void SetDelimiter(const std::string& delimiter) { delimiter_ = delimiter; }
    const std::string& Filepath() const { return filePath_; }
    void SetFilepath(const std::string& filePath) { filePath_ = filePath; }
    // 1-based line numbers.
    std::int32_t FirstValueRow() const { return firstValueRow_; }
    void SetFirstValueRow(std::int32_t row) { firstValueRow_ = row; }
    std::int32_t HeaderRow() const { return headerRow_; }
    void SetHeaderRow(std::int32_t row) { headerRow_ = row; }

    // Reads the file; false with the error text in `status` when it could not. `status`
    // also tells, without failing, of headings beyond the maximum.
    bool Import(std::string& status);
    bool Import();
    bool LastImportSuccessful() const { return lastImportSuccessful_; }

    // Only MaxColumns - 1 columns are imported.
    std::int32_t MaxColumns() const { return maxColumns_; }
    void SetMaxColumns(std::int32_t maxColumns) { maxColumns_ = maxColumns; }

    // Subtracts the offset from every value of the column.
    void OffsetColumnData(std::int32_t columnIndex, double offsetValue);

    // The three settings from the settings store (9, 11 and a tab when absent); a stored
    // row that is no number raises 13, the settings read before it stay set.
    void SettingsReadFromRegistry();
    void SettingsWriteToRegistry() const;

private:
    std::int32_t columnCount_ = 0;
    std::vector<std::vector<double>> columnData_;
    std::vector<std::string> columnHeadings_;
    std::int32_t headingRoom_ = 0;  // headings' slots; those beyond the stored ones are empty
    std::int32_t dataRowCount_ = 0;
    std::string delimiter_;
    std::string filePath_;
    bool lastImportSuccessful_ = false;
    std::int32_t maxColumns_ = 20;
    std::int32_t headerRow_ = 0;
    std::int32_t firstValueRow_ = 0;
};

}  // namespace halvo
