/*
 * Imports a delimited text file into one vector of doubles per column. Import loads the whole
 * file, takes it line by line through a reader, cuts values off the front of each line into one
 * flat list, and finally splits that list into columns. Path, delimiter and the two line numbers
 * must be set first, through the setters or, except for the path, from the stored settings; the
 * data accessors then work on what the import left. Errors raised during an import end as a false
 * result with a status text, while the other methods let theirs reach the caller.
 */
#include "CImportColumnData.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "App.h"
#include "CFile.h"
#include "CheckedMath.h"
#include "Error.h"
#include "FileBytes.h"
#include "NumberText.h"
#include "TextEncoding.h"
#include "UserSettings.h"

namespace halvo {
namespace {

constexpr std::int32_t kErrFileNotFound = 53;
constexpr std::int32_t kErrInputPastEnd = 62;
constexpr std::string_view kSettingsSection = "Import Settings";
constexpr std::string_view kSource = "CImportColumnData.ImportData";
// Both figures count rows and are multiplied by the number of columns. When row 5001 no longer
// fits, room for 6001 rows is requested.
constexpr std::size_t kInitialRowRoom = 5000;
constexpr std::size_t kRowRoomStep = 1000;

// The file's lines as a sequential reader takes them: a line ends at CR, with an LF
// straight after it taken along; a lone LF is part of the line.
class LineReader {
public:
    explicit LineReader(std::string bytes) : bytes_(std::move(bytes)) {}

    // A CR at the very end of the file leaves the position at the size, so no empty line follows
    // the last one.
    bool AtEnd() const { return position_ >= bytes_.size(); }

    std::string Next() {
        if (AtEnd()) {
            Raise(kErrInputPastEnd, std::string(kSource));
        }
        std::size_t end = bytes_.find('\r', position_);
        if (end == std::string::npos) {
            end = bytes_.size();
        }
        // Cut out before the position moves on. Positions count the file's own bytes, since the
        // converted text can be longer than its source.
        std::string line =
            Windows1252ToUtf8(std::string_view(bytes_).substr(position_, end - position_));
        position_ = end;
        if (position_ < bytes_.size()) {
            ++position_;
            // The position is compared with the size again, because the CR may have been the last
            // byte.
            if (position_ < bytes_.size() && bytes_[position_] == '\n') {
                ++position_;
            }
        }
        return line;
    }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

// Reports 53 for whatever reason the file could not be read.
std::string FileBytes(const std::string& path) {
    std::string bytes;
    if (!ReadAllBytes(NativePath(path), bytes)) {
        Raise(kErrFileNotFound, std::string(kSource));
    }
    return bytes;
}

// Takes the next value off the front of the line. Runs of delimiters count as one and
// delimiters at the start are skipped.
bool TakeNextValue(std::string& line, const std::string& delimiter, std::string& value) {
    // With ";" as the delimiter, ";;1;;2" gives "1" and leaves ";2", then gives "2", and a third
    // call returns false. An empty field is therefore not kept as a blank: the values after it
    // move one column to the left.
    while (!line.empty() && line.starts_with(delimiter)) {
        line.erase(0, delimiter.size());
    }
    const std::size_t found = line.find(delimiter);
    if (found != std::string::npos) {
        value = line.substr(0, found);
        line.erase(0, found + delimiter.size());
        return true;
    }
    // The last value has no delimiter after it. With nothing left, value becomes empty and the
    // result false.
    value = line;
    line.clear();
    return !value.empty();
}

// The default passes through the same conversion as a stored text, so it has to be a number
// written as text.
std::int32_t StoredRow(const char* key, const char* defaultText) {
    return CLng(
        CDbl(GetSetting(std::string(kAppTitle), std::string(kSettingsSection), key, defaultText)));
}

}  // namespace

Value CImportColumnData::ColumnData(std::int32_t columnIndex, std::int32_t dataIndex) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (columnIndex < 0 || static_cast<std::size_t>(columnIndex) >= columnData_.size()) {
        Raise(kErrSubscript, "CImportColumnData.ColumnData");
    }
    const std::vector<double>& column = columnData_[static_cast<std::size_t>(columnIndex)];
    if (dataIndex == -1) {
        return ValueArray::FromDoubles(column);
    }
    if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= column.size()) {
        Raise(kErrSubscript, "CImportColumnData.ColumnData");
    }
    return column[static_cast<std::size_t>(dataIndex)];
}

// After a successful import the room equals the number of headings. If an import found no heading,
// the room stays at the maximum, so with 20 the indexes 0 to 19 read as empty and 20 raises.
std::string CImportColumnData::ColumnHeaderData(std::int32_t index) const {
    if (index < 0 || index >= headingRoom_) {
        Raise(kErrSubscript, "CImportColumnData.ColumnHeaderData");
    }
    const auto slot = static_cast<std::size_t>(index);
    return slot < columnHeadings_.size() ? columnHeadings_[slot] : std::string();
}

bool CImportColumnData::Import() {
    std::string status;
    return Import(status);
}

bool CImportColumnData::Import(std::string& status) {
    // Cleared first, so any way out other than the successful end leaves it false. The status is
    // not cleared: without a message, the caller's text stays as passed in.
    lastImportSuccessful_ = false;
    try {
        // An empty delimiter would be skipped for ever at the start of every line.
        if (delimiter_.empty()) {
            Raise(kErrInvalidCall, std::string(kSource));
        }
        if (maxColumns_ <= 0) {
            Raise(kErrSubscript, std::string(kSource));
        }
        // The room for the headings reads as empty headings until they are stored; it is
        // only counted, so a large maximum costs nothing.
        columnHeadings_.clear();
        headingRoom_ = maxColumns_;
        LineReader reader(FileBytes(filePath_));
        std::string headingLine;
        // Ends with the heading line itself in headingLine. A header row of 0 reads nothing, which
        // then counts as having no headings.
        for (std::int32_t line = 1; line <= headerRow_; ++line) {
            headingLine = reader.Next();
        }

        // Headings: one column fewer than the maximum is taken.
        columnCount_ = 0;
        std::string value;
        while (TakeNextValue(headingLine, delimiter_, value)) {
            // Tested after a value was taken, so the message appears only if a heading is really
            // left over: with a maximum of 20, 19 headings pass silently and the 20th triggers it.
            if (columnCount_ == maxColumns_ - 1) {
                status = "Maximum number of data columns exceeded. Columns " +
                         GeneralText(maxColumns_) + " and above will be ignored.";
                break;
            }
            columnHeadings_.push_back(value);
            ++columnCount_;
        }
        // No heading leaves nothing to shrink to: the empty room stays.
        if (columnCount_ == 0) {
            Raise(kErrSubscript, std::string(kSource));
        }
        headingRoom_ = columnCount_;

        // The count of lines to skip is a 32-bit figure: beyond it the import overflows.
        std::int64_t skip = std::int64_t{firstValueRow_} - headerRow_ - 1;
        if (skip < std::numeric_limits<std::int32_t>::min()) {
            Raise(kErrOverflow, std::string(kSource));
        }
        for (; skip > 0; --skip) {
            (void)reader.Next();
        }

        // Values, up to the first line that lacks one.
        const auto columns = static_cast<std::size_t>(columnCount_);
        std::vector<double> values;
        values.reserve(kInitialRowRoom * columns);
        std::int32_t rowCount = 0;
        while (!reader.AtEnd()) {
            ++rowCount;
            if (values.capacity() < static_cast<std::size_t>(rowCount) * columns) {
                values.reserve((static_cast<std::size_t>(rowCount) + kRowRoomStep) * columns);
            }
            std::string line = reader.Next();
            bool complete = true;
            // Takes as many values as there are headings and ignores the rest of the line.
            for (std::size_t c = 0; c < columns && complete; ++c) {
                complete = TakeNextValue(line, delimiter_, value);
                if (complete) {
                    // A colon counts as a decimal point: "12:30" is read as 12.30.
                    std::replace(value.begin(), value.end(), ':', '.');
                    values.push_back(Val(value));
                }
            }
            if (!complete) {
                // Drops the values already stored from the incomplete row. With 3 columns and row
                // 5 lacking its third value, 14 values are cut back to 12.
                values.resize(static_cast<std::size_t>(rowCount - 1) * columns);
                --rowCount;
                break;
            }
        }
        dataRowCount_ = rowCount;
        if (rowCount == 0) {
            Raise(kErrSubscript, std::string(kSource));
        }

        // Columns from an earlier import are replaced only here, after the checks above have
        // passed.
        columnData_.assign(columns, std::vector<double>(static_cast<std::size_t>(rowCount)));
        for (std::size_t r = 0; r < static_cast<std::size_t>(rowCount); ++r) {
            for (std::size_t c = 0; c < columns; ++c) {
                // The flat list holds row after row: with 3 columns, row 2 of column 1 is at 2 * 3
                // + 1 = 7.
                columnData_[c][r] = values[r * columns + c];
            }
        }
        lastImportSuccessful_ = true;
        return true;
    } catch (const Error&) {
        // Replaces any message set earlier, including the one about too many columns.
        status = std::string(kSource) + ": An error occurred while importing data";
        return false;
    }
}

// Changes the stored values in place, so calls add up: offsets of 1 and then 2 lower the column by
// 3. A new import brings back the file's values.
void CImportColumnData::OffsetColumnData(std::int32_t columnIndex, double offsetValue) {
    if (columnIndex < 0 || static_cast<std::size_t>(columnIndex) >= columnData_.size()) {
        Raise(kErrSubscript, "CImportColumnData.OffsetColumnData");
    }
    std::vector<double>& column = columnData_[static_cast<std::size_t>(columnIndex)];
    for (std::int32_t r = 0; r < dataRowCount_; ++r) {
        if (static_cast<std::size_t>(r) >= column.size()) {
            Raise(kErrSubscript, "CImportColumnData.OffsetColumnData");
        }
        double& cell = column[static_cast<std::size_t>(r)];
        cell = Checked(cell - offsetValue, "CImportColumnData.OffsetColumnData");
    }
}

void CImportColumnData::SettingsReadFromRegistry() {
    headerRow_ = StoredRow("HeaderRow", "9");
    firstValueRow_ = StoredRow("FirstValueRow", "11");
    delimiter_ =
        GetSetting(std::string(kAppTitle), std::string(kSettingsSection), "Delimiter", "\t");
}

// Stores the same three settings that SettingsReadFromRegistry loads, with the rows as text. The
// file path and the column maximum are not kept.
void CImportColumnData::SettingsWriteToRegistry() const {
    const std::string app(kAppTitle);
    const std::string section(kSettingsSection);
    SaveSetting(app, section, "HeaderRow", GeneralText(headerRow_));
    SaveSetting(app, section, "FirstValueRow", GeneralText(firstValueRow_));
    SaveSetting(app, section, "Delimiter", delimiter_);
}

}  // namespace halvo
