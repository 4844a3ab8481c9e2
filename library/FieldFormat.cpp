#include "FieldFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "AtomicFile.h"
#include "CFile.h"
#include "Error.h"
#include "FileBytes.h"
#include "Messages.h"
#include "NumberText.h"
#include "Platform.h"
#include "TextEncoding.h"
#include "TextParts.h"

namespace halvo {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kDecSepField = "DEC SEP";
constexpr const char* kFileVersionField = "FILEVERSION";
constexpr const char* kOldFileVersionField = "FILE VERSION";
constexpr const char* kTablePage = " PAGE ";

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty() || what == with) {
        return;
    }
    std::size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        at += with.size();
    }
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::string PageName(const std::string& name, std::int32_t page) {
    return name + kTablePage + GeneralText(static_cast<double>(page));
}

// Upper case as the version check compares: ASCII and the letters of Windows-1252.
std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        if (c >= 'a' && c <= 'z') {
            upper[i] = static_cast<char>(c - 'a' + 'A');
            continue;
        }
        if (i + 1 >= upper.size()) {
            continue;
        }
        const auto next = static_cast<unsigned char>(upper[i + 1]);
        if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            upper[i + 1] = static_cast<char>(next - 0x20);  // à..þ to À..Þ
        } else if (c == 0xC3 && next == 0xBF) {
            upper[i] = static_cast<char>(0xC5);  // ÿ to Ÿ
            upper[i + 1] = static_cast<char>(0xB8);
        } else if (c == 0xC5 && (next == 0x93 || next == 0xA1 || next == 0xBE)) {
            upper[i + 1] = static_cast<char>(next - 1);  // œ, š, ž to Œ, Š, Ž
        }
    }
    return upper;
}

// One field line: "[name]", a tab before each value, CR LF.
std::string FieldLine(std::string_view name, const std::vector<std::string>& values) {
    std::string line;
    line += '[';
    line += name;
    line += ']';
    for (const std::string& value : values) {
        line += '\t';
        line += value;
    }
    line += kCrLf;
    return line;
}

// Appending writes the old bytes and the new ones as one new file, so a failure keeps the old.
// Only a regular file is read (a pipe would block the read; anything else that is not a file
// is refused by the write), and a file whose bytes cannot be read is not replaced.
void WriteFileBytes(const std::string& path, std::string_view bytes, bool append) {
    const std::string native = NativePath(path);
    if (!append) {
        WriteFileAtomically(native, bytes);
        return;
    }
    std::string whole;
    if (platform::IsRegularFile(native) && !ReadAllBytes(native, whole)) {
        Raise(75, "FileWrite");
    }
    whole += bytes;
    WriteFileAtomically(native, whole);
}

std::string ReadFileBytes(const std::string& path) {
    RefuseOversizedFile(NativePath(path));
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (file == nullptr) {
        Raise(75, "FileRead");
    }
    std::string bytes;
    char block[65536];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        Raise(57, "FileRead");
    }
    return bytes;
}

// Appends the table text of rows 0..lastRow and columns 0..lastColumn, as TableText
// describes it, each cell through appendCell(text, row, column).
template <typename AppendCell>
void AppendCells(std::string& text, std::int32_t lastRow, std::int32_t lastColumn,
                 AppendCell appendCell) {
    text += kCrLf;
    for (std::int32_t row = 0; row <= lastRow; ++row) {
        for (std::int32_t column = 0; column <= lastColumn; ++column) {
            if (column > 0) {
                text += '\t';
            }
            appendCell(text, row, column);
        }
        if (row < lastRow) {
            text += kCrLf;
        }
    }
}

// Whether every byte is below 0x80: their high bits gathered eight bytes at a time, the
// bytes after the last whole eight one by one.
bool IsAscii(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080;
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + sizeof seen <= text.size(); i += sizeof seen) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < text.size(); ++i) {
        seen |= static_cast<unsigned char>(text[i]);
    }
    return (seen & kHighBits) == 0;
}

// A number cell: "0" below the smallest 32-bit float; raises beyond the largest.
void AppendNumberCell(std::string& text, double number) {
    if (CSng(number) == 0.0f) {
        text += '0';
    } else {
        AppendCStr(text, number);
    }
}

// The table text of the cells that `cell` reads, as TableText describes it.
template <typename CellAt>
std::string CellsText(CellAt cell, std::int32_t lastRow, std::int32_t lastColumn) {
    std::string text;
    text.reserve(10000);
    AppendCells(text, lastRow, lastColumn,
                [&cell](std::string& into, std::int32_t row, std::int32_t column) {
                    const Value& value = cell(row, column);
                    const double number = value.ToDouble();
                    if (value.GetKind() == Value::Kind::Double || CSng(number) == 0.0f) {
                        AppendNumberCell(into, number);
                    } else {
                        into += value.ToText();
                    }
                });
    return text;
}

// One page of a table of numbers as its field: "[name]", a tab, the page's table text as
// TableText describes it, CR LF.
void AppendNumberPage(std::string& text, const std::string& name, const NumberTable& table,
                      std::int32_t page) {
    text += '[';
    text += name;
    text += "]\t";
    AppendCells(text, table.LastRow(), table.LastColumn(),
                [&table, page](std::string& into, std::int32_t row, std::int32_t column) {
                    AppendNumberCell(into, table(row, column, page));
                });
    text += kCrLf;
}

std::string AddTableFailure(const std::string& name) {
    return "An error occurred while adding table: " + name + " to the filestream";
}

// A file write fails with the number of its reason and a description that names the path.
[[noreturn]] void RaiseWriteFailure(const std::string& path, const Error& error) {
    throw Error(error.Number(), "CFileStream.FileWrite", WriteFailureMessage(path, error));
}

}  // namespace

bool FindField(std::string_view text, std::string_view name, FieldLocation& location) {
    std::string key;
    key.reserve(name.size() + 2);
    key += '[';
    key += name;
    key += ']';
    const std::size_t start = text.find(key);
    if (start == std::string_view::npos) {
        return false;
    }
    const std::size_t begin = start + key.size();
    // The first character after "]" is the separating tab as a rule, so the search for
    // the next field starts behind it.
    std::size_t stop = text.size();
    if (begin < text.size()) {
        stop = std::min(text.find('[', begin + 1), text.size());
    }
    // A field without values ends with its own line break; it belongs to no value.
    std::size_t end = stop;
    while (end > begin && IsLineBreak(text[end - 1])) {
        --end;
    }
    location = {start, begin, end};
    return true;
}

std::string TableText(const ValueArray& table, std::int32_t lastRow, std::int32_t lastColumn) {
    return CellsText([&table](std::int32_t row,
                              std::int32_t column) -> const Value& { return table(row, column); },
                     lastRow, lastColumn);
}

FieldFormat::FieldFormat(FieldTrim trim, std::string messageTitle)
    : trim_(trim), messageTitle_(std::move(messageTitle)), localSeparator_(1, DecimalSeparator()) {}

void FieldFormat::ReportFailure(const std::string& message) const {
    if (!silent_) {
        ShowMessageBox(message, kMsgExclamation, messageTitle_);
    }
}

void FieldFormat::SetContents(std::string text) {
    stream_ = std::move(text);
    std::string version = FieldText(kFileVersionField);
    if (!version.empty()) {
        currentVersion_ = std::move(version);
    }
}

bool FieldFormat::FieldExists(std::string_view name) const {
    FieldLocation location;
    return FindField(stream_, name, location);
}

std::string FieldFormat::FieldText(std::string_view name, bool* found) const {
    FieldLocation location;
    const bool present = FindField(stream_, name, location);
    if (found != nullptr) {
        *found = present;
    }
    if (!present) {
        return {};
    }
    std::string_view text(stream_.data() + location.begin, location.end - location.begin);
    while (!text.empty() && text.front() == '\t') {
        text.remove_prefix(1);
    }
    const char* trailing = trim_ == FieldTrim::Full ? "\r\n\t " : "\t";
    while (!text.empty() &&
           std::string_view(trailing).find(text.back()) != std::string_view::npos) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::size_t FieldFormat::ReplaceField(const std::string& name,
                                      const std::vector<std::string>& values) {
    RemoveField(name);
    const std::string line = FieldLine(name, values);
    stream_ += line;
    return line.size();
}

bool FieldFormat::AddField(const std::string& name, const Value& values, Elements elements) {
    RemoveField(name);
    try {
        std::vector<std::string> texts;
        if (values.IsArray()) {
            const ValueArray& list = values.Array();
            for (std::int32_t i = elements.first; i <= elements.last; ++i) {
                texts.push_back(list(i).ToText());
            }
        } else {
            texts.push_back(values.ToText());
        }
        stream_ += FieldLine(name, texts);
        return true;
    } catch (const Error&) {
        ReportFailure("An error occurred while adding field: " + name + " to the filestream");
        return false;
    }
}

bool FieldFormat::RemoveField(const std::string& name) {
    FieldLocation location;
    if (!FindField(stream_, name, location)) {
        return false;
    }
    // Only the line break that is there goes with the field: a region that a "[" ended
    // is followed directly by the next field.
    std::size_t rest = location.end;
    while (rest < stream_.size() && IsLineBreak(stream_[rest])) {
        ++rest;
    }
    stream_.erase(location.start, rest - location.start);
    return true;
}

const std::string& FieldFormat::FileDecimalSeparator() {
    if (!fileSeparatorKnown_) {
        fileSeparator_ = FieldText(kDecSepField);
        if (fileSeparator_.empty()) {
            fileSeparator_ = ".";
        }
        fileSeparatorKnown_ = true;
    }
    return fileSeparator_;
}

double FieldFormat::ToNumber(std::string_view text) {
    double value = 0.0;
    (void)ToNumber(text, value);
    return value;
}

NumberTextKind FieldFormat::ToNumber(std::string_view text, double& value) {
    std::string number(text);
    if (!separatorsEqual_) {
        ReplaceAll(number, FileDecimalSeparator(), localSeparator_);
    }
    // Blanks, tabs and line breaks around the number are passed over by CDbl's reading.
    value = 0.0;
    const NumberTextKind kind = KindOfNumberText(number);
    if (kind == NumberTextKind::Number) {
        value = CDbl(number);
    }
    return kind;
}

void FieldFormat::Initialise(const std::string& currentVersion,
                             const std::vector<Value>& compatibleVersions) {
    const std::string trimmed = TrimBlanks(currentVersion);
    currentVersion_ = trimmed + " ";
    compatibleVersions_.clear();
    for (const Value& version : compatibleVersions) {
        compatibleVersions_ += version.ToText() + " ";
    }
    stream_.clear();
    stream_ += FieldLine(kDecSepField, {localSeparator_});
    stream_ += FieldLine(kFileVersionField, {trimmed});
}

std::size_t FieldFormat::CompleteVersionFields() {
    std::size_t added = 0;
    auto complete = [this, &added](const char* name, const std::string& value) {
        if (FieldText(name).empty()) {
            added += ReplaceField(name, {value});
        }
    };
    complete(kFileVersionField, TrimBlanks(currentVersion_));
    complete(kDecSepField, localSeparator_);
    return added;
}

const std::string& FieldFormat::Contents() {
    (void)CompleteVersionFields();
    return stream_;
}

bool FieldFormat::FileRead(const std::string& path, std::string* fileText, std::string* fileBytes) {
    for (std::string* out : {fileText, fileBytes}) {
        if (out != nullptr) {
            out->clear();
        }
    }
    if (!file_.FileExists(path)) {
        return false;
    }
    try {
        std::string bytes = ReadFileBytes(path);
        std::string text = Windows1252ToUtf8(bytes);
        if (fileBytes != nullptr) {
            *fileBytes = std::move(bytes);
        }
        // The line break that a written file ends with is no part of the stream.
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        stream_ = std::move(text);
        if (fileText != nullptr) {
            *fileText = stream_;
        }
        fileSeparatorKnown_ = false;
        separatorsEqual_ = FileDecimalSeparator() == localSeparator_;
        return true;
    } catch (const Error& error) {
        ReportFailure("An error occurred while reading file: " + path + kCrLf +
                      "Error was: " + error.Description());
        return false;
    }
}

// Text all in ASCII, as field files mostly are, is the same in Windows-1252: it is handed
// on in place, without a copy of the whole file. Other text is converted on its own, as a
// line break never belongs to the character before it.
template <typename Write>
void FieldFormat::WithBytes(Write write) {
    const std::string& text = Contents();
    if (!IsAscii(text)) {
        std::string bytes;
        bytes.reserve(text.size() + 2);
        AppendWindows1252(bytes, text);
        bytes += kCrLf;
        write(std::string_view(bytes));
        return;
    }
    const std::size_t size = stream_.size();
    stream_ += kCrLf;
    try {
        write(std::string_view(stream_));
    } catch (...) {
        // The line break is the file's, not the stream's, whatever the write did.
        stream_.resize(size);
        throw;
    }
    stream_.resize(size);
}

void FieldFormat::FileWrite(const std::string& path, bool append) {
    try {
        WithBytes([&](std::string_view bytes) { WriteFileBytes(path, bytes, append); });
    } catch (const Error& error) {
        RaiseWriteFailure(path, error);
    }
}

void FieldFormat::FileWriteUnlessInPlace(const platform::FileInFolder& file,
                                         const std::string& path) {
    try {
        WithBytes([&](std::string_view bytes) { (void)WriteFileUnlessInPlace(file, bytes); });
    } catch (const Error& error) {
        RaiseWriteFailure(path, error);
    }
}

bool FieldFormat::FileHolds(const platform::FileInFolder& file) {
    bool holds = false;
    WithBytes([&](std::string_view bytes) { holds = HoldsBytes(file, bytes); });
    return holds;
}

bool FieldFormat::FileWriteWithNumberTable3d(const std::string& path, const std::string& name,
                                             const NumberTable& table) {
    // The stream as AddNumberTable3d leaves it, without the pages: the fields of their
    // names give way, and the version fields that complete a file follow the pages.
    for (std::int32_t page = 1; page <= table.Pages(); ++page) {
        RemoveField(PageName(name, page));
    }
    const std::size_t versionBytes = CompleteVersionFields();
    const std::size_t pagesAt = stream_.size() - versionBytes;
    const std::string_view stream(stream_);
    std::string failedPage;  // the name of a page that could not be made
    try {
        WriteFileAtomically(NativePath(path), [&](const AppendBytes& append) {
            // Text all in ASCII goes as it is. Other text is converted piece by piece, the
            // same as whole: every piece but the first starts with "[", which never
            // continues a character.
            std::string converted;
            auto write = [&append, &converted](std::string_view text) {
                if (IsAscii(text)) {
                    append(text);
                    return;
                }
                converted.clear();
                AppendWindows1252(converted, text);
                append(converted);
            };
            write(stream.substr(0, pagesAt));
            std::string text;
            for (std::int32_t page = 1; page <= table.Pages(); ++page) {
                const std::string pageName = PageName(name, page);
                text.clear();
                try {
                    AppendNumberPage(text, pageName, table, page);
                } catch (const Error&) {
                    failedPage = pageName;
                    throw;
                }
                write(text);
            }
            text.assign(stream.substr(pagesAt));
            text += kCrLf;
            write(text);
        });
    } catch (const Error& error) {
        if (!failedPage.empty()) {
            ReportFailure(AddTableFailure(failedPage));
            return false;
        }
        RaiseWriteFailure(path, error);
    }
    return true;
}

template <typename MakeText>
bool FieldFormat::AddTableField(const std::string& name, MakeText makeText) {
    try {
        const std::string text = makeText();
        ReplaceField(name, {text});
        return true;
    } catch (const Error&) {
        ReportFailure(AddTableFailure(name));
        return false;
    }
}

bool FieldFormat::AddTable(const std::string& name, const Value& table, std::int32_t lastRow,
                           std::int32_t lastColumn) {
    return AddTableField(name, [&table, lastRow, lastColumn] {
        const ValueArray& cells = table.Array();
        const std::int32_t rows = lastRow == 0 ? cells.UBound(1) : lastRow;
        const std::int32_t columns = lastColumn == 0 ? cells.UBound(2) : lastColumn;
        return TableText(cells, rows, columns);
    });
}

bool FieldFormat::AddNumberTable(const std::string& name, const NumberTable& table,
                                 std::int32_t page) {
    const std::size_t end = stream_.size();
    try {
        AppendNumberPage(stream_, name, table, page);
    } catch (const Error&) {
        stream_.resize(end);
        ReportFailure(AddTableFailure(name));
        return false;
    }
    // The text went straight onto the stream; a field of the name before it gives way.
    FieldLocation earlier;
    if (FindField(std::string_view(stream_).substr(0, end), name, earlier)) {
        std::size_t rest = earlier.end;
        while (rest < end && IsLineBreak(stream_[rest])) {
            ++rest;
        }
        stream_.erase(earlier.start, rest - earlier.start);
    }
    return true;
}

bool FieldFormat::AddNumberTable3d(const std::string& name, const NumberTable& table) {
    // Room for every page at the outset (a cell's text and its tab take 16 bytes or less as
    // a rule): a stream grown page by page holds its old text and its new at once, time and
    // again. Room never written is never touched.
    constexpr std::size_t kCellBytes = 16;
    const std::size_t cells = static_cast<std::size_t>(table.LastRow() + 1) *
                              static_cast<std::size_t>(table.LastColumn() + 1) *
                              static_cast<std::size_t>(table.Pages());
    stream_.reserve(stream_.size() + cells * kCellBytes);
    for (std::int32_t page = 1; page <= table.Pages(); ++page) {
        // The page has shown its own message; the table as a whole is not written.
        if (!AddNumberTable(PageName(name, page), table, page)) {
            return false;
        }
    }
    return true;
}

bool FieldFormat::AddTable3d(const std::string& name, const Value& table, std::int32_t lastRow,
                             std::int32_t lastColumn, std::int32_t lastPage) {
    if (table.IsEmpty()) {
        return true;
    }
    try {
        const ValueArray& cells = table.Array();
        const std::int32_t rows = lastRow == 0 ? cells.UBound(1) : lastRow;
        const std::int32_t columns = lastColumn == 0 ? cells.UBound(2) : lastColumn;
        const std::int32_t pages = lastPage == 0 ? cells.UBound(3) : lastPage;
        // Pages that lie wholly in the array are written from it in place; any other
        // fails while its page is copied out, as before.
        const bool inside = cells.Dimensions() == 3 && rows >= 0 && columns >= 0 &&
                            cells.LBound(1) <= 0 && rows <= cells.UBound(1) &&
                            cells.LBound(2) <= 0 && columns <= cells.UBound(2) &&
                            (pages < 1 || (cells.LBound(3) <= 1 && pages <= cells.UBound(3)));
        for (std::int32_t page = 1; page <= pages; ++page) {
            if (inside) {
                auto cell = [&cells, page](std::int32_t row, std::int32_t column) -> const Value& {
                    return cells(row, column, page);
                };
                // The page has shown its own message; the table as a whole is not written.
                if (!AddTableField(PageName(name, page),
                                   [&] { return CellsText(cell, rows, columns); })) {
                    return false;
                }
                continue;
            }
            ValueArray sheet = ValueArray::TwoD(0, rows, 0, columns);
            for (std::int32_t row = 0; row <= rows; ++row) {
                for (std::int32_t column = 0; column <= columns; ++column) {
                    sheet(row, column) = cells(row, column, page);
                }
            }
            if (!AddTable(PageName(name, page), Value(std::move(sheet)), 0, 0)) {
                return false;
            }
        }
        return true;
    } catch (const Error&) {
        ReportFailure("An error occurred while adding 3d table: " + name + " to the filestream");
        return false;
    }
}

Value FieldFormat::GetTable(const std::string& name, TableColumns columns, std::int32_t lastRow,
                            std::int32_t lastColumn) {
    try {
        bool found = false;
        const std::string text = FieldText(name, &found);
        if (!found) {
            return Value();
        }
        // The text starts with a line break, so the piece before the first CR is empty and
        // every further piece is one row, led by the LF that the number reading skips.
        const std::vector<std::string_view> pieces = SplitView(text, '\r');
        if (pieces.size() < 2 || lastRow < -1 || lastColumn < -1) {
            Raise(kErrSubscript, "GetTable");
        }
        const std::vector<std::string_view> firstRow = SplitView(pieces[1], '\t');
        std::size_t columnCount = firstRow.size();
        if (columns == TableColumns::UpToLastFilled) {
            while (columnCount > 0 && firstRow[columnCount - 1].empty()) {
                --columnCount;
            }
        }
        if (columnCount == 0) {
            Raise(kErrSubscript, "GetTable");
        }
        const std::int32_t rows =
            lastRow == -1 ? static_cast<std::int32_t>(pieces.size()) - 2 : lastRow;
        const std::int32_t cols =
            lastColumn == -1 ? static_cast<std::int32_t>(columnCount) - 1 : lastColumn;
        ValueArray result = ValueArray::TwoD(0, rows, 0, cols);
        for (std::int32_t row = 0; row <= rows; ++row) {
            if (static_cast<std::size_t>(row) + 1 >= pieces.size()) {
                Raise(kErrSubscript, "GetTable");
            }
            const std::vector<std::string_view> cells = SplitView(pieces[row + 1], '\t');
            if (cells.size() < static_cast<std::size_t>(cols) + 1) {
                Raise(kErrSubscript, "GetTable");
            }
            for (std::int32_t column = 0; column <= cols; ++column) {
                result(row, column) = ToNumber(cells[column]);
            }
        }
        return Value(std::move(result));
    } catch (const Error&) {
        ReportFailure("An error occurred while getting table: " + name);
        return Value();
    }
}

Value FieldFormat::GetTable3d(const std::string& name, TableColumns columns, std::int32_t lastRow,
                              std::int32_t lastColumn, std::int32_t lastPage) {
    try {
        ValueArray result = ValueArray::ThreeD(0, lastRow, 0, lastColumn, 0, lastPage);
        for (std::int32_t page = 1; page <= lastPage; ++page) {
            const Value sheetValue = GetTable(PageName(name, page), columns, -1, -1);
            const ValueArray& sheet = sheetValue.Array();
            for (std::int32_t column = 0; column <= lastColumn; ++column) {
                for (std::int32_t row = 0; row <= lastRow; ++row) {
                    result(row, column, page) = sheet(row, column);
                }
            }
        }
        return Value(std::move(result));
    } catch (const Error&) {
        ReportFailure("An error occurred while getting 3d table: " + name);
        return Value(false);
    }
}

bool FieldFormat::IsCompatibleVersion(bool silent, const Value& actualVersion,
                                      const Value& currentVersion, const Value& compatibleVersions,
                                      std::string* status) {
    if (status != nullptr) {
        status->clear();
    }
    std::string compatible;
    try {
        std::string actual;
        if (!actualVersion.IsMissing()) {
            actual = TrimBlanks(actualVersion.ToText()) + " ";
        } else {
            actual = TrimBlanks(FieldText(kFileVersionField)) + " ";
            if (actual == " ") {
                actual = TrimBlanks(FieldText(kOldFileVersionField)) + " ";
            }
        }
        const std::string current =
            TrimBlanks(currentVersion.IsMissing() ? currentVersion_ : currentVersion.ToText()) +
            " ";
        compatible = compatibleVersions.IsMissing() ? compatibleVersions_
                                                    : TrimBlanks(compatibleVersions.ToText()) + " ";

        // A plain substring test; the blank after each version keeps "v1" from matching
        // "v1.1 ", yet "1" still matches "v1.1 " as it always has.
        std::string text;
        const std::string required = UpperCase(compatible + " " + current);
        if (UpperCase(compatible + current).find(UpperCase(actual)) == std::string::npos) {
            // The version is cut, not the blank that follows it.
            text = "Wrong file version\r\n\r\nFile version required = " + required +
                   "\r\nFile version available = " +
                   CutForMessage(UpperCase(actual.substr(0, actual.size() - 1))) + " ";
        } else if (actual == " ") {
            text = "Wrong file version\r\n\r\nFile version required = " + required +
                   "\r\nNo file version available";
        }
        if (status != nullptr) {
            *status = text;
        }
        if (text.empty()) {
            return true;
        }
        if (!silent) {
            ShowMessageBox(text, kMsgExclamation, messageTitle_);
        }
        return false;
    } catch (const Error& error) {
        ReportFailure("An error occured while checking for the required file version: " +
                      compatible + kCrLf + "Error was " + error.Description());
        return false;
    }
}

std::string FieldFormat::FileVersion() const { return FieldText(kFileVersionField); }

std::string FieldFormat::FileVersionType() const {
    const std::string version = FileVersion();
    const std::vector<std::string_view> words = SplitView(version, ' ');
    if (words.size() < 2) {
        return {};
    }
    return std::string(words.front());
}

std::string FieldFormat::FileVersionNumber() {
    const std::string version = FileVersion();
    const std::vector<std::string_view> words = SplitView(version, ' ');
    if (words.size() < 2) {
        return {};
    }
    std::string number(words.back());
    ReplaceAll(number, ".", FileDecimalSeparator());
    return CStr(ToNumber(number));
}

}  // namespace halvo
