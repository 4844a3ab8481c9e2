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

// A settings file read: its settings, or why its bytes are not a settings file (they are
// not UTF-8 text, or a line is neither a section, a key with its value, a comment nor
// blank). Keys outside any section are kept in the section with the empty name.
struct SettingsFileRead {
    StoredSettings settings;
    std::string fault;  // empty when the whole file was read
};
SettingsFileRead ReadSettingsText(std::string_view bytes);

}  // namespace app
