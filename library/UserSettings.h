// The library's per-user settings: texts kept by application name, section and key in an
// INI file of their own, "<application>/<application>.ini" under the XDG config folder.
// The file is Windows-1252 with CR LF line ends; tabs, line breaks and backslashes in a
// value are written as \t, \r, \n and \\, so that every value reads back as it was saved.
#pragma once

#include <string>

namespace halvo {

// The stored text of the key, or the default when the file, the section or the key is
// absent. Sections and keys match ignoring case.
std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue);

// Stores the text of the key, keeping everything else in the file. A file that cannot be
// written raises 75.
void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value);

}  // namespace halvo
