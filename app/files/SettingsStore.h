// The per-user settings store: values kept as text by application name, section and
// key, in an INI file under the XDG config folder ("Corvath Design/<application>.ini").
#pragma once

#include <functional>
#include <string>

namespace app {

// The organisation folder of the program's settings under the config folder.
inline constexpr const char* kSettingsOrganisation = "Corvath Design";
// The application name of the program's settings: its title.
inline constexpr const char* kSettingsApplication = "Kestrune";

// The stored text of a key, or the default when the key is absent.
std::string GetSetting(const std::string& section, const std::string& key,
                       const std::string& defaultValue);

// Whether the key is present.
bool HasSetting(const std::string& section, const std::string& key);

// Stores the text of a key; a key that already holds the text is left as it is. Outside
// a SettingsWriteScope the file is written at once, under the lock of UpdateSettings:
// only the keys this run changed are written, onto what the file holds then.
void SaveSetting(const std::string& section, const std::string& key, const std::string& value);

// Removes one key, or the whole section when the key is empty. Absent keys are no error.
void DeleteSetting(const std::string& section, const std::string& key = {});

// Runs `update` under the lock every run writes the settings under, on the store as its
// file holds it at that moment, and writes what it saved, with every save still pending,
// before the lock is released. A change made from what is stored (a list that runs at
// once all add to) is made so, and keeps what the others wrote. An update that would
// change nothing on the file as it is writes nothing and takes no lock: `update` is first
// run with its saves only noted, so it must do nothing beside reading and saving.
void UpdateSettings(const std::function<void()>& update);

// Whether a save or removal could not be written since the last call (the settings path
// is a folder, the disk is full); the settings file's path goes to `path`. Clears it.
bool TakeSettingsSaveFailure(std::string& path);

// Tests point the store at a folder of their own; an empty folder restores the XDG
// config folder. The store is read again from the new place.
void SetSettingsFolder(const std::string& folder);

// While one lives, saves and removals are kept in memory; when the outermost ends the
// file is written once (and a failure noted as for a single save). One shutdown step
// writes all its keys through one scope, so that the file is rewritten once, not once
// per key.
class SettingsWriteScope {
public:
    SettingsWriteScope();
    ~SettingsWriteScope();
    SettingsWriteScope(const SettingsWriteScope&) = delete;
    SettingsWriteScope& operator=(const SettingsWriteScope&) = delete;
};

}  // namespace app
