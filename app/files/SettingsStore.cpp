#include "SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "Messages.h"
#include "Platform.h"

namespace app {
namespace {

std::string gFolder;
std::string gFailedPath;
// The store as read at the first use; kept for the run.
std::unique_ptr<QSettings> gStore;
int gScopeDepth = 0;
bool gPending = false;
// While an update is tried without the lock its saves are not made, only noted.
bool gTrying = false;
bool gTriedChange = false;

// Sections and keys hold blanks ("Options Version"); QSettings escapes them on disk.
QString KeyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

QString SettingsPath() {
    const QString folder =
        gFolder.empty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        : QString::fromStdString(gFolder);
    return folder + "/" + kSettingsOrganisation + "/" + kSettingsApplication + ".ini";
}

std::string NativeOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A pipe or a device in the settings file's place would stop the run at its first read,
// which never ends for a pipe nobody writes to; it is no settings file, and is left alone.
bool IsUnreadablePlace(const QString& file) {
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::path(NativeOf(file)), error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
           !std::filesystem::is_directory(status);
}

// The settings file when it is not one (see IsUnreadablePlace), else empty: the run goes
// on with the defaults, and what it would save is reported as unsaved.
QString gUnusableFile;

QSettings* Store() {
    if (!gStore && gUnusableFile.isEmpty()) {
        const QString file = SettingsPath();
        if (IsUnreadablePlace(file)) {
            gUnusableFile = file;
            halvo::ShowMessageBox("The settings file " + file.toStdString() +
                                      " is not a regular file: the default settings are used, "
                                      "and the file is left as it is.",
                                  halvo::kMsgExclamation, "");
        } else {
            gStore = std::make_unique<QSettings>(file, QSettings::IniFormat);
        }
    }
    return gStore.get();
}

// A save that cannot go to an unusable settings file is reported as one that failed.
bool NoteUnusable() {
    if (gUnusableFile.isEmpty()) {
        return false;
    }
    gFailedPath = gUnusableFile.toStdString();
    return true;
}

// While an update runs, its saves are kept for the write that follows it.
struct InUpdate {
    InUpdate() { ++gScopeDepth; }
    ~InUpdate() { --gScopeDepth; }
    InUpdate(const InUpdate&) = delete;
    InUpdate& operator=(const InUpdate&) = delete;
};

// How long a run waits for another to finish writing before it writes all the same.
constexpr std::chrono::milliseconds kLockWait{10000};
constexpr std::chrono::milliseconds kLockPoll{5};

// The lock every run holds while it reads, changes and writes the settings file, so that
// runs at once never write over each other's changes. The store's own lock guards only
// its writing, not the reading a change is made from, and keeps its own name.
QString LockFileOf(const QString& settingsFile) { return settingsFile + ".update.lock"; }

// The kernel's lock on the lock file, which ends with its process however that ends: the
// file a killed run leaves behind, empty or not, is taken at once. A live run's lock is
// waited for. The holder removes the file as it lets go; a run that waited on the file
// so removed finds it gone and takes the one made after it.
class UpdateLock {
public:
    explicit UpdateLock(const QString& lockFile) : path_(NativeOf(lockFile)) {
        const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
        while (std::chrono::steady_clock::now() < giveUp) {
            // A folder that cannot hold the lock cannot hold the file either: the write
            // says so.
            if (halvo::platform::OpenLockFile(path_, fd_) != 0) {
                return;
            }
            while (!halvo::platform::LockFile(fd_)) {
                if (std::chrono::steady_clock::now() >= giveUp) {
                    return;
                }
                std::this_thread::sleep_for(kLockPoll);
            }
            if (halvo::platform::StillNamedBy(fd_, path_)) {
                held_ = true;
                return;
            }
            Close();
        }
    }
    ~UpdateLock() {
        if (held_) {
            halvo::platform::RemoveFile(path_);
        }
        Close();
    }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    void Close() {
        if (fd_ >= 0) {
            (void)halvo::platform::CloseFile(fd_);
            fd_ = -1;
        }
    }

    std::string path_;
    int fd_ = -1;
    bool held_ = false;
};

// The name the store's writer gives its temporary file after the settings file's and a
// dot: six letters or digits.
bool IsWritersTemporary(std::string_view suffix) {
    constexpr std::size_t kLength = 6;
    if (suffix.size() != kLength) {
        return false;
    }
    for (const char c : suffix) {
        const bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alphanumeric) {
            return false;
        }
    }
    return true;
}

// A run killed while the store wrote leaves the store's own lock ("Kestrune.ini.lock"),
// which the next write would wait on, and its temporary file ("Kestrune.ini.Ab3xYz"),
// which nothing else would ever remove. Under the update lock no other run writes, so
// they are a dead writer's; a file some live process still locks is kept all the same.
void RemoveLeftByDeadWriters(const QString& file) {
    const QFileInfo info(file);
    const std::string folder = NativeOf(info.absolutePath());
    std::vector<std::string> names;
    if (!halvo::platform::FolderEntries(folder, names)) {
        return;
    }
    const std::string prefix = NativeOf(info.fileName()) + ".";
    for (const std::string& name : names) {
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::string_view suffix = std::string_view(name).substr(prefix.size());
        if (suffix == "lock" || IsWritersTemporary(suffix)) {
            (void)halvo::platform::RemoveUnlessLocked(folder + "/" + name);
        }
    }
}

// Dates the file a millisecond past `time`, the finest step the store tells apart.
void DateFilePast(const QString& file, const QDateTime& time) {
    QFile settingsFile(file);
    if (settingsFile.open(QIODevice::ReadOnly)) {
        (void)settingsFile.setFileTime(time.addMSecs(1), QFileDevice::FileModificationTime);
    }
}

// The store notices another run's write by the file's size and modification time, which
// the file system keeps to a few milliseconds only: each write moves the time past the
// one before, so that no run takes a changed file for the one it read.
void MovePastEarlierWrites(const QString& file, const QDateTime& before) {
    const QDateTime written = QFileInfo(file).lastModified();
    if (!before.isValid() || !written.isValid() || written > before) {
        return;
    }
    DateFilePast(file, before);
}

// The store takes the file's size and time after it has read the file, and reads it
// again only when they change. A read made without the lock can end with another run's
// write falling in between: an earlier text is then held under the size and time of the
// file as it is, and would be updated and written back as if it were that file. Under
// the lock the file is dated past every time it has had, which no store holds, so that
// the store reads it afresh.
void MovePastEarlierReads(const QString& file) {
    const QDateTime now = QFileInfo(file).lastModified();
    if (now.isValid()) {
        DateFilePast(file, now);
    }
}

// Writes the saves that wait, merged by the store into what the file holds now, or only
// reads the file when none wait; either reads it only if its size or time changed since
// the store last read it. False when the store could not be written.
bool Sync(QSettings& settings) {
    const bool writing = gPending;
    gPending = false;
    const QDateTime before = QFileInfo(settings.fileName()).lastModified();
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        return false;
    }
    if (writing) {
        MovePastEarlierWrites(settings.fileName(), before);
    }
    return true;
}

// Under the lock: the store read afresh (written with what is pending), then `update`
// run on it and its saves written. A store that could not be written is remembered, to
// be reported once, and read afresh at its next use.
void WriteUnderLock(const std::function<void()>& update) {
    if (Store() == nullptr) {
        gPending = false;
        (void)NoteUnusable();
        return;
    }
    QSettings& settings = *Store();
    const QString file = settings.fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    const UpdateLock lock(LockFileOf(file));
    RemoveLeftByDeadWriters(file);
    MovePastEarlierReads(file);
    bool synced = Sync(settings);
    if (synced && update) {
        {
            // Its saves wait for the write below, under this lock.
            const InUpdate inUpdate;
            update();
        }
        synced = Sync(settings);
    }
    if (!synced) {
        gFailedPath = file.toStdString();
        gStore.reset();
    }
}

// Whether `update`, run on the store as its file holds it now, would save nothing: then
// it has nothing to write and takes no lock, as if it had run at this moment. The file is
// replaced whole by every write, so it is read as one run or another left it. False
// when the store cannot be read or saves wait, for the write under the lock.
bool ChangesNothing(const std::function<void()>& update) {
    if (gPending || Store() == nullptr || !Sync(*Store())) {
        return false;
    }
    struct Trying {
        Trying() {
            gTrying = true;
            gTriedChange = false;
        }
        ~Trying() { gTrying = false; }
        Trying(const Trying&) = delete;
        Trying& operator=(const Trying&) = delete;
    };
    const Trying trying;
    update();
    return !gTriedChange;
}

void Flush() {
    if (gPending) {
        WriteUnderLock({});
    }
}

void Changed() {
    gPending = true;
    if (gScopeDepth == 0) {
        Flush();
    }
}

}  // namespace

std::string GetSetting(const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    const QString k = KeyOf(section, key);
    if (Store() == nullptr || !Store()->contains(k)) {
        return defaultValue;
    }
    return Store()->value(k).toString().toStdString();
}

bool HasSetting(const std::string& section, const std::string& key) {
    return Store() != nullptr && Store()->contains(KeyOf(section, key));
}

void SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    if (Store() == nullptr) {
        (void)NoteUnusable();
        return;
    }
    QSettings& settings = *Store();
    const QString k = KeyOf(section, key);
    const QString text = QString::fromStdString(value);
    if (settings.contains(k) && settings.value(k).toString() == text) {
        return;
    }
    if (gTrying) {
        gTriedChange = true;
        return;
    }
    settings.setValue(k, text);
    Changed();
}

void DeleteSetting(const std::string& section, const std::string& key) {
    if (Store() == nullptr) {
        (void)NoteUnusable();
        return;
    }
    QSettings& settings = *Store();
    if (gTrying) {
        // A whole section is taken for a change even when it holds no key.
        gTriedChange = gTriedChange || key.empty() || settings.contains(KeyOf(section, key));
        return;
    }
    if (key.empty()) {
        settings.remove(QString::fromStdString(section));
    } else if (const QString k = KeyOf(section, key); settings.contains(k)) {
        settings.remove(k);
    } else {
        return;
    }
    Changed();
}

bool TakeSettingsSaveFailure(std::string& path) {
    path = gFailedPath;
    gFailedPath.clear();
    return !path.empty();
}

void UpdateSettings(const std::function<void()>& update) {
    if (update && ChangesNothing(update)) {
        return;
    }
    WriteUnderLock(update);
}

void SetSettingsFolder(const std::string& folder) {
    Flush();
    gStore.reset();
    gUnusableFile.clear();
    gFolder = folder;
}

SettingsWriteScope::SettingsWriteScope() { ++gScopeDepth; }

SettingsWriteScope::~SettingsWriteScope() {
    if (--gScopeDepth == 0) {
        Flush();
    }
}

}  // namespace app
