/*
 * Keeps settings as text in one QSettings ini file, opened at first use. A save or delete that
 * changes the store goes through Changed, which writes at once or, inside a SettingsWriteScope,
 * waits for the outermost scope to end. Flush does the writing and notes the path of a failed
 * write until TakeSettingsSaveFailure collects it.
 */
#include "SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <memory>

namespace app {
namespace {

std::string gFolder;
// Holds the latest failure only; a further one before it is collected replaces it.
std::string gFailedPath;
// The store as read at the first use; kept for the run.
std::unique_ptr<QSettings> gStore;
int gScopeDepth = 0;
bool gPending = false;

// Sections and keys hold blanks ("Options Version"); QSettings escapes them on disk.
QString KeyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

std::unique_ptr<QSettings> OpenFile() {
    // Without a folder Qt picks the per-user place.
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

// Writes what is pending. A store that could not be written is remembered, to be
// reported once, and read afresh at its next use.
void Flush() {
    if (!gPending) {
        return;
    }
    // Cleared before the attempt, so a failed write is not repeated.
    gPending = false;
    QSettings& settings = Store();
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        // The path is read before the reset, which destroys the object that settings refers to.
        gFailedPath = settings.fileName().toStdString();
        gStore.reset();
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
    // Tells a stored empty text, which is returned, from a missing key.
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
    // Equal text causes no write. The contains test matters because a missing key also reads as
    // empty, and saving "" would then be skipped.
    if (settings.contains(k) && settings.value(k).toString() == text) {
        return;
    }
    settings.setValue(k, text);
    Changed();
}

void DeleteSetting(const std::string& section, const std::string& key) {
    QSettings& settings = Store();
    // An empty key removes the whole section.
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

void SetSettingsFolder(const std::string& folder) {
    // Pending changes must reach the old file before the folder changes.
    Flush();
    gStore.reset();
    gFolder = folder;
}

SettingsWriteScope::SettingsWriteScope() { ++gScopeDepth; }

SettingsWriteScope::~SettingsWriteScope() {
    // With two nested scopes the inner end goes from 2 to 1 and writes nothing; the outer reaches
    // 0 and writes once for both.
    if (--gScopeDepth == 0) {
        Flush();
    }
}

}  // namespace app
