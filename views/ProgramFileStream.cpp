/*
 * Gives the program's files a value-list view of one halvo::FieldFormat, format_, which holds the
 * text and which the methods here work on. Many calls pass straight through to it. Reading a field
 * takes a longer path: GetFieldValues splits the field's text at its tabs, then GetFieldString or
 * GetFieldNumber puts defaults in the empty places and, for numbers, converts the result. The file
 * writers and these two getters catch halvo::Error and turn it into a false or a default-made
 * Value, so their callers must look at what comes back.
 */
#include "ProgramFileStream.h"

#include <utility>

#include "Error.h"
#include "NumberText.h"

namespace views {
namespace {

// The default of one item: element k of a list of defaults that starts at 1.
const halvo::Value& DefaultItem(const halvo::Value& defaultValues, std::int32_t k) {
    // The index is used unshifted, so a list of defaults has to reach as far as the field count
    // asked for; its element 0 is not read.
    return defaultValues.Array()(k);
}

}  // namespace

ProgramFileStream::ProgramFileStream() : format_(halvo::FieldTrim::TabsOnly, "") {}

bool ProgramFileStream::AddField(const std::string& fieldName, const halvo::Value& fieldValues,
                                 std::int16_t fieldValueCount) {
    // The pair is the first and last element to write: a count of 3 gives 1 to 3, while the
    // default count of 0 gives 1 to 0, an empty range.
    return format_.AddField(fieldName, fieldValues, {1, fieldValueCount});
}

bool ProgramFileStream::AddTable(const std::string& tableName, const halvo::Value& table,
                                 std::int16_t endRowIdx, std::int16_t endColIdx) {
    return format_.AddTable(tableName, table, endRowIdx, endColIdx);
}

bool ProgramFileStream::AddTable3d(const std::string& tableName, const halvo::Value& table,
                                   std::int32_t endRowIdx, std::int32_t endColIdx,
                                   std::int32_t endPageIdx) {
    return format_.AddTable3d(tableName, table, endRowIdx, endColIdx, endPageIdx);
}

double ProgramFileStream::DecimalSeparatorMakeSafe(const std::string& stringNumber) {
    return format_.ToNumber(stringNumber);
}

halvo::NumberTextKind ProgramFileStream::DecimalSeparatorMakeSafe(const std::string& stringNumber,
                                                                  double& value) {
    return format_.ToNumber(stringNumber, value);
}

bool ProgramFileStream::FileRead(const std::string& filePath, std::string* fileStream,
                                 std::string* fileBytes) {
    return format_.FileRead(filePath, fileStream, fileBytes);
}

bool ProgramFileStream::FileWrite(const std::string& filePath, bool append) {
    try {
        format_.FileWrite(filePath, append);
        return true;
    } catch (const halvo::Error& error) {
        // Only halvo::Error becomes a false here; an exception of another type passes on to the
        // caller.
        format_.ReportFailure(error.Description());
        return false;
    }
}

bool ProgramFileStream::FileWriteUnlessInPlace(const halvo::platform::FileInFolder& file,
                                               const std::string& filePath, std::string* failure) {
    try {
        format_.FileWriteUnlessInPlace(file, filePath);
        return true;
    } catch (const halvo::Error& error) {
        // The caller's string is written on failure alone, so after a success it still holds
        // whatever it held before.
        if (failure != nullptr) {
            *failure = error.Description();
        } else {
            format_.ReportFailure(error.Description());
        }
        return false;
    }
}

std::string ProgramFileStream::GetContents() { return format_.Contents(); }

halvo::Value ProgramFileStream::GetFieldValues(const std::string& fieldName,
                                               std::int16_t fieldCount) const {
    std::string text = format_.FieldText(fieldName);
    // A single value is the whole field with its tabs still in it: "a", tab, "b" comes back as
    // that full text, not as "a".
    if (fieldCount == 1) {
        return halvo::Value(std::move(text));
    }
    // A count of 0 passes this test and yields a list that has only the unused item 0. The error
    // for a negative count is caught and reported by the two public getters.
    if (fieldCount < 0) {
        halvo::Raise(halvo::kErrSubscript, "GetFieldValues");
    }
    halvo::ValueArray items = halvo::ValueArray::OneD(0, fieldCount);
    // Item k is the text before the k-th tab of the field text with one tab appended.
    text += '\t';
    // Traced with a count of 4 on "a", tab, tab, "c": the appended tab makes 5 characters, the
    // tabs stand at 1, 2 and 4, and items 1 to 3 become "a", empty and "c". Then from is 5, the
    // end of the text, so item 4 is empty too. Values beyond the count are ignored.
    std::size_t from = 0;
    for (std::int32_t k = 1; k <= fieldCount; ++k) {
        const std::size_t tab = from < text.size() ? text.find('\t', from) : std::string::npos;
        if (tab == std::string::npos) {
            items(k) = std::string();
            from = text.size();
        } else {
            items(k) = text.substr(from, tab - from);
            from = tab + 1;
        }
    }
    return halvo::Value(std::move(items));
}

halvo::Value ProgramFileStream::GetFieldString(const std::string& fieldName,
                                               const halvo::Value& defaultValues,
                                               std::int16_t fieldCount) {
    try {
        // Called inside the try so that its error for a negative count ends in the catch below
        // instead of reaching the caller.
        halvo::Value values = GetFieldValues(fieldName, fieldCount);
        const bool hasDefaults = !defaultValues.IsMissing();
        if (fieldCount == 1) {
            // The default is handed back as the Value it is, without conversion to text, so a
            // numeric default stays a number. Without a default the empty text is returned.
            return values.Text().empty() && hasDefaults ? defaultValues : values;
        }
        halvo::ValueArray& items = values.Array();
        // With no defaults given the loop does not run at all, which keeps DefaultItem from being
        // asked for an element of a missing list.
        for (std::int32_t k = 1; k <= fieldCount && hasDefaults; ++k) {
            if (items(k).Text().empty()) {
                items(k) = DefaultItem(defaultValues, k);
            }
        }
        return values;
    } catch (const halvo::Error&) {
        format_.ReportFailure("An error occurred while getting sub field: " +
                              halvo::Str(fieldCount));
        return halvo::Value();
    }
}

halvo::Value ProgramFileStream::GetFieldNumber(const std::string& fieldName,
                                               const halvo::Value& defaultValues,
                                               std::int16_t fieldCount) {
    try {
        const halvo::Value values = GetFieldValues(fieldName, fieldCount);
        const bool hasDefaults = !defaultValues.IsMissing();
        if (fieldCount == 1) {
            std::string text = values.Text();
            if (text.empty()) {
                // A default goes through text and ToNumber just as a value from the file does, so
                // both follow the same number rules.
                text = hasDefaults ? defaultValues.ToText() : "0";
            }
            return halvo::Value(format_.ToNumber(text));
        }
        const halvo::ValueArray& items = values.Array();
        halvo::ValueArray numbers = halvo::ValueArray::OneD(0, fieldCount);
        // Item 0 stands for no value of the field, but is set so that the whole list holds
        // numbers.
        numbers(0) = 0.0;
        // With a count of 3, a field of "2", an empty value and "5", and defaults 7, 8 and 9 at 1
        // to 3, the list becomes 0, 2, 8, 5.
        for (std::int32_t k = 1; k <= fieldCount; ++k) {
            std::string text = items(k).Text();
            if (text.empty()) {
                text = hasDefaults ? DefaultItem(defaultValues, k).ToText() : "0";
            }
            numbers(k) = format_.ToNumber(text);
        }
        return halvo::Value(std::move(numbers));
    } catch (const halvo::Error& error) {
        format_.ReportFailure("An error occurred while getting field: " + fieldName +
                              "\r\nError was: " + error.Description());
        // One failing item gives up the whole list: the numbers converted so far are dropped with
        // it.
        return halvo::Value();
    }
}

halvo::Value ProgramFileStream::GetFieldTable(const std::string& tableName, std::int16_t endRowIdx,
                                              std::int16_t endColIdx) {
    // Unlike the field getters, nothing is caught here, so an error raised while the table is read
    // goes on to the caller.
    return format_.GetTable(tableName, halvo::TableColumns::AllCells, endRowIdx, endColIdx);
}

halvo::Value ProgramFileStream::GetTable3d(const std::string& tableName, std::int32_t endRowIdx,
                                           std::int32_t endColIdx, std::int32_t endPageIdx) {
    // The three ends have no defaults, so the caller has to state the size of each dimension.
    return format_.GetTable3d(tableName, halvo::TableColumns::AllCells, endRowIdx, endColIdx,
                              endPageIdx);
}

void ProgramFileStream::Initialise(const std::string& currentVersion,
                                   const std::vector<halvo::Value>& compatibleVersions) {
    format_.Initialise(currentVersion, compatibleVersions);
}

bool ProgramFileStream::IsCompatibleVersion(bool silent, const halvo::Value& actualVersion,
                                            const halvo::Value& currentVersion,
                                            const halvo::Value& compatibleVersions,
                                            std::string* status) {
    return format_.IsCompatibleVersion(silent, actualVersion, currentVersion, compatibleVersions,
                                       status);
}

bool ProgramFileStream::RemoveField(const std::string& fieldName) {
    return format_.RemoveField(fieldName);
}

void ProgramFileStream::SetContents(const std::string& fileStream) {
    format_.SetContents(fileStream);
}

}  // namespace views
