#include "ListFileFields.h"

#include <algorithm>

#include "NumberText.h"
#include "TextEncoding.h"

namespace views {
namespace {

// A byte of text: a character of Windows-1252 other than a control character, or a tab or
// line break. NUL bytes (UTF-16 text has them), the other control characters and the five
// bytes the set leaves undefined are no text.
bool IsTextByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
        return byte == '\t' || byte == '\r' || byte == '\n';
    }
    return byte != 0x7F && byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 &&
           byte != 0x9D;
}

// The name as the file gives it, which in a damaged file may be a whole line.
std::string FieldNamed(const std::string& name) {
    return "the field " + halvo::CutForMessage(name);
}

std::string MoreThanOneValue(const std::string& name) {
    return FieldNamed(name) + " holds more than one value";
}

}  // namespace

ListFields ReadListFields(std::string_view bytes) {
    ListFields list;
    if (bytes.empty()) {
        list.fault = "it is empty";
        return list;
    }
    if (!std::all_of(bytes.begin(), bytes.end(), IsTextByte)) {
        list.fault = "it is not text";
        return list;
    }
    // A file cut short ends inside a line; one written whole ends with a line break.
    if (bytes.back() != '\n') {
        list.fault = "its last line has no line end";
        return list;
    }
    const std::string text = halvo::Windows1252ToUtf8(bytes);
    std::string_view rest = text;
    std::string lastName;
    for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        const std::size_t close = line.find(']');
        if (!line.starts_with('[') || close == std::string_view::npos) {
            // A line that is no field runs on the value of the field before it.
            list.fault =
                lastName.empty()
                    ? "line " + halvo::GeneralText(static_cast<double>(lineNumber)) + " is no field"
                    : MoreThanOneValue(lastName);
            return list;
        }
        std::string name(line.substr(1, close - 1));
        std::string_view value = line.substr(close + 1);
        value.remove_prefix(std::min(value.find_first_not_of('\t'), value.size()));
        if (value.find_first_of("\t\r") != std::string_view::npos) {
            list.fault = MoreThanOneValue(name);
            return list;
        }
        if (!list.values.emplace(name, value).second) {
            list.fault = FieldNamed(name) + " is there twice";
            return list;
        }
        lastName = std::move(name);
    }
    if (!list.values.contains("FILEVERSION")) {
        list.fault = "the field FILEVERSION is missing";
    }
    return list;
}

bool HoldsAnyField(std::string_view bytes) {
    if (!std::all_of(bytes.begin(), bytes.end(), IsTextByte)) {
        return false;
    }
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
            return true;
        }
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return false;
}

}  // namespace views
