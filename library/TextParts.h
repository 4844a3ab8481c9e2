// Small text helpers shared by the library and the program: splitting at a separator,
// trimming blanks and ASCII upper case, as field files, the command line, the file-dialog
// filters and the clipboard text need them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvo {

// Every piece between separators, empty ones included: "a||b" gives "a", "", "b".
std::vector<std::string> SplitText(const std::string& text, char separator);
// The same pieces as views into the text, which must outlive them.
std::vector<std::string_view> SplitView(std::string_view text, char separator);

// The text without leading and trailing blanks (spaces only; tabs and line breaks stay).
std::string TrimBlanks(std::string_view text);

// The text with a to z made upper case; every other byte stays as it is.
std::string UpperAscii(std::string text);

}  // namespace halvo
