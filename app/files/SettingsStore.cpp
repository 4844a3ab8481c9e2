#include "SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <memory>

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

std::unique_ptr<QSettings> OpenFile() {
    if (gFolder.empty()) {
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           kSettingsOrganisation, kSettingsApplication);
    }
    const QString file = QString::fromStdString(gFolder) + "/" + kSettingsOrganisation + "/" +
                         kSettingsApplication + ".ini";
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QSettings& Store() {
    if (!gStore) {
        gStore = OpenFile();
    }
    return *gStore;
}

// While an update runs, its saves are kept for the write that follows it.
struct InUpdate {
    InUpdate() { ++gScopeDepth; }
    ~InUpdate() { --gScopeDepth; }
    InUpdate(const InUpdate&) = delete;
    InUpdate& operator=(const InUpdate&) = delete;
};

// How long a run waits for another to finish writing before it writes all the same.
constexpr int kLockWaitMs = 10000;

// The lock every run holds while it reads, changes and writes the settings file, so that
// runs at once never write over each other's changes. The store's own lock guards only
// its writing, not the reading a change is made from, and keeps its own name.
QString LockFileOf(const QString& settingsFile) { return settingsFile + ".update.lock"; }

// The store notices another run's write by the file's size and modification time, which
// the file system keeps to a few milliseconds only: each write moves the time past the
// one before, so that no run takes a changed file for the one it read.
void MovePastEarlierWrites(const QString& file, const QDateTime& before) {
    const QDateTime written = QFileInfo(file).lastModified();
    if (!before.isValid() || !written.isValid() || written > before) {
        return;
    }
    QFile settingsFile(file);
    if (settingsFile.open(QIODevice::ReadOnly)) {
        (void)settingsFile.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime);
    }
}

// Writes the saves that wait, merged by the store into what the file holds now, or only
// reads the file afresh when none wait. False when the store could not be written.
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
    QSettings& settings = Store();
    const QString file = settings.fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QLockFile lock(LockFileOf(file));
    // A folder that cannot hold the lock cannot hold the file either: the write says so.
    (void)lock.tryLock(kLockWaitMs);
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
    if (gPending || !Sync(Store())) {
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
    QSettings& settings = Store();
    const QString k = KeyOf(section, key);
    if (!settings.contains(k)) {
        return defaultValue;
    }
    return settings.value(k).toString().toStdString();
}

bool HasSetting(const std::string& section, const std::string& key) {
    return Store().contains(KeyOf(section, key));
}

void SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    QSettings& settings = Store();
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
    QSettings& settings = Store();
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
    gFolder = folder;
}

SettingsWriteScope::SettingsWriteScope() { ++gScopeDepth; }

SettingsWriteScope::~SettingsWriteScope() {
    if (--gScopeDepth == 0) {
        Flush();
    }
}

}  // namespace app
