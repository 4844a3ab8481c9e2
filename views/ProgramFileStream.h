// The program's own field-format file stream for its data and list files: the library's
// text format, with value lists counted and indexed from 1, a silent switch, and its
// messages through the program's message function with no title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FieldFormat.h"
#include "Platform.h"
#include "Value.h"

namespace views {

class ProgramFileStream {
public:
    ProgramFileStream();

    // Replaces or adds the field. An array gives its elements 1 to fieldValueCount (none
    // when the count is 0); any other value is written as one value.
    bool AddField(const std::string& fieldName, const halvo::Value& fieldValues,
                  std::int16_t fieldValueCount = 0);
    // Rows 0..endRowIdx and columns 0..endColIdx; 0 stands for the array's upper bound.
    bool AddTable(const std::string& tableName, const halvo::Value& table,
                  std::int16_t endRowIdx = 0, std::int16_t endColIdx = 0);
    bool AddTable3d(const std::string& tableName, const halvo::Value& table,
                    std::int32_t endRowIdx = 0, std::int32_t endColIdx = 0,
                    std::int32_t endPageIdx = 0);
    // The text as a number in this machine's format, 0 when it is none.
    double DecimalSeparatorMakeSafe(const std::string& stringNumber);
    // The same, with what the text holds, for a reader that refuses text where a number
    // must be.
    halvo::NumberTextKind DecimalSeparatorMakeSafe(const std::string& stringNumber, double& value);
    // fileBytes receives the file as it is on the disk.
    bool FileRead(const std::string& filePath, std::string* fileStream = nullptr,
                  std::string* fileBytes = nullptr);
    // False after a failure, which it shows.
    bool FileWrite(const std::string& filePath, bool append = false);
    // The same onto the file named in its folder as its lock resolved it (filePath names it
    // in messages), leaving a file that holds these bytes already untouched. Given
    // `failure`, a failure is not shown but handed back there, in the words it would be
    // shown in.
    bool FileWriteUnlessInPlace(const halvo::platform::FileInFolder& file,
                                const std::string& filePath, std::string* failure = nullptr);
    // Whether that file holds already what a write would write.
    bool FileHolds(const halvo::platform::FileInFolder& file) { return format_.FileHolds(file); }
    std::string GetContents();
    // With a count of 1 the whole field as one number or text; with any other count n a
    // list 0..n whose items 1..n are the field's first n values, item 0 unused. Empty
    // values take the default of the same index (from 1).
    halvo::Value GetFieldNumber(const std::string& fieldName,
                                const halvo::Value& defaultValues = halvo::Value::Missing(),
                                std::int16_t fieldCount = 1);
    halvo::Value GetFieldString(const std::string& fieldName,
                                const halvo::Value& defaultValues = halvo::Value::Missing(),
                                std::int16_t fieldCount = 1);
    // A 2-D array of numbers indexed from 0; an end of -1 is taken from the text, where
    // the first row's cells, empty ones included, give the columns.
    halvo::Value GetFieldTable(const std::string& tableName, std::int16_t endRowIdx = -1,
                               std::int16_t endColIdx = -1);
    halvo::Value GetTable3d(const std::string& tableName, std::int32_t endRowIdx,
                            std::int32_t endColIdx, std::int32_t endPageIdx);
    void Initialise(const std::string& currentVersion,
                    const std::vector<halvo::Value>& compatibleVersions = {});
    bool IsCompatibleVersion(bool silent,
                             const halvo::Value& actualVersion = halvo::Value::Missing(),
                             const halvo::Value& currentVersion = halvo::Value::Missing(),
                             const halvo::Value& compatibleVersions = halvo::Value::Missing(),
                             std::string* status = nullptr);
    bool RemoveField(const std::string& fieldName);
    void SetContents(const std::string& fileStream);

    // While true, failures show no message.
    bool Silent() const { return format_.Silent(); }
    void SetSilent(bool silent) { format_.SetSilent(silent); }

private:
    halvo::Value GetFieldValues(const std::string& fieldName, std::int16_t fieldCount) const;

    halvo::FieldFormat format_;
};

}  // namespace views
