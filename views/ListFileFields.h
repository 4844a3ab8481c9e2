// The fields of a list file read whole: the file is text, every line is one field
// ("[name]", a tab and one value) or empty, no field comes twice, the "FILEVERSION" field
// is there, and the last line has its line end. Anything else is a damaged file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace views {

struct ListFields {
    // Each field's one value by the field's name, in UTF-8; the list only when there is
    // no fault.
    std::map<std::string, std::string, std::less<>> values;
    // Why the bytes are not a whole list file ("the field COUNT holds more than one
    // value"); empty when they are.
    std::string fault;
};

// The fields of a list file's bytes (Windows-1252, as they are on the disk), or the
// reason they are none.
[[nodiscard]] ListFields ReadListFields(std::string_view bytes);

// Whether any field can be read from the bytes at all: they are text, and a line of them
// begins with a field's name in brackets. An older list file is read as its fields, each
// where it is found, when it does.
[[nodiscard]] bool HoldsAnyField(std::string_view bytes);

}  // namespace views
