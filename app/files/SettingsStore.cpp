#include "SettingsStore.h"

#include <QStandardPaths>
#include <QString>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "AtomicFile.h"
#include "Error.h"
#include "FileBytes.h"
#include "KeptDamagedFile.h"
#include "Messages.h"
#include "Platform.h"
#include "SettingsText.h"

namespace app {
namespace {

// How long a run waits, all its writes together, for another run to finish with the
// settings before it leaves them unsaved.
constexpr std::chrono::milliseconds kLockWait{10000};
constexpr std::chrono::milliseconds kLockPoll{5};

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
    // A settings file that is no regular file, cannot be read or was found damaged and
    // could not be kept: the run uses the defaults, and the file is neither read again
    // nor written.
    bool leftAlone = false;
    int scopeDepth = 0;
    UpdateSession* session = nullptr;
    Unsaved unsaved = Unsaved::None;
    std::string unsavedReason;
    // What was last said, not said again while every write meets the same failure.
    std::string said;
    std::chrono::milliseconds lockWait = kLockWait;
    // What is left of lockWait for this run.
    std::chrono::steady_clock::duration waitLeft = kLockWait;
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

// The lock file beside the settings file, and that of earlier versions of the program,
// held only while they wrote.
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kEarlierLockSuffix = ".update.lock";

// The settings file's folder, held open: the lock files are named within it, so that a
// settings file whose path comes up to the system's limit has its lock all the same.
class SettingsFolder {
public:
    explicit SettingsFolder(const std::string& settingsFile)
        : name_(std::filesystem::path(settingsFile).filename().string()) {
        error_ = halvo::platform::OpenFolder(
            std::filesystem::path(settingsFile).parent_path().string(), fd_);
    }
    ~SettingsFolder() {
        if (fd_ >= 0) {
            (void)halvo::platform::CloseFile(fd_);
        }
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    int Descriptor() const { return fd_; }
    // The errno of a folder that could not be opened, else 0.
    int Error() const { return error_; }
    // The name of a file beside the settings file: its own name and the suffix.
    std::string NameOf(const char* suffix) const { return name_ + suffix; }

private:
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
};

// "Permission denied" for EACCES, as a failed write of the file says it.
std::string ErrnoDescription(int error) {
    return halvo::StandardDescription(halvo::FileErrorNumber(error));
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

// What the run reads where its settings file should be.
struct FileRead {
    StoredSettings settings;
    bool usable = true;      // false: the file is left alone (and the run was told)
    bool keptAside = false;  // it was damaged, and is kept under another name
};

void SayLeftAlone(const std::string& path, const std::string& why) {
    halvo::ShowMessageBox("The settings file " + path + " " + why +
                              ": the default settings are used, and the file is left as it is.",
                          halvo::kMsgExclamation, "");
}

// Reads the settings file as it is now. A file that is not the store's text is kept under
// a name of its own, said, and read as no file; one that cannot be kept so, or that cannot
// be read at all, is said and left alone, so that no write of this run replaces it.
FileRead ReadSettingsFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return {};
    }
    // A folder there reads as no file; the write then says it cannot be made.
    if (std::filesystem::is_directory(status)) {
        return {};
    }
    // A pipe nobody writes to would hold the first read for good.
    if (!std::filesystem::is_regular_file(status)) {
        SayLeftAlone(path, "is not a regular file");
        return {{}, false};
    }
    std::string fault;
    std::string bytes;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > halvo::kLargestUserFile) {
        fault = "it is larger than 16 MB";
    } else if (!halvo::ReadAllBytes(path, bytes)) {
        const int readError = errno;
        if (readError == ENOENT) {
            return {};
        }
        SayLeftAlone(path, "cannot be read (" + ErrnoDescription(readError) + ")");
        return {{}, false};
    }
    SettingsFileRead read;
    if (fault.empty()) {
        read = ReadSettingsText(bytes);
        fault = read.fault;
    }
    if (fault.empty()) {
        return {std::move(read.settings), true};
    }
    const std::optional<std::string> kept = halvo::KeepDamagedFile(path);
    // Another run that found the same damage may have kept it first.
    if (!kept && !std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return {};
    }
    std::string text =
        "The settings file " + path + " is damaged (" + fault + "): the default settings are used";
    text += kept ? ", and the file is kept as " + *kept + "."
                 : ". It could not be kept under another name, so it is left as it is and "
                   "the settings of this run are not saved.";
    halvo::ShowMessageBox(text, halvo::kMsgExclamation, "");
    return {{}, kept.has_value(), kept.has_value()};
}

// A lock file a killed run left behind is taken up by the next write anyway; one no live
// run holds goes at the start, so that nothing of the kill stays beside the settings.
void RemoveLeftLocks(const std::string& settingsFile) {
    const SettingsFolder folder(settingsFile);
    if (folder.Error() != 0) {
        return;
    }
    for (const char* suffix : {kLockSuffix, kEarlierLockSuffix}) {
        (void)halvo::platform::RemoveUnlessLockedIn(folder.Descriptor(), folder.NameOf(suffix));
    }
}

StoredSettings& Loaded() {
    StoreState& state = State();
    if (!state.loaded) {
        state.loaded = true;
        const std::string path = SettingsPath();
        RemoveLeftLocks(path);
        FileRead read = ReadSettingsFile(path);
        state.settings = std::move(read.settings);
        state.leftAlone = !read.usable;
    }
    return state.settings;
}

// The kernel's lock on the lock file beside the settings, held through the whole read,
// change and write of the file: a killed holder frees it at once, and a live one is
// waited for, all of a run's waits together no longer than its lock wait. The holder
// removes the file as it lets go; a run that waited on the file so removed takes the one
// made after it.
class SettingsLock {
public:
    explicit SettingsLock(const std::string& settingsFile)
        : folder_(settingsFile), name_(folder_.NameOf(kLockSuffix)) {
        StoreState& state = State();
        const auto start = std::chrono::steady_clock::now();
        const auto giveUp = start + state.waitLeft;
        error_ = folder_.Error();
        while (error_ == 0) {
            if (const int error = halvo::platform::OpenLockFileIn(folder_.Descriptor(), name_, fd_);
                error != 0) {
                error_ = error;
                break;
            }
            bool locked = halvo::platform::LockFile(fd_);
            while (!locked && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(kLockPoll);
                locked = halvo::platform::LockFile(fd_);
            }
            if (!locked) {
                break;
            }
            if (halvo::platform::StillNamedByIn(fd_, folder_.Descriptor(), name_)) {
                held_ = true;
                break;
            }
            Close();
        }
        const auto waited = std::chrono::steady_clock::now() - start;
        state.waitLeft = waited < state.waitLeft ? state.waitLeft - waited
                                                 : std::chrono::steady_clock::duration::zero();
    }
    ~SettingsLock() {
        if (held_) {
            halvo::platform::RemoveFileIn(folder_.Descriptor(), name_);
        }
        Close();
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    bool Held() const { return held_; }
    // The errno of a lock file that could not be made, else 0.
    int Error() const { return error_; }

private:
    void Close() {
        if (fd_ >= 0) {
            (void)halvo::platform::CloseFile(fd_);
            fd_ = -1;
        }
    }

    SettingsFolder folder_;
    std::string name_;
    int fd_ = -1;
    bool held_ = false;
    int error_ = 0;
};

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

// The file as it is with this run's saves and the update made on it.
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

// The file is not to be touched any more: the run's saves are said to be unsaved.
void LeaveFileAlone() {
    StoreState& state = State();
    state.leftAlone = true;
    state.pending.clear();
    NoteUnsaved(Unsaved::NotWritten);
}

// Writes this run's saves, and what the update saves, onto the file as it is: nothing
// when the file would not change, and never without the lock. A file found damaged now
// is kept aside, and gives way to the store as this run holds it.
void Write(const std::function<void()>& update) {
    StoreState& state = State();
    (void)Loaded();
    const std::string path = SettingsPath();
    if (state.leftAlone) {
        LeaveFileAlone();
        return;
    }
    // The file only read for a start: a run that would change nothing takes no lock. It
    // is replaced whole by every write, so it is read as one run or another left it.
    FileRead file = ReadSettingsFile(path);
    if (!file.usable) {
        LeaveFileAlone();
        return;
    }
    bool keptAside = file.keptAside;
    if (!keptAside && Updated(file.settings, update) == file.settings) {
        state.settings = std::move(file.settings);
        state.pending.clear();
        return;
    }
    std::error_code folderError;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), folderError);
    const SettingsLock lock(path);
    if (!lock.Held()) {
        if (lock.Error() != 0) {
            NoteUnsaved(Unsaved::NotWritten, ErrnoDescription(lock.Error()));
        } else {
            NoteUnsaved(Unsaved::InUse);
        }
        return;
    }
    file = ReadSettingsFile(path);
    if (!file.usable) {
        LeaveFileAlone();
        return;
    }
    keptAside = keptAside || file.keptAside;
    StoredSettings settings = Updated(keptAside ? state.settings : file.settings, update);
    try {
        halvo::WriteFileAtomically(path, settings.FileText());
    } catch (const halvo::Error& error) {
        // The saves wait for a later write; the file is as it was.
        NoteUnsaved(Unsaved::NotWritten, error.Description());
        return;
    }
    state.settings = std::move(settings);
    state.pending.clear();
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
    if (Loaded().Set(section, key, value)) {
        Changed({section, key, value});
    }
}

void DeleteSetting(const std::string& section, const std::string& key) {
    StoreState& state = State();
    if (state.session != nullptr) {
        state.session->changed |= state.session->settings->Remove(section, key);
        return;
    }
    if (Loaded().Remove(section, key)) {
        Changed({section, key, std::nullopt});
    }
}

std::string TakeUnsavedSettingsMessage() {
    StoreState& state = State();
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
    const std::chrono::milliseconds lockWait = state.lockWait;
    state = StoreState{};
    state.folder = folder;
    state.lockWait = lockWait;
    state.waitLeft = lockWait;
}

void SetSettingsLockWait(std::chrono::milliseconds wait) {
    StoreState& state = State();
    state.lockWait = wait;
    state.waitLeft = wait;
}

SettingsWriteScope::SettingsWriteScope() { ++State().scopeDepth; }

SettingsWriteScope::~SettingsWriteScope() {
    StoreState& state = State();
    if (--state.scopeDepth == 0 && !state.pending.empty()) {
        Write({});
    }
}

}  // namespace app
