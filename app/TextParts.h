// Small text helpers of the shell: splitting at a separator and trimming blanks, as
// the command line, the file-dialog filters and the clipboard text need them.
#pragma once

#include <string>
#include <vector>

namespace app {

// Every piece between separators, empty ones included: "a||b" gives "a", "", "b".
std::vector<std::string> SplitText(const std::string& text, char separator);

// The text without leading and trailing blanks (spaces only, not tabs).
std::string TrimBlanks(const std::string& text);

}  // namespace app
