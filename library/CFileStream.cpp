/*
 * Keeps named fields, tab-separated lists, tables and a file version in one field-format text and
 * moves that text to and from files. The text lives in format_, and most calls pass straight
 * through to it; the code here adds the splitting of a field into items, the filling in of
 * defaults and the conversion to numbers. A number is read by way of text: GetFieldNumber asks
 * GetFieldString, which takes the field's text from format_, splits it at the tabs and merges the
 * defaults. Initialise sets the versions and drops the fields held so far, so it comes before the
 * fields are added. The second half holds the self tests, which SelfTest runs in turn from a
 * table.
 */
#include "CFileStream.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "App.h"
#include "CFile.h"
#include "CheckedMath.h"
#include "Error.h"
#include "NumberText.h"

namespace halvo {
namespace {

// Cuts at each tab and keeps empty items, so the positions of later items hold: "x", tab, tab, "z"
// gives "x", "" and "z". There is always one item more than there are tabs, and an empty text
// gives one empty item, so the result is never empty.
std::vector<std::string> SplitTabs(const std::string& text) {
    std::vector<std::string> items;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find('\t', from);
        if (at == std::string::npos) {
            items.push_back(text.substr(from));
            return items;
        }
        items.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

}  // namespace

CFileStream::CFileStream() : format_(FieldTrim::Full, std::string(kAppTitle)) {}

void CFileStream::AddField(const std::string& fieldName, const Value& fieldValues) {
    // Left at its default for a single value; only an array needs a range of elements, and that
    // range starts at 0 whatever the array's lower bound is.
    FieldFormat::Elements elements;
    if (fieldValues.IsArray()) {
        elements = {0, fieldValues.Array().UBound()};
    }
    // The result is dropped, so a caller learns nothing from this call about whether the field was
    // taken.
    static_cast<void>(format_.AddField(fieldName, fieldValues, elements));
}

bool CFileStream::AddTable2d(const std::string& tableName, const Value& table) {
    // The caller gives no sizes, so both end indexes go in as 0. SelfTest_AddGetTable relies on a
    // table with upper bounds 4 and 3 being written whole this way.
    return format_.AddTable(tableName, table, 0, 0);
}

bool CFileStream::AddTable2d(const std::string& tableName, const NumberTable& table) {
    return format_.AddNumberTable(tableName, table, 1);
}

bool CFileStream::AddTable3d(const std::string& tableName, const NumberTable& table) {
    return format_.AddNumberTable3d(tableName, table);
}

bool CFileStream::AddTable3d(const std::string& tableName, const Value& table,
                             std::int32_t endRowIdx, std::int32_t endColIdx,
                             std::int32_t endPageIdx) {
    return format_.AddTable3d(tableName, table, endRowIdx, endColIdx, endPageIdx);
}

bool CFileStream::FileRead(const std::string& filePath, std::string* fileStream,
                           std::string* fileBytes) {
    return format_.FileRead(filePath, fileStream, fileBytes);
}

// The result is true whenever the call returns at all: a failed write leaves as a raised error, so
// callers must catch it and cannot rely on the result.
bool CFileStream::FileWrite(const std::string& filePath, bool append) {
    format_.FileWrite(filePath, append);
    return true;
}

bool CFileStream::FileWriteWithTable3d(const std::string& filePath, const std::string& tableName,
                                       const NumberTable& table) {
    return format_.FileWriteWithNumberTable3d(filePath, tableName, table);
}

std::string CFileStream::GetContents() { return format_.Contents(); }

// Works on the texts that GetFieldString returns, so defaults are already merged and pass through
// text as well. An absent field without a default arrives as an empty text and reads as 0. With
// the items 1.1, 1.2, 1.3 and the defaults 1, 2, 3, 4 the result is 1.1, 1.2, 1.3, 4.
Value CFileStream::GetFieldNumber(const std::string& fieldName, const Value& defaultValues) {
    const Value items = GetFieldString(fieldName, defaultValues);
    if (!items.IsArray()) {
        // The conversion belongs to format_ because it can depend on the stream's own fields:
        // SelfTest_DecSeparators sets "DEC SEP" to a comma and expects "12345,6" to read as
        // 12345.6.
        return Value(format_.ToNumber(items.ToText()));
    }
    // The list may be the caller's default array handed back as it came, so such an array has to
    // be one-dimensional and start at 0 for this loop to fit it.
    const ValueArray& list = items.Array();
    ValueArray numbers = ValueArray::OneD(0, list.UBound());
    for (std::int32_t i = 0; i <= list.UBound(); ++i) {
        numbers(i) = format_.ToNumber(list(i).ToText());
    }
    return Value(std::move(numbers));
}

// Returns one of three shapes: the defaults as given when the field has no text, a single text
// when it holds no tab, or else a list from 0 with its gaps filled from the defaults.
Value CFileStream::GetFieldString(const std::string& fieldName, const Value& defaultValues) {
    const std::string text = format_.FieldText(fieldName);
    // An absent field and one with an empty value are treated alike here; FieldExists is the call
    // to ask about a field's presence.
    if (text.empty()) {
        return defaultValues.IsMissing() ? Value(std::string()) : defaultValues;
    }
    const std::vector<std::string> items = SplitTabs(text);
    // One item stays a single text even when the defaults are a list, so a caller that passes list
    // defaults must still check IsArray before it indexes the result.
    if (items.size() == 1) {
        return Value(items.front());
    }
    try {
        const bool hasDefaults = !defaultValues.IsMissing();
        // The list is as long as the longer of the two sides, so neither stored items nor defaults
        // are cut off. Three items with four defaults make a list of 4, whose index 3 comes from
        // the defaults.
        std::size_t size = items.size();
        if (hasDefaults) {
            const std::size_t defaultCount =
                defaultValues.IsArray() ? defaultValues.Array().Count() : 1;
            size = std::max(size, defaultCount);
        }
        ValueArray list = ValueArray::OneD(0, static_cast<std::int32_t>(size) - 1);
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(size); ++i) {
            // A position past the stored items counts as empty, so the missing tail and the gaps
            // inside the list take their defaults by the same branch below.
            const std::string item = static_cast<std::size_t>(i) < items.size() ? items[i] : "";
            if (!item.empty() || !hasDefaults) {
                list(i) = item;
            } else if (defaultValues.IsArray()) {
                list(i) = defaultValues.Array()(i);
            } else {
                // A single default stands for index 0 only. With "x", "", "z" stored and one
                // default "D", the gap at index 1 stays empty.
                list(i) = i == 0 ? defaultValues : Value(item);
            }
        }
        return Value(std::move(list));
    } catch (const Error&) {
        // An error while the list is built becomes a message, and the caller gets an empty Value,
        // not a half-filled list. The number shown is the count of stored items, not the index
        // that failed.
        format_.ReportFailure("An error occurred while getting sub field: " +
                              Str(static_cast<double>(items.size())));
        return Value();
    }
}

Value CFileStream::GetTable2d(const std::string& tableName) {
    // No sizes are known at this point, so -1 goes in for both end indexes and the table's extent
    // has to come from the stored text; SelfTest_AddGetTable expects the bounds 4 and 3 back.
    return format_.GetTable(tableName, TableColumns::UpToLastFilled, -1, -1);
}

Value CFileStream::GetTable3d(const std::string& tableName, std::int32_t endRowIdx,
                              std::int32_t endColIdx, std::int32_t endPageIdx) {
    return format_.GetTable3d(tableName, TableColumns::UpToLastFilled, endRowIdx, endColIdx,
                              endPageIdx);
}

void CFileStream::Initialise(const std::string& currentVersion,
                             const std::vector<Value>& compatibleVersions) {
    format_.Initialise(currentVersion, compatibleVersions);
}

bool CFileStream::IsCompatibleVersion(bool silent, const Value& actualVersion,
                                      const Value& currentVersion, const Value& compatibleVersions,
                                      std::string* status) {
    return format_.IsCompatibleVersion(silent, actualVersion, currentVersion, compatibleVersions,
                                       status);
}

bool CFileStream::RemoveField(const std::string& fieldName) {
    return format_.RemoveField(fieldName);
}

void CFileStream::SetContents(const std::string& fileStream) { format_.SetContents(fileStream); }

bool CFileStream::FieldExists(const std::string& fieldName) const {
    return format_.FieldExists(fieldName);
}

std::string CFileStream::FileVersion() const { return format_.FileVersion(); }

std::string CFileStream::FileVersionNumber() { return format_.FileVersionNumber(); }

std::string CFileStream::FileVersionType() const { return format_.FileVersionType(); }

// The self tests. Each check works on streams of its own; a mismatch, a failed write or
// read and an error inside a check all record the check's name.
namespace {

// Demands a value of kind Double, so a number that is still text fails even when its digits match.
// The comparison is exact, with no tolerance.
bool Holds(const Value& value, double expected) {
    return value.GetKind() == Value::Kind::Double && ExactlyEqual(value.ToDouble(), expected);
}

bool Holds(const Value& value, const std::string& expected) {
    return value.IsText() && value.Text() == expected;
}

// A list from 0 of exactly the expected items.
template <typename Item>
bool HoldsList(const Value& value, const std::vector<Item>& expected) {
    if (!value.IsArray()) {
        return false;
    }
    const ValueArray& list = value.Array();
    // Shape and count are checked before any item is read, so the loop below stays within the
    // bounds of both lists.
    if (list.Dimensions() != 1 || list.LBound() != 0 || list.Count() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!Holds(list(static_cast<std::int32_t>(i)), expected[i])) {
            return false;
        }
    }
    return true;
}

ValueArray TextList(const std::vector<std::string>& texts) {
    ValueArray list = ValueArray::OneD(0, static_cast<std::int32_t>(texts.size()) - 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        list(static_cast<std::int32_t>(i)) = texts[i];
    }
    return list;
}

// The number that this machine reads from the text, 0 when it reads none.
double LocalNumber(const std::string& text) {
    double value = 0.0;
    return TryCDbl(text, value) ? value : 0.0;
}

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(NativePath(path), ignored);
}

// Writes a number, a text that looks like one, a plain text and a mixed list, and reads them back
// with a second stream, so that nothing can come from the memory of the first. It then removes the
// fields and checks that they are gone from the file too.
bool SelfTest_ReadWrite() {
    const std::string file = SelfTestPath("filestream.tst");
    // Whether the text "1.2" reads as 1.2 depends on the machine's decimal separator, so the
    // expected value is worked out here instead of being fixed.
    const double localOnePointTwo = LocalNumber("1.2");
    CFileStream written;
    written.Initialise("VERSION 2", {"VERSION 1"});
    written.AddField("item1", 1.2);
    written.AddField("item2", "1.2");
    written.AddField("item3", "elephant");
    // CStr writes 1.2 in the machine's own form, which must read back exactly, while the literal
    // "1.2" may not. "elephant" reads as 0, and the fourth default, 4, fills the index that has no
    // item.
    written.AddField("item4", CStr(1.2) + "\t1.2\telephant");
    if (!written.FileWrite(file)) {
        return false;
    }
    CFileStream read;
    if (!read.FileRead(file) || !Holds(read.GetFieldNumber("item1"), 1.2) ||
        !Holds(read.GetFieldNumber("item1", "q"), 1.2) ||
        !Holds(read.GetFieldNumber("item2"), localOnePointTwo) ||
        !Holds(read.GetFieldString("item2"), "1.2") ||
        !Holds(read.GetFieldString("item3"), "elephant") ||
        !HoldsList<double>(read.GetFieldNumber("item4", ValueArray::FromDoubles({1, 2, 3, 4})),
                           {1.2, localOnePointTwo, 0, 4})) {
        return false;
    }

    const char* names[] = {"item1", "item2", "item3", "item4"};
    for (const char* name : names) {
        if (!read.RemoveField(name)) {
            return false;
        }
    }
    if (!read.FileWrite(file)) {
        return false;
    }
    CFileStream reread;
    if (!reread.FileRead(file)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        // The fallbacks run from -1 to -4, values that were never stored, so a field that survived
        // its removal cannot be mistaken for its default.
        const double fallback = -(i + 1.0);
        if (!Holds(reread.GetFieldNumber(names[i], fallback), fallback)) {
            return false;
        }
    }
    RemoveFile(file);
    return true;
}

bool SelfTest_DecSeparators() {
    RemoveFile(SelfTestPath("ITSeparators.tst"));
    CFileStream stream;
    stream.Initialise("VERSION 2", {"VERSION 1"});
    stream.AddField("DEC SEP", ",");
    stream.AddField("ONE", "12345,6");
    stream.AddField("TWO", "0,123");
    stream.AddField("THREE", "1");
    return Holds(stream.GetFieldNumber("ONE", 2.0), 12345.6) &&
           Holds(stream.GetFieldNumber("TWO", 2.0), 0.123) &&
           Holds(stream.GetFieldNumber("THREE", 2.0), 1.0);
}

bool SelfTest_IsCompatibleVersion() {
    const Value missing = Value::Missing();
    CFileStream stream;
    stream.Initialise("v2", {"v1.1"});
    // No "FILEVERSION" field has been added yet, so this expects a newly initialised stream to be
    // compatible with itself.
    bool passed = stream.IsCompatibleVersion(true);
    stream.AddField("FILEVERSION", "v1.1");
    passed = passed && stream.IsCompatibleVersion(true);
    std::string status;
    stream.AddField("FILEVERSION", "");
    // The three missing values keep the stream's own versions in force; they are passed only to
    // reach the status argument behind them.
    passed = passed && !stream.IsCompatibleVersion(true, missing, missing, missing, &status) &&
             status.ends_with("\r\nNo file version available");
    stream.AddField("FILEVERSION", "v1");
    passed = passed && !stream.IsCompatibleVersion(true);
    // A second Initialise replaces the list of compatible versions; "v1.2" was not in the first
    // list and is accepted only through the new one.
    stream.Initialise("v2", {"v1.1", "v1.2", "v1.3"});
    stream.AddField("FILEVERSION", "v1.2");
    passed = passed && stream.IsCompatibleVersion(true);

    // The same answers from explicit versions.
    passed = passed && stream.IsCompatibleVersion(true, "v2", "v2", "v1.1") &&
             stream.IsCompatibleVersion(true, "v1.1", "v2", "v1.1") &&
             stream.IsCompatibleVersion(true, "v1.2", "v2", "v1.1 v1.2 v1.3") &&
             !stream.IsCompatibleVersion(true, "", "v2", "v1.1") &&
             !stream.IsCompatibleVersion(true, "v1", "v2", "v1.1");

    // A substring test: a bare number matches the end of a longer version.
    passed = passed && stream.IsCompatibleVersion(true, "1", "v2", "v1.1") &&
             stream.IsCompatibleVersion(true, "2", "v2", "v1.1");

    CFileStream kept;
    kept.Initialise("v2", {"v1.1"});
    // The versions left missing come from Initialise. The status is compared to the letter:
    // versions in upper case, the compatible ones before the current one, and the double and
    // trailing spaces included.
    passed = passed && !kept.IsCompatibleVersion(true, "v1", missing, missing, &status) &&
             status ==
                 "Wrong file version\r\n\r\nFile version required = V1.1  V2 \r\n"
                 "File version available = V1 ";
    return passed;
}

bool SelfTest_GetFieldNumberMultiple() {
    CFileStream stream;
    stream.Initialise("VERSION 2", {"VERSION 1"});
    stream.AddField("item4", CStr(1.1) + "\t" + CStr(1.2) + "\t" + CStr(1.3));
    if (!HoldsList<double>(stream.GetFieldNumber("item4", ValueArray::FromDoubles({1, 2, 3, 4})),
                           {1.1, 1.2, 1.3, 4})) {
        return false;
    }
    // Starting afresh must drop "item4"; with no default given the absent field then reads as 0.
    stream.Initialise("VERSION 2", {"VERSION 1"});
    return Holds(stream.GetFieldNumber("item4"), 0.0);
}

bool SelfTest_GetFieldStringMultiple() {
    const Value fourDefaults(TextList({"AA", "BB", "CC", "DD"}));
    CFileStream stream;
    stream.Initialise("VERSION 2", {"VERSION 1"});
    stream.AddField("item4", "a\tb\t1.2");
    if (!HoldsList<std::string>(stream.GetFieldString("item4", fourDefaults),
                                {"a", "b", "1.2", "DD"})) {
        return false;
    }
    // After a fresh start: an absent field is one empty text, or its defaults as given;
    // an empty value inside a list takes the default of its index.
    stream.Initialise("VERSION 2", {"VERSION 1"});
    if (!Holds(stream.GetFieldString("item4"), "") ||
        !HoldsList<std::string>(stream.GetFieldString("list", Value(TextList({"A", "B", "C"}))),
                                {"A", "B", "C"})) {
        return false;
    }
    stream.AddField("list", Value(TextList({"x", "", "z"})));
    return HoldsList<std::string>(stream.GetFieldString("list", fourDefaults),
                                  {"x", "BB", "z", "DD"});
}

bool SelfTest_AddGetTable() {
    const std::string file = SelfTestPath("filestream.tst");
    const double cells[4][3] = {
        {0, 0, 0}, {-1000.1, -2000, -1000.1}, {1000.1, 2000, 1000.1}, {0.123, 0, 0.123}};
    // Row 0 and column 0 exist but are not filled, as the cells are numbered from 1. The
    // comparison at the end starts from 0, so those cells must come back as numbers too, equal to
    // what an unset cell converts to.
    ValueArray table = ValueArray::TwoD(0, 4, 0, 3);
    for (std::int32_t row = 1; row <= 4; ++row) {
        for (std::int32_t column = 1; column <= 3; ++column) {
            table(row, column) = cells[row - 1][column - 1];
        }
    }
    CFileStream written;
    written.Initialise("none");
    if (!written.AddTable2d("TABLE", Value(table))) {
        return false;
    }
    // These fields share the stream with the table, so reading them back shows that the table's
    // text and theirs are kept apart.
    written.AddField("DESCRIPTION1", "description1");
    written.AddField("DESCRIPTION2", "description2");
    if (!written.FileWrite(file)) {
        return false;
    }
    CFileStream read;
    if (!read.FileRead(file)) {
        return false;
    }
    const Value back = read.GetTable2d("TABLE");
    if (!back.IsArray() || back.Array().UBound(1) != 4 || back.Array().UBound(2) != 3 ||
        !Holds(read.GetFieldString("DESCRIPTION1"), "description1") ||
        !Holds(read.GetFieldString("DESCRIPTION2"), "description2")) {
        return false;
    }
    for (std::int32_t row = 0; row <= 4; ++row) {
        for (std::int32_t column = 0; column <= 3; ++column) {
            if (!Holds(back.Array()(row, column), table(row, column).ToDouble())) {
                return false;
            }
        }
    }
    RemoveFile(file);
    return true;
}

// Reads a reference file, rebuilds it from the values alone and compares the two files. "3d
// ref.txt" has to be in the self-test folder beforehand; without it the check fails.
bool SelfTest_3dTable() {
    const std::string reference = SelfTestPath("3d ref.txt");
    const std::string attempt = SelfTestPath("3d try.txt");
    // A file left from an earlier run must not stand in for this one.
    RemoveFile(attempt);
    CFileStream stream;
    stream.Initialise("TYRE DATA 2.1");
    if (!stream.FileRead(reference)) {
        return false;
    }
    // The counts come first because GetTable3d needs an end index for each of the three
    // dimensions, and here the file itself states them.
    const std::int32_t slipCount = stream.GetFieldNumber("SLIP ANGLE DATA COUNT").ToLong();
    const std::int32_t forceCount = stream.GetFieldNumber("VERTICAL FORCE DATA COUNT").ToLong();
    const std::int32_t camberCount = stream.GetFieldNumber("CAMBER DATA COUNT").ToLong();
    const Value lateral =
        stream.GetTable3d("LATERAL FORCE DATA", slipCount, forceCount, camberCount);
    const Value shape = stream.GetTable2d("SHAPE FACTOR DATA");
    if (!lateral.IsArray() || !shape.IsArray()) {
        return false;
    }
    // Both tables and the counts must be taken out before this line, as it clears the stream. What
    // is written afterwards then comes from those values and not from the text that was read.
    stream.Initialise("TYRE DATA 2.1");
    if (!stream.AddTable2d("SHAPE FACTOR DATA", shape)) {
        return false;
    }
    stream.AddField("SLIP ANGLE DATA COUNT", slipCount);
    stream.AddField("VERTICAL FORCE DATA COUNT", forceCount);
    stream.AddField("CAMBER DATA COUNT", camberCount);
    if (!stream.AddTable3d("LATERAL FORCE DATA", lateral) || !stream.FileWrite(attempt)) {
        return false;
    }
    // The whole texts are compared, so a change in layout or number format fails the check as well
    // as a wrong value; a difference in case alone does not.
    return CFile().CompareFiles(reference, attempt);
}

}  // namespace

// The folder is made first because the checks write into it; an error in making it is ignored here
// and surfaces as a failed write. The checks run one after another, which matters because
// SelfTest_ReadWrite and SelfTest_AddGetTable use the same file name.
void CFileStream::SelfTest(std::vector<std::string>& failedTests) {
    std::error_code ignored;
    std::filesystem::create_directories(NativePath(SelfTestFolder()), ignored);
    struct Check {
        const char* name;
        bool (*run)();
    };
    // A new check runs only once it has a row here; the text in the row is what failedTests
    // receives.
    const Check checks[] = {
        {"SelfTest_ReadWrite", SelfTest_ReadWrite},
        {"SelfTest_DecSeparators", SelfTest_DecSeparators},
        {"SelfTest_IsCompatibleVersion", SelfTest_IsCompatibleVersion},
        {"SelfTest_GetFieldNumberMultiple", SelfTest_GetFieldNumberMultiple},
        {"SelfTest_GetFieldStringMultiple", SelfTest_GetFieldStringMultiple},
        {"SelfTest_AddGetTable", SelfTest_AddGetTable},
        {"SelfTest_3dTable", SelfTest_3dTable},
    };
    for (const Check& check : checks) {
        bool passed = false;
        try {
            passed = check.run();
        } catch (const Error&) {
            passed = false;
        }
        if (!passed) {
            failedTests.emplace_back(check.name);
        }
    }
}

}  // namespace halvo
