/*
 * Reads and stores single values in an INI file, going back to the file on every call instead of
 * caching it. Both public functions get the path from SettingsFile, the lines as UTF-8 from
 * ReadLines, the section from FindSection and the key from IsKeyLine. Reading undoes the escapes
 * of the first matching line; saving changes the list of lines and writes all of it back in
 * Windows-1252 through WriteFileAtomically.
 */
#include "UserSettings.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "AtomicFile.h"
#include "COSUtils.h"
#include "Error.h"
#include "FileBytes.h"
#include "TextEncoding.h"

namespace halvo {
namespace {

constexpr std::int32_t kErrPathFileAccess = 75;

// Asks for the folder to be created only when create is set, which SaveSetting does and GetSetting
// does not. An empty result means that the folder could not be had.
std::string SettingsFile(const std::string& appName, bool create) {
    std::string folder;
    const std::int32_t id = eSpecialFolder_APPDATA | (create ? eSpecialFolder_FLAG_CREATE : 0);
    if (!COSUtils().GetSpecialFolderPath(id, folder)) {
        return {};
    }
    return folder + "/" + appName + "/" + appName + ".ini";
}

// A file that cannot be read gives no lines, the same as an empty one.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::string bytes;
    if (!ReadAllBytes(path, bytes)) {
        return lines;
    }
    const std::string text = Windows1252ToUtf8(bytes);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF, a single CR and a single LF each end one line, so "a", CR LF, CR LF, "b" gives
        // "a", "" and "b". A break at the very end adds no empty line, which keeps the file from
        // growing each time it is saved.
        start = end;
        if (start < text.size() && text[start] == '\r') {
            ++start;
        }
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

// The result is a view into the argument and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The section a header line opens, or false for any other line.
bool SectionHeader(const std::string& line, std::string& section) {
    const std::string_view trimmed = Trimmed(line);
    // The size test comes first because front and back need a character. "[]" opens a section with
    // an empty name.
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') {
        return false;
    }
    section = std::string(trimmed.substr(1, trimmed.size() - 2));
    return true;
}

// The first equals sign divides the line, so "a=b=c" is key "a" with value "b=c". The value is not
// trimmed, which keeps its leading and trailing blanks; rawValue is set only on a match.
bool IsKeyLine(const std::string& line, const std::string& key, std::string& rawValue) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos ||
        !EqualIgnoringCase(Trimmed(std::string_view(line).substr(0, equals)), key)) {
        return false;
    }
    rawValue = line.substr(equals + 1);
    return true;
}

// A raw CR or LF would split the entry into two lines for ReadLines. The backslash is doubled so
// that a value like C:\temp does not come back with a tab in it.
std::string Escaped(const std::string& value) {
    std::string text;
    for (const char c : value) {
        switch (c) {
            case '\\':
                text += "\\\\";
                break;
            case '\t':
                text += "\\t";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\n':
                text += "\\n";
                break;
            default:
                text += c;
        }
    }
    return text;
}

std::string Unescaped(const std::string& raw) {
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A backslash at the very end has nothing to combine with and stays as it is.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        switch (raw[++i]) {
            case 't':
                value += '\t';
                break;
            case 'r':
                value += '\r';
                break;
            case 'n':
                value += '\n';
                break;
            case '\\':
                value += '\\';
                break;
            default:
                // An unknown escape keeps its backslash, so a hand-written C:\data reads as it
                // stands.
                value += '\\';
                value += raw[i];
        }
    }
    return value;
}

// Where the section's lines are: its header and the line after its last one.
struct SectionRange {
    bool found = false;
    std::size_t header = 0;
    std::size_t end = 0;
};

// The first section of that name counts; the next header ends it, whatever its name. For the last
// section, end is the number of lines.
SectionRange FindSection(const std::vector<std::string>& lines, const std::string& section) {
    SectionRange range;
    std::string name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!SectionHeader(lines[i], name)) {
            continue;
        }
        if (range.found) {
            range.end = i;
            return range;
        }
        if (EqualIgnoringCase(name, section)) {
            range = SectionRange{true, i, lines.size()};
        }
    }
    return range;
}

}  // namespace

std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue) {
    const std::string path = SettingsFile(appName, false);
    if (path.empty()) {
        return defaultValue;
    }
    const std::vector<std::string> lines = ReadLines(path);
    const SectionRange range = FindSection(lines, section);
    std::string raw;
    // Lines before the first header belong to no section and are not searched. A key stored with
    // an empty value gives "", not the default.
    for (std::size_t i = range.header + 1; range.found && i < range.end; ++i) {
        if (IsKeyLine(lines[i], key, raw)) {
            return Unescaped(raw);
        }
    }
    return defaultValue;
}

void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value) {
    const std::string path = SettingsFile(appName, true);
    if (path.empty()) {
        Raise(kErrPathFileAccess, "SaveSetting");
    }
    std::vector<std::string> lines = ReadLines(path);
    const std::string entry = key + "=" + Escaped(value);
    SectionRange range = FindSection(lines, section);
    if (!range.found) {
        // Sets the new section off with an empty line, unless the file is empty or already ends in
        // a blank one.
        if (!lines.empty() && !Trimmed(lines.back()).empty()) {
            lines.emplace_back();
        }
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    } else {
        std::string raw;
        std::size_t insertAt = range.header + 1;
        bool replaced = false;
        for (std::size_t i = range.header + 1; i < range.end && !replaced; ++i) {
            if (IsKeyLine(lines[i], key, raw)) {
                // Only the first match is replaced, the one GetSetting reads. The line takes the
                // caller's spelling of the key.
                lines[i] = entry;
                replaced = true;
            } else if (!Trimmed(lines[i]).empty()) {
                // A new entry goes behind the last line with content, ahead of the blank lines
                // before the next header: with the header at 0, "a=1" at 1 and a blank at 2, it is
                // inserted at 2.
                insertAt = i + 1;
            }
        }
        if (!replaced) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        }
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    std::error_code ec;
    // The error code keeps a failure here from throwing, so that control still reaches the write.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    try {
        WriteFileAtomically(path, Utf8ToWindows1252(text));
    } catch (const Error& error) {
        // Raised again with the same number but under this function's name.
        Raise(error.Number(), "SaveSetting");
    }
}

}  // namespace halvo
