#include "SettingsText.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "NumberText.h"
#include "TextEncoding.h"

namespace app {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
// The section that holds the keys outside any section, and how a section of that name
// is told from it.
constexpr std::string_view kGeneral = "General";

bool IsKeyCharacter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

std::string EscapedKey(std::string_view key) {
    std::string escaped;
    for (const char16_t c : halvo::Utf8ToUtf16(key)) {
        if (c == '/') {
            escaped += '\\';
        } else if (IsKeyCharacter(c)) {
            escaped += static_cast<char>(c);
        } else if (c <= 0xFF) {
            escaped += '%';
            escaped += kHexDigits[c >> 4];
            escaped += kHexDigits[c & 0xF];
        } else {
            escaped += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) {
                escaped += kHexDigits[(c >> shift) & 0xF];
            }
        }
    }
    return escaped;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "%" followed by anything but two hexadecimal digits, or "U" and four, is itself.
std::string UnescapedKey(std::string_view escaped) {
    const std::u16string units = halvo::Utf8ToUtf16(escaped);
    std::u16string key;
    for (std::size_t i = 0; i < units.size();) {
        const char16_t c = units[i];
        if (c == '\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (c != '%' || i + 1 == units.size()) {
            key += c;
            ++i;
            continue;
        }
        std::size_t first = i + 1;
        std::size_t digits = 2;
        if (units[first] == 'U') {
            ++first;
            digits = 4;
        }
        int value = first + digits <= units.size() ? 0 : -1;
        for (std::size_t k = 0; value >= 0 && k < digits; ++k) {
            const char16_t d = units[first + k];
            const int digit = d < 0x80 ? HexValue(static_cast<char>(d)) : -1;
            value = digit < 0 ? -1 : value * 16 + digit;
        }
        if (value < 0) {
            key += u'%';
            ++i;
            continue;
        }
        key += static_cast<char16_t>(value);
        i = first + digits;
    }
    return halvo::Utf16ToUtf8(key);
}

bool IsHexDigit(unsigned char c) { return HexValue(static_cast<char>(c)) >= 0; }

// A character's code in lower-case hexadecimal digits, as the numeric escape writes it.
std::string LowerHex(unsigned char c) {
    std::string digits;
    if (c >= 16) {
        digits += static_cast<char>(std::tolower(kHexDigits[c >> 4]));
    }
    digits += static_cast<char>(std::tolower(kHexDigits[c & 0xF]));
    return digits;
}

std::string EscapedValue(std::string_view value) {
    // A value that begins with "@" would be read as a typed value: the "@" is doubled. A
    // value with a NUL character is marked as text, as Qt's settings mark it.
    const std::string text = value.find('\0') != std::string_view::npos
                                 ? "@String(" + std::string(value) + ")"
                             : value.starts_with('@') ? "@" + std::string(value)
                                                      : std::string(value);
    std::string escaped;
    bool needsQuotes = false;
    // After a numeric escape a hexadecimal digit would be read as part of it.
    bool escapeNextIfDigit = false;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == ';' || c == ',' || c == '=') {
            needsQuotes = true;
        }
        if (escapeNextIfDigit && IsHexDigit(c)) {
            escaped += "\\x";
            escaped += LowerHex(c);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
            case '\0':
                escaped += "\\0";
                escapeNextIfDigit = true;
                break;
            case '\a':
                escaped += "\\a";
                break;
            case '\b':
                escaped += "\\b";
                break;
            case '\f':
                escaped += "\\f";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\v':
                escaped += "\\v";
                break;
            case '"':
            case '\\':
                escaped += '\\';
                escaped += byte;
                break;
            default:
                if (c <= 0x1F) {
                    escaped += "\\x";
                    escaped += LowerHex(c);
                    escapeNextIfDigit = true;
                } else {
                    escaped += byte;
                }
        }
    }
    if (needsQuotes || (!escaped.empty() && (escaped.front() == ' ' || escaped.back() == ' '))) {
        escaped = '"' + escaped + '"';
    }
    return escaped;
}

// Reads a value as it follows "=": blanks around it dropped unless quoted or escaped,
// quotes removed, escapes resolved (a backslash before a line end joins the next line).
std::string UnescapedValue(std::string_view text) {
    std::string value;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
    };
    bool quoted = false;
    bool anyQuote = false;
    // Blanks before this length were escaped and stay; a quoted value keeps all its blanks.
    std::size_t keep = 0;
    skipBlanks();
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            ++i;
            anyQuote = true;
            quoted = !quoted;
            if (!quoted) {
                skipBlanks();
            }
            continue;
        }
        if (c != '\\') {
            value += c;
            ++i;
            continue;
        }
        if (++i >= text.size()) {
            break;
        }
        const char e = text[i++];
        static constexpr std::pair<char, char> kNamed[] = {
            {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'},  {'t', '\t'},
            {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'},
        };
        const auto* named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                         [e](const auto& pair) { return pair.first == e; });
        if (named != std::end(kNamed)) {
            value += named->second;
        } else if (e == 'x' || (e >= '0' && e <= '7')) {
            const int base = e == 'x' ? 16 : 8;
            char32_t code = e == 'x' ? 0 : static_cast<char32_t>(e - '0');
            while (i < text.size()) {
                const int digit = HexValue(text[i]);
                if (digit < 0 || digit >= base) {
                    break;
                }
                code = std::min<char32_t>(code * base + static_cast<char32_t>(digit), 0x110000);
                ++i;
            }
            halvo::AppendUtf8(value, code);
        } else if (e == '\n' || e == '\r') {
            if (i < text.size() && (text[i] == '\n' || text[i] == '\r') && text[i] != e) {
                ++i;
            }
        }
        // Any other escaped character is dropped with its backslash.
        keep = value.size();
    }
    if (!anyQuote) {
        while (value.size() > keep && (value.back() == ' ' || value.back() == '\t')) {
            value.pop_back();
        }
    }
    if (value.starts_with("@@")) {
        value.erase(0, 1);
    } else if (value == "@Invalid()") {
        value.clear();
    } else if (value.starts_with("@ByteArray(") && value.ends_with(')')) {
        value = value.substr(11, value.size() - 12);
    } else if (value.starts_with("@String(") && value.ends_with(')')) {
        value = value.substr(8, value.size() - 9);
    }
    return value;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// One logical line of the file: a line end inside quotes or after a backslash does not
// end it, and ";" outside quotes ends it, its rest being a comment.
struct FileLine {
    std::size_t start = 0;
    std::string_view text;
    std::size_t equals = std::string_view::npos;  // the first "=" outside quotes
    bool commented = false;                       // a comment follows on the same line
};

// The next line of the file; a line that is only a comment is noted in `comments` by
// where it starts.
bool NextLine(std::string_view bytes, std::size_t& pos, FileLine& line,
              std::vector<std::size_t>& comments) {
    for (;;) {
        while (pos < bytes.size() && IsBlank(bytes[pos])) {
            ++pos;
        }
        if (pos >= bytes.size()) {
            return false;
        }
        if (bytes[pos] != ';') {
            break;
        }
        comments.push_back(pos);
        while (pos < bytes.size() && bytes[pos] != '\n' && bytes[pos] != '\r') {
            ++pos;
        }
    }
    line = FileLine{pos, {}, std::string_view::npos, false};
    bool quoted = false;
    std::size_t i = pos;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '=' && !quoted && line.equals == std::string_view::npos) {
            line.equals = i - pos;
        } else if ((c == '\n' || c == '\r' || c == ';') && !quoted) {
            line.commented = c == ';';
            break;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < bytes.size()) {
            ++i;
            const char next = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
            if ((bytes[i] == '\n' && next == '\r') || (bytes[i] == '\r' && next == '\n')) {
                ++i;
            }
        }
    }
    line.text = bytes.substr(pos, i - pos);
    pos = i;
    return true;
}

// The numbers of the file's lines that hold the bytes at the positions, counted from 1:
// one pass over the bytes, however many positions there are.
std::vector<std::size_t> LineNumbersAt(std::string_view bytes, std::vector<std::size_t> positions) {
    std::sort(positions.begin(), positions.end());
    std::vector<std::size_t> numbers;
    numbers.reserve(positions.size());
    std::size_t number = 1;
    std::size_t counted = 0;
    for (const std::size_t pos : positions) {
        number += static_cast<std::size_t>(
            std::count(bytes.begin() + static_cast<std::ptrdiff_t>(counted),
                       bytes.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
        counted = pos;
        numbers.push_back(number);
    }
    return numbers;
}

// Bytes no settings file holds: NUL (UTF-16 text has them) and the control characters but
// tabs, line breaks and form feeds. A file with any of them is no text at all.
bool IsTextByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The numbers of the lines whose bytes are not UTF-8.
std::vector<std::size_t> LinesNotUtf8(std::string_view bytes) {
    std::vector<std::size_t> lines;
    std::size_t number = 1;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        if (!halvo::IsUtf8(bytes.substr(0, end))) {
            lines.push_back(number);
        }
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        ++number;
    }
    return lines;
}

std::string SectionOfHeader(std::string_view name) {
    if (halvo::EqualIgnoringCase(name, kGeneral)) {
        return {};
    }
    if (name.size() == kGeneral.size() + 1 && name.front() == '%' &&
        halvo::EqualIgnoringCase(name.substr(1), kGeneral)) {
        return std::string(name.substr(1));
    }
    return UnescapedKey(name);
}

std::string HeaderOfSection(std::string_view section) {
    if (section.empty()) {
        return "[General]";
    }
    if (halvo::EqualIgnoringCase(section, kGeneral)) {
        return "[%" + std::string(section) + "]";
    }
    return "[" + EscapedKey(section) + "]";
}

}  // namespace

const std::string* StoredSettings::Find(std::string_view section, std::string_view key) const {
    const auto held = sections_.find(section);
    if (held == sections_.end()) {
        return nullptr;
    }
    const auto found = held->second.find(key);
    return found == held->second.end() ? nullptr : &found->second;
}

bool StoredSettings::Set(std::string_view section, std::string_view key, std::string_view value) {
    auto held = sections_.find(section);
    if (held == sections_.end()) {
        held = sections_.emplace(std::string(section), Keys{}).first;
    }
    const auto [found, added] = held->second.try_emplace(std::string(key), value);
    if (added || found->second == value) {
        return added;
    }
    found->second = value;
    return true;
}

bool StoredSettings::Remove(std::string_view section, std::string_view key) {
    const auto held = sections_.find(section);
    if (held == sections_.end()) {
        return false;
    }
    if (!key.empty()) {
        const auto found = held->second.find(key);
        if (found == held->second.end()) {
            return false;
        }
        held->second.erase(found);
        if (!held->second.empty()) {
            return true;
        }
    }
    sections_.erase(held);
    return true;
}

std::string StoredSettings::FileText() const {
    std::string text;
    for (const auto& [name, keys] : sections_) {
        if (!text.empty()) {
            text += '\n';
        }
        text += HeaderOfSection(name);
        text += '\n';
        for (const auto& [key, value] : keys) {
            text += EscapedKey(key);
            text += '=';
            text += EscapedValue(value);
            text += '\n';
        }
    }
    return text;
}

SettingsFileRead ReadSettingsText(std::string_view bytes) {
    SettingsFileRead read;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    if (!std::all_of(bytes.begin(), bytes.end(), IsTextByte)) {
        read.fault = "it is not text";
        return read;
    }
    std::vector<std::size_t> notKept = LinesNotUtf8(bytes);
    // Bytes that are not UTF-8 read as U+FFFD each, as in Qt's settings; they keep their
    // place, so the lines keep their numbers.
    const std::string text = notKept.empty() ? std::string() : halvo::ReplaceBrokenUtf8(bytes);
    const std::string_view lines = notKept.empty() ? bytes : std::string_view(text);
    // Where the lines that are no settings begin, comments included.
    std::vector<std::size_t> notSettings;
    std::string section;
    std::size_t pos = 0;
    FileLine line;
    while (NextLine(lines, pos, line, notSettings)) {
        if (line.commented) {
            notSettings.push_back(line.start);
        }
        if (line.text.starts_with('[')) {
            // A section without its "]" runs to the end of the line.
            const std::size_t close = std::min(line.text.find(']'), line.text.size());
            if (close == line.text.size() || !Trimmed(line.text.substr(close + 1)).empty()) {
                notSettings.push_back(line.start);
            }
            section = SectionOfHeader(Trimmed(line.text.substr(1, close - 1)));
            continue;
        }
        const std::string key = line.equals == std::string_view::npos
                                    ? std::string()
                                    : UnescapedKey(Trimmed(line.text.substr(0, line.equals)));
        // A line without "=", or with a key without a name, is no setting: it is passed
        // over, as Qt's settings pass it over.
        if (key.empty()) {
            notSettings.push_back(line.start);
            continue;
        }
        (void)read.settings.Set(section, key, UnescapedValue(line.text.substr(line.equals + 1)));
    }
    const std::vector<std::size_t> numbers = LineNumbersAt(lines, std::move(notSettings));
    notKept.insert(notKept.end(), numbers.begin(), numbers.end());
    std::sort(notKept.begin(), notKept.end());
    notKept.erase(std::unique(notKept.begin(), notKept.end()), notKept.end());
    read.linesNotKept = std::move(notKept);
    return read;
}

}  // namespace app
