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

// Stores the text of a key. Outside a SettingsWriteScope the file is written at once,
// under the lock of UpdateSettings: the keys this run saved are written onto what the
// file holds then, each also when it holds what this run read, since another run may have
// changed it meanwhile; a file that holds them all already is left as it is.
void SaveSetting(const std::string& section, const std::string& key, const std::string& value);

// Removes one key, or the whole section when the key is empty. Absent keys are no error.
void DeleteSetting(const std::string& section, const std::string& key = {});

// Runs `update` under the lock every run writes the settings under, on the store as its
// file holds it at that moment, and writes what it saved, with every save still pending,
// before the lock is released. A change made from what is stored (a list that runs at
// once all add to) is made so, and keeps what the others wrote. An update that would
// change nothing on the file as it is writes nothing and takes no lock: `update` is first
// run with its saves made on the file as read without the lock, so it must do nothing
// beside reading and saving.
//
// The file is replaced whole, and only when complete; a write that fails leaves it as it
// was and its saves wait for the next write. A run waits for the lock another live run
// holds as RunLock.h says; then it leaves its saves unsaved.
void UpdateSettings(const std::function<void()>& update);

// What this run says when another run keeps the settings locked past its wait.
inline constexpr const char* kSettingsInUseMessage =
    "The settings are in use by another run; this run does not save them.";

// The message that says why saves or removals since the last call did not reach the
// file ("The settings could not be saved to ...", with the reason, or
// kSettingsInUseMessage), or empty when they all did, a later write saved them, or the
// same was said last and no write has been made since. Clears it. That another run holds
// the file is said only as the run ends (runEnds), since a later write of the same run
// may still save everything once the holder lets go.
std::string TakeUnsavedSettingsMessage(bool runEnds);

// A settings file is read as Qt's settings read it: the lines that are no settings are
// read around. Before the first write that would drop them the file as it was is kept
// beside it as ".kept" (".kept2"...), whole, with its permissions (KeepCopyOfFile), and
// this is said once the file is written; a file that may not be written gets no copy, and
// a copy already made of the same bytes is the one kept. A file that is no text at all is
// said when it is first read, moved aside as ".damaged" (".damaged2"...) and the run goes
// on with the defaults. Both are kept under the lock, and only while the file at the path
// is the one read. One that cannot be kept so, cannot be read or is no regular file is
// said and left as it is, and the run saves nothing into it, which the message of its
// unsaved settings gives as the reason. A file reached through a symbolic link is locked
// and kept beside the file the link points to, and the link stays. What is found under the
// lock is said once it is let go.

// Tests point the store at a folder of their own; an empty folder restores the XDG
// config folder. The store is read again from the new place, and the run's lock waits
// start afresh.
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
