// The settings store's file as text: sections of keys that each hold a text, in the INI
// layout Qt's settings files have, so that the file of an earlier run reads back as it was
// and the file written now reads in Qt's settings classes too. Sections and keys escape
// every character but letters, digits, "_", "-" and "." as %XX (%UXXXX beyond Latin-1) and
// "/" as "\"; a value is quoted when it holds ";", "," or "=" or begins or ends with a
// blank, and escapes control characters, quotes and backslashes.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class StoredSettings {
public:
    // The text of the key, or nullptr when it is absent.
    const std::string* Find(std::string_view section, std::string_view key) const;
    // Whether the store changed.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key, or the whole section when the key is empty: whether the store changed.
    bool Remove(std::string_view section, std::string_view key);

    bool operator==(const StoredSettings&) const = default;

    // The file: the sections in order of their names, each with its keys in order, as
    // Qt's settings write them too.
    std::string FileText() const;

private:
    using Keys = std::map<std::string, std::string, std::less<>>;
    // A section without keys is none: it goes with its last key.
    std::map<std::string, Keys, std::less<>> sections_;
};

// A settings file read as Qt's settings read it: every line that is a setting is taken,
// keys outside any section in the section with the empty name. A line that is no setting
// (no "=", a key without a name), a comment, a section header with more on its line or
// without its "]", and a line whose bytes are not UTF-8 (each such byte reads as U+FFFD)
// are read around, and a rewrite of the file would not keep them as they are. Bytes that
// no text holds (NUL, control characters) make the whole file no settings file. A value
// with a comma outside quotes is the text it is, commas and all, where Qt's settings would
// read a list of texts: every setting of the program is one text.
struct SettingsFileRead {
    StoredSettings settings;
    std::string fault;  // why the bytes are no settings text at all; empty when they are
    std::vector<std::size_t> linesNotKept;  // numbered from 1, in order
};
SettingsFileRead ReadSettingsText(std::string_view bytes);

}  // namespace app
