#include "SettingsStore.h"

#include <QStandardPaths>
#include <QString>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "Error.h"
#include "FileBytes.h"
#include "KeptDamagedFile.h"
#include "Messages.h"
#include "NumberText.h"
#include "Platform.h"
#include "RunLock.h"
#include "SettingsText.h"

namespace app {
namespace {

// One save or removal of this run, made again on the file as it is when it is written.
struct Change {
    std::string section;
    std::string key;                   // empty: the whole section
    std::optional<std::string> value;  // none: removed
};

void Apply(StoredSettings& settings, const Change& change) {
    if (change.value) {
        (void)settings.Set(change.section, change.key, *change.value);
    } else {
        (void)settings.Remove(change.section, change.key);
    }
}

// What an update sees and changes while it runs: the file as it is, with this run's
// saves made on it.
struct UpdateSession {
    StoredSettings* settings;
    bool changed = false;
};

// Why the settings of this run did not reach their file.
enum class Unsaved { None, NotWritten, InUse };

struct StoreState {
    std::string folder;
    bool loaded = false;
    // The store as this run sees it: as read, with its own saves made on it.
    StoredSettings settings;
    // The saves not yet in the file, in the order they were made.
    std::vector<Change> pending;
    // Why the settings file is left alone: it is no regular file, cannot be read, or was
    // found damaged and could not be kept. The run uses the defaults, and the file is
    // neither read again nor written.
    std::optional<std::string> leftAlone;
    int scopeDepth = 0;
    UpdateSession* session = nullptr;
    Unsaved unsaved = Unsaved::None;
    std::string unsavedReason;
    // What was last said, not said again while every write meets the same failure.
    std::string said;
    // The bytes of the settings file last read or written, with their text.
    std::optional<std::pair<std::string, SettingsFileRead>> parsed;
};

StoreState& State() {
    static StoreState state;
    return state;
}

std::string SettingsPath() {
    const StoreState& state = State();
    const std::string folder =
        state.folder.empty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()
            : state.folder;
    return folder + "/" + kSettingsOrganisation + "/" + kSettingsApplication + ".ini";
}

void NoteUnsaved(Unsaved why, std::string reason = {}) {
    StoreState& state = State();
    // A write that could not be made says more than a lock that was not had.
    if (state.unsaved == Unsaved::NotWritten && why == Unsaved::InUse) {
        return;
    }
    state.unsaved = why;
    state.unsavedReason = std::move(reason);
}

// What the run finds where its settings file should be.
enum class Found {
    None,        // no file (a folder there too: the write says it cannot be made)
    Settings,    // settings text, lines it does not keep included
    Damaged,     // no settings text at all
    Unreadable,  // no regular file, or one that cannot be read
};

struct FileRead {
    Found found = Found::None;
    StoredSettings settings;
    std::string bytes;
    halvo::platform::FileState state;  // of the file read
    std::string why;                   // Damaged: the fault; Unreadable: what the file is
    std::vector<std::size_t> linesNotKept;
};

FileRead Unreadable(std::string why) {
    FileRead read;
    read.found = Found::Unreadable;
    read.why = std::move(why);
    return read;
}

// The text of the file bytes, read again only when they differ from the last text read or
// written: most writes of a run find the file as the run left it.
SettingsFileRead ParsedText(const std::string& bytes) {
    StoreState& state = State();
    if (!state.parsed || state.parsed->first != bytes) {
        state.parsed.emplace(bytes, ReadSettingsText(bytes));
    }
    return state.parsed->second;
}

// Reads the settings file named in its folder as it is now, and only reads it.
FileRead ReadSettingsFile(const halvo::platform::FileInFolder& file) {
    if (file.Error() != 0) {
        return {};
    }
    FileRead read;
    if (halvo::platform::StateIn(file.Folder(), file.Name(), read.state,
                                 halvo::platform::LastPart::FileBehindLinks) != 0 ||
        read.state.kind == halvo::platform::FileKind::Folder) {
        return {};
    }
    // A pipe nobody writes to would hold the first read for good.
    if (read.state.kind != halvo::platform::FileKind::Regular) {
        return Unreadable("is not a regular file");
    }
    if (read.state.size > halvo::kLargestUserFile) {
        read.found = Found::Damaged;
        read.why = "it is larger than 16 MB";
        return read;
    }
    if (const int readError =
            halvo::platform::ReadRegularFileIn(file.Folder(), file.Name(), read.bytes, read.state);
        readError != 0) {
        if (readError == ENOENT) {
            return {};
        }
        return readError == EINVAL
                   ? Unreadable("is not a regular file")
                   : Unreadable("cannot be read (" + halvo::FileErrorDescription(readError) + ")");
    }
    SettingsFileRead text = ParsedText(read.bytes);
    if (!text.fault.empty()) {
        read.found = Found::Damaged;
        read.why = std::move(text.fault);
        return read;
    }
    read.found = Found::Settings;
    read.settings = std::move(text.settings);
    read.linesNotKept = std::move(text.linesNotKept);
    return read;
}

// The same without the lock, the path resolved for this read alone.
FileRead ReadSettingsFile(const std::string& path) {
    return ReadSettingsFile(
        halvo::platform::FileInFolder(path, halvo::platform::LastPart::FileBehindLinks));
}

std::string UnreadableText(const std::string& path, const std::string& why) {
    return "The settings file " + path + " " + why +
           ": the default settings are used, and the file is left as it is.";
}

constexpr const char* kNotSaved = " and the settings of this run are not saved";

// The most line numbers a message names; the rest are counted.
constexpr std::size_t kLinesNamed = 3;

// "line 3", "lines 3 and 7", "lines 1204, 1206, 1300 and 1302", "lines 3, 7, 12 and
// 99,997 more": a line is named by its number as an editor shows it, only the count is
// grouped.
std::string LinesText(const std::vector<std::size_t>& lines) {
    const std::size_t named = lines.size() <= kLinesNamed + 1 ? lines.size() : kLinesNamed;
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) {
            text += i + 1 == lines.size() ? " and " : ", ";
        }
        text += halvo::Format(static_cast<double>(lines[i]), "0");
    }
    if (named < lines.size()) {
        text +=
            " and " + halvo::Format(static_cast<double>(lines.size() - named), "#,##0") + " more";
    }
    return text;
}

std::string DamagedText(const std::string& path, const std::string& fault,
                        const halvo::KeptFile& kept) {
    return halvo::DamagedFileText("The settings file " + path, fault,
                                  "the default settings are used", kept, kNotSaved);
}

// The file as it is under the lock, named in its folder as the lock resolved it; a damaged
// one is kept aside, and said, while it is still the file read, and read again when another
// has taken its place.
struct LockedRead {
    FileRead file;
    bool keptAside = false;
    bool notKept = false;  // damaged and left where it is, which was said
};

LockedRead ReadUnderLock(const halvo::RunLock& lock, const std::string& path,
                         halvo::HeldMessages& toSay) {
    // A file that another program replaces again and again is not this run's to move.
    constexpr int kMostReads = 5;
    halvo::KeptFile kept;
    std::string fault;
    for (int read = 0; read < kMostReads; ++read) {
        FileRead file = ReadSettingsFile(lock.Target());
        if (file.found != Found::Damaged) {
            return {std::move(file)};
        }
        fault = std::move(file.why);
        kept = halvo::KeepDamagedFile(lock.Target(), file.state);
        if (kept.outcome != halvo::KeepOutcome::Changed) {
            break;
        }
    }
    toSay.Add(DamagedText(path, fault, kept), halvo::kMsgExclamation);
    const bool isKept = kept.outcome == halvo::KeepOutcome::Kept;
    return {FileRead{}, isKept, !isKept};
}

constexpr const char* kDamagedNotKept =
    "The file is damaged, and it could not be kept under another name";

// The file is not to be touched any more, for the reason given: the run's saves are said
// to be unsaved.
void LeaveFileAlone(std::string reason) {
    StoreState& state = State();
    state.leftAlone = reason;
    state.pending.clear();
    NoteUnsaved(Unsaved::NotWritten, std::move(reason));
}

// Every save of the run is in the file: nothing is unsaved, whatever an earlier write met.
void AllSaved(StoredSettings settings) {
    StoreState& state = State();
    state.settings = std::move(settings);
    state.pending.clear();
    state.unsaved = Unsaved::None;
    state.unsavedReason.clear();
}

StoredSettings& Loaded() {
    StoreState& state = State();
    if (state.loaded) {
        return state.settings;
    }
    state.loaded = true;
    const std::string path = SettingsPath();
    // A lock file a killed run left behind is taken up by the next write anyway; it goes at
    // the start, so that nothing of the kill stays beside the settings.
    halvo::RemoveLeftRunLock(path);
    FileRead read = ReadSettingsFile(path);
    if (read.found == Found::Damaged) {
        // Kept aside now, under the lock; a lock held by another leaves it to the first write.
        // Where no lock file can be made, no name beside the file can be made either.
        halvo::HeldMessages toSay;
        const halvo::RunLock lock(path, toSay);
        if (lock.Error() != 0) {
            toSay.Add(DamagedText(path, read.why, {}), halvo::kMsgExclamation);
            state.leftAlone = kDamagedNotKept;
            return state.settings;
        }
        if (lock.Held()) {
            LockedRead locked = ReadUnderLock(lock, path, toSay);
            if (locked.notKept) {
                state.leftAlone = kDamagedNotKept;
                return state.settings;
            }
            read = std::move(locked.file);
        }
    }
    switch (read.found) {
        case Found::Settings:
            state.settings = std::move(read.settings);
            break;
        case Found::Unreadable:
            halvo::ShowMessageBox(UnreadableText(path, read.why), halvo::kMsgExclamation, "");
            state.leftAlone = "The file " + read.why;
            break;
        case Found::None:
        case Found::Damaged:
            break;
    }
    return state.settings;
}

// Runs the update on the settings, its saves made there only; whether it changed them.
bool RunUpdate(StoredSettings& settings, const std::function<void()>& update) {
    StoreState& state = State();
    UpdateSession session{&settings};
    state.session = &session;
    struct EndSession {
        ~EndSession() { State().session = nullptr; }
    } endSession;
    update();
    return session.changed;
}

// The settings as they are with this run's saves and the update made on them.
StoredSettings Updated(const StoredSettings& file, const std::function<void()>& update) {
    StoredSettings settings = file;
    for (const Change& change : State().pending) {
        Apply(settings, change);
    }
    if (update) {
        (void)RunUpdate(settings, update);
    }
    return settings;
}

// Writes this run's saves, and what the update saves, onto the file as it is: nothing
// when the file would not change, and never without the lock. Under the lock a damaged
// file is kept aside and gives way to the store as this run holds it, and a file with
// lines the rewrite drops is kept as it was before it is written.
void Write(const std::function<void()>& update) {
    StoreState& state = State();
    (void)Loaded();
    const std::string path = SettingsPath();
    if (state.leftAlone) {
        LeaveFileAlone(*state.leftAlone);
        return;
    }
    // The file only read for a start: a run that would change nothing takes no lock. It
    // is replaced whole by every write, so it is read as one run or another left it.
    FileRead file = ReadSettingsFile(path);
    if (file.found == Found::Unreadable) {
        halvo::ShowMessageBox(UnreadableText(path, file.why), halvo::kMsgExclamation, "");
        LeaveFileAlone("The file " + file.why);
        return;
    }
    if (file.found != Found::Damaged && Updated(file.settings, update) == file.settings) {
        AllSaved(std::move(file.settings));
        return;
    }
    std::error_code folderError;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), folderError);
    halvo::HeldMessages toSay;
    const halvo::RunLock lock(path, toSay);
    if (!lock.Held()) {
        if (lock.Error() != 0) {
            NoteUnsaved(Unsaved::NotWritten, halvo::FileErrorDescription(lock.Error()));
        } else {
            NoteUnsaved(Unsaved::InUse);
        }
        return;
    }
    // From here on the file is the one the lock resolved, in its folder held open.
    const halvo::platform::FileInFolder& target = lock.Target();
    LockedRead locked = ReadUnderLock(lock, path, toSay);
    if (locked.notKept || locked.file.found == Found::Unreadable) {
        if (!locked.notKept) {
            toSay.Add(UnreadableText(path, locked.file.why), halvo::kMsgExclamation);
        }
        LeaveFileAlone(locked.notKept ? kDamagedNotKept : "The file " + locked.file.why);
        return;
    }
    StoredSettings settings =
        Updated(locked.keptAside ? state.settings : locked.file.settings, update);
    if (!locked.keptAside && locked.file.found == Found::Settings &&
        settings == locked.file.settings) {
        AllSaved(std::move(settings));
        return;
    }
    std::string keptText;
    if (!locked.file.linesNotKept.empty()) {
        // A file that may not be written gets no copy: the write would fail, and the copy
        // be made again at every save.
        if (const int error = halvo::platform::CheckWritableIn(target.Folder(), target.Name());
            error != 0) {
            NoteUnsaved(Unsaved::NotWritten, halvo::FileErrorDescription(error));
            return;
        }
        const halvo::KeptFile kept = halvo::KeepCopyOfFile(target, locked.file.bytes, ".kept");
        keptText = "The settings file " + path + " has lines that are no settings (" +
                   LinesText(locked.file.linesNotKept) + "): the settings around them are used";
        if (kept.outcome != halvo::KeepOutcome::Kept) {
            toSay.Add(keptText + halvo::NotKeptText(kNotSaved) + ".", halvo::kMsgExclamation);
            LeaveFileAlone(!kept.failure.empty()
                               ? kept.failure
                               : "The file has lines that are no settings, and it could not be "
                                 "kept under another name");
            return;
        }
        keptText += ", and the file as it was is kept as " + kept.path +
                    " before it is written without them.";
    }
    std::string text = settings.FileText();
    try {
        halvo::WriteFileAtomically(target, text);
    } catch (const halvo::Error& error) {
        // The saves wait for a later write; the file is as it was, and its copy, if one was
        // made, is found again by the next write.
        NoteUnsaved(Unsaved::NotWritten, error.Description());
        return;
    }
    if (!keptText.empty()) {
        toSay.Add(std::move(keptText), halvo::kMsgExclamation);
    }
    state.parsed.emplace(std::move(text), SettingsFileRead{settings, {}, {}});
    AllSaved(std::move(settings));
    state.said.clear();
}

void Changed(Change change) {
    StoreState& state = State();
    state.pending.push_back(std::move(change));
    if (state.scopeDepth == 0) {
        Write({});
    }
}

}  // namespace

std::string GetSetting(const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    const StoreState& state = State();
    const StoredSettings& settings = state.session ? *state.session->settings : Loaded();
    const std::string* value = settings.Find(section, key);
    return value != nullptr ? *value : defaultValue;
}

bool HasSetting(const std::string& section, const std::string& key) {
    const StoreState& state = State();
    const StoredSettings& settings = state.session ? *state.session->settings : Loaded();
    return settings.Find(section, key) != nullptr;
}

void SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    StoreState& state = State();
    if (state.session != nullptr) {
        state.session->changed |= state.session->settings->Set(section, key, value);
        return;
    }
    // Saved though it holds the text already: another run may have changed it since.
    (void)Loaded().Set(section, key, value);
    Changed({section, key, value});
}

void DeleteSetting(const std::string& section, const std::string& key) {
    StoreState& state = State();
    if (state.session != nullptr) {
        state.session->changed |= state.session->settings->Remove(section, key);
        return;
    }
    (void)Loaded().Remove(section, key);
    Changed({section, key, std::nullopt});
}

std::string TakeUnsavedSettingsMessage(bool runEnds) {
    StoreState& state = State();
    // Another run's hold may end before this run does, and a later write save it all.
    if (state.unsaved == Unsaved::InUse && !runEnds) {
        return {};
    }
    const Unsaved why = std::exchange(state.unsaved, Unsaved::None);
    const std::string reason = std::exchange(state.unsavedReason, {});
    std::string message;
    switch (why) {
        case Unsaved::None:
            return {};
        case Unsaved::InUse:
            message = kSettingsInUseMessage;
            break;
        case Unsaved::NotWritten:
            message = "The settings could not be saved to " + SettingsPath() + "." +
                      (reason.empty() ? "" : "\r\nError was: " + reason);
            break;
    }
    // The shutdown steps each try again what is unsaved: one failure is said once.
    if (message == state.said) {
        return {};
    }
    state.said = message;
    return message;
}

void UpdateSettings(const std::function<void()>& update) {
    (void)Loaded();
    Write(update);
}

void SetSettingsFolder(const std::string& folder) {
    StoreState& state = State();
    if (!state.pending.empty()) {
        Write({});
    }
    state = StoreState{};
    state.folder = folder;
    halvo::RestartRunLockWaits();
}

SettingsWriteScope::SettingsWriteScope() { ++State().scopeDepth; }

SettingsWriteScope::~SettingsWriteScope() {
    StoreState& state = State();
    if (--state.scopeDepth == 0 && !state.pending.empty()) {
        Write({});
    }
}

}  // namespace app
