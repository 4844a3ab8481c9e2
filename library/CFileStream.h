// The library's field-format file stream: named fields of values, lists indexed from 0,
// 2-D and 3-D tables and the file version, kept as one text and read from and written
// to files. Its failures show a message titled with the library's name, except FileWrite,
// which raises.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FieldFormat.h"
#include "NumberTable.h"
#include "Value.h"

namespace halvo {

class CFileStream {
public:
    CFileStream();

    // Replaces or adds the field; an array gives its elements 0 up to its upper bound.
    void AddField(const std::string& fieldName, const Value& fieldValues);
    bool AddTable2d(const std::string& tableName, const Value& table);
    // An end index of 0 stands for the array's upper bound; an empty table writes nothing.
    bool AddTable3d(const std::string& tableName, const Value& table, std::int32_t endRowIdx = 0,
                    std::int32_t endColIdx = 0, std::int32_t endPageIdx = 0);
    // The same from a table of numbers, each cell formatted once straight into the stream:
    // its first page, or every page.
    bool AddTable2d(const std::string& tableName, const NumberTable& table);
    bool AddTable3d(const std::string& tableName, const NumberTable& table);
    // False, silently, when the file does not exist. fileBytes receives the file as it is
    // on the disk.
    bool FileRead(const std::string& filePath, std::string* fileStream = nullptr,
                  std::string* fileBytes = nullptr);
    // Raises the failure to the caller.
    bool FileWrite(const std::string& filePath, bool append = false);
    // Writes the file that AddTable3d(tableName, table) and then FileWrite(filePath) would
    // write, the pages' text made one page at a time and never held whole. The stream
    // afterwards holds no page of the table; fields of the pages' names have given way and
    // the version fields are completed, the file written or not. A page that cannot be made
    // shows AddTable3d's message and leaves the file as it was: false. A write failure
    // raises as FileWrite raises.
    bool FileWriteWithTable3d(const std::string& filePath, const std::string& tableName,
                              const NumberTable& table);
    std::string GetContents();
    // One number, or a list of numbers indexed from 0.
    Value GetFieldNumber(const std::string& fieldName,
                         const Value& defaultValues = Value::Missing());
    // One text, or a list indexed from 0, with the defaults filled in.
    Value GetFieldString(const std::string& fieldName,
                         const Value& defaultValues = Value::Missing());
    Value GetTable2d(const std::string& tableName);
    Value GetTable3d(const std::string& tableName, std::int32_t endRowIdx, std::int32_t endColIdx,
                     std::int32_t endPageIdx);
    void Initialise(const std::string& currentVersion,
                    const std::vector<Value>& compatibleVersions = {});
    bool IsCompatibleVersion(bool silent, const Value& actualVersion = Value::Missing(),
                             const Value& currentVersion = Value::Missing(),
                             const Value& compatibleVersions = Value::Missing(),
                             std::string* status = nullptr);
    bool RemoveField(const std::string& fieldName);
    void SetContents(const std::string& fileStream);
    bool FieldExists(const std::string& fieldName) const;
    std::string FileVersion() const;
    std::string FileVersionNumber();
    std::string FileVersionType() const;

    // The class's own checks, run by the library's self-test runner against the files of
    // the "self test" folder; the name of every failed check is added to failedTests.
    void SelfTest(std::vector<std::string>& failedTests);

private:
    FieldFormat format_;
};

}  // namespace halvo
