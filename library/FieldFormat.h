// The field-format text that every Kestrune data, list and export file is made of:
// "[name]" followed by tab-separated values and CR LF, tables as one multi-line value,
// the "DEC SEP" and "FILEVERSION" fields, and the files on disk (Windows-1252, CR LF).
// Both file-stream classes wrap this one core; it shows its messages under the title
// its owner gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CFile.h"
#include "NumberTable.h"
#include "NumberText.h"
#include "Platform.h"
#include "Value.h"

namespace halvo {

// What a read removes from the ends of a field's text: every leading tab and every
// trailing CR, LF, tab and blank, or only the tabs at both ends.
enum class FieldTrim { Full, TabsOnly };

// How a table read takes its number of columns from the first row: up to its last
// non-empty cell, or every cell, empty ones included.
enum class TableColumns { UpToLastFilled, AllCells };

// Where a field lies in a text: its "[", and its value region [begin, end).
struct FieldLocation {
    std::size_t start = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Locates "[" & name & "]" in the text (case-sensitive, first occurrence). The value
// region runs from the character after "]" to the next "[" or the end of the text,
// without the CR and LF characters that end it.
[[nodiscard]] bool FindField(std::string_view text, std::string_view name, FieldLocation& location);

// The table text of rows 0..lastRow and columns 0..lastColumn of a 2-D array: CR LF,
// then the rows separated by CR LF, the cells by tabs. A cell that is 0 as a 32-bit
// float is written "0"; one that is no number raises 13, one beyond the 32-bit range 6.
std::string TableText(const ValueArray& table, std::int32_t lastRow, std::int32_t lastColumn);

class FieldFormat {
public:
    // Messages go to the message function with the exclamation icon and this title.
    FieldFormat(FieldTrim trim, std::string messageTitle);

    // While silent, failures show nothing; the version status still shows unless the
    // check itself is asked to be silent.
    void SetSilent(bool silent) { silent_ = silent; }
    bool Silent() const { return silent_; }

    // Shows the message of a failure, unless silent.
    void ReportFailure(const std::string& message) const;

    const std::string& Stream() const { return stream_; }
    // The stream becomes the text; a non-empty "FILEVERSION" becomes the current version.
    void SetContents(std::string text);

    bool FieldExists(std::string_view name) const;
    // The field's text with its ends trimmed as this stream trims them; empty when absent.
    std::string FieldText(std::string_view name, bool* found = nullptr) const;

    // Replaces or adds the field. The values are the elements first..last of an array,
    // or the value itself when it is no array. The old field stays removed when a value
    // cannot be written. False after a failure, which is reported.
    struct Elements {
        std::int32_t first = 0;
        std::int32_t last = -1;
    };
    bool AddField(const std::string& name, const Value& values, Elements elements);
    // False when the field was absent.
    bool RemoveField(const std::string& name);

    // The decimal separator of the stream's numbers ("DEC SEP", "." when absent), looked
    // up once and kept; the local one is taken when the stream is made.
    const std::string& FileDecimalSeparator();
    // One text as a number: the file's separator turned into the local one, then the
    // locale-aware conversion; 0 when the text is no number.
    double ToNumber(std::string_view text);
    // The same, with what the text holds: `value` is ToNumber's reading, so 0 unless the
    // text is a number as a whole.
    NumberTextKind ToNumber(std::string_view text, double& value);

    // A new stream with "DEC SEP" and "FILEVERSION" and the versions kept for checking.
    void Initialise(const std::string& currentVersion,
                    const std::vector<Value>& compatibleVersions);
    // Adds "FILEVERSION" and then "DEC SEP" at the end when missing; returns the stream.
    const std::string& Contents();

    // Loads the stream from a file. False, silently and with the stream unchanged, when
    // there is no such file; false after a reported failure. The text loaded is handed
    // back through fileText, and the file's bytes as they are on the disk, its last line
    // break included, through fileBytes.
    bool FileRead(const std::string& path, std::string* fileText, std::string* fileBytes = nullptr);
    // Writes the completed stream and one further CR LF. Raises on failure, with the
    // number of the failure and a description that names the path.
    void FileWrite(const std::string& path, bool append);
    // The same for a whole file named in its folder as its lock resolved it, which is left
    // untouched when it holds these bytes already; path names it in the description of a
    // failure.
    void FileWriteUnlessInPlace(const platform::FileInFolder& file, const std::string& path);
    // Whether that file holds already what FileWrite would write.
    bool FileHolds(const platform::FileInFolder& file);
    // Writes the bytes that AddNumberTable3d followed by FileWrite would write, each page's
    // text made in one buffer, used again for the next page, and written at once. The
    // stream keeps what AddNumberTable3d and FileWrite leave of it but the pages, file
    // written or not: the fields of the pages' names are gone, the version fields are
    // completed, and no page of the table is in it. A page that cannot be made shows the
    // message AddNumberTable shows, leaves the file at the path as it was and gives false;
    // a failure to write raises as FileWrite raises.
    bool FileWriteWithNumberTable3d(const std::string& path, const std::string& name,
                                    const NumberTable& table);

    // Writes rows 0..lastRow, columns 0..lastColumn (the upper bound where 0) as one field.
    bool AddTable(const std::string& name, const Value& table, std::int32_t lastRow,
                  std::int32_t lastColumn);
    // The page of a table of numbers as one field, written as AddTable writes doubles,
    // straight onto the stream.
    bool AddNumberTable(const std::string& name, const NumberTable& table, std::int32_t page);
    // Every page of a table of numbers as tables named name & " PAGE " & k. Stops at the
    // first page that fails.
    bool AddNumberTable3d(const std::string& name, const NumberTable& table);
    // Pages 1..lastPage of a 3-D array as tables named name & " PAGE " & k. Stops at the
    // first page that fails.
    bool AddTable3d(const std::string& name, const Value& table, std::int32_t lastRow,
                    std::int32_t lastColumn, std::int32_t lastPage);
    // A table of doubles from the field's text, sized from the text where an end is -1;
    // empty when the field is absent or after a reported failure.
    Value GetTable(const std::string& name, TableColumns columns, std::int32_t lastRow,
                   std::int32_t lastColumn);
    // A 3-D array of the pages 1..lastPage, page 0 empty; the Boolean false on failure.
    Value GetTable3d(const std::string& name, TableColumns columns, std::int32_t lastRow,
                     std::int32_t lastColumn, std::int32_t lastPage);

    // Whether the version is acceptable; status receives the reason when it is not, and
    // is shown unless silent. Missing arguments take the stream's own versions.
    bool IsCompatibleVersion(bool silent, const Value& actualVersion, const Value& currentVersion,
                             const Value& compatibleVersions, std::string* status);

    std::string FileVersion() const;
    std::string FileVersionType() const;
    std::string FileVersionNumber();

private:
    // Calls write with the stream's text and a last line break as a file holds them.
    template <typename Write>
    void WithBytes(Write write);
    // Removes the field and adds it at the end; the number of bytes of its line.
    std::size_t ReplaceField(const std::string& name, const std::vector<std::string>& values);
    // Adds "FILEVERSION" and then "DEC SEP" at the end when missing; the number of bytes
    // of the lines added, which end the stream.
    std::size_t CompleteVersionFields();
    // Replaces or adds the table field with the text made; false after a failure while
    // making it, which is reported.
    template <typename MakeText>
    bool AddTableField(const std::string& name, MakeText makeText);

    FieldTrim trim_;
    std::string messageTitle_;
    CFile file_;
    bool silent_ = false;
    std::string localSeparator_;
    std::string fileSeparator_;
    bool fileSeparatorKnown_ = false;
    bool separatorsEqual_ = false;
    std::string currentVersion_;
    std::string compatibleVersions_;
    std::string stream_;
};

}  // namespace halvo
