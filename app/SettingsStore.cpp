#include "SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <memory>

namespace app {
namespace {

std::string gFolder;
std::string gFailedPath;

// A store that could not be written is remembered, to be reported once.
void NoteFailure(const QSettings& settings) {
    if (settings.status() != QSettings::NoError) {
        gFailedPath = settings.fileName().toStdString();
    }
}

// Sections and keys hold blanks ("Options Version"); QSettings escapes them on disk.
QString KeyOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + "/" + QString::fromStdString(key);
}

std::unique_ptr<QSettings> Open() {
    if (gFolder.empty()) {
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           kSettingsOrganisation, kSettingsApplication);
    }
    const QString file = QString::fromStdString(gFolder) + "/" + kSettingsOrganisation + "/" +
                         kSettingsApplication + ".ini";
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

}  // namespace

std::string GetSetting(const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    auto settings = Open();
    const QString k = KeyOf(section, key);
    if (!settings->contains(k)) {
        return defaultValue;
    }
    return settings->value(k).toString().toStdString();
}

bool HasSetting(const std::string& section, const std::string& key) {
    return Open()->contains(KeyOf(section, key));
}

void SaveSetting(const std::string& section, const std::string& key, const std::string& value) {
    auto settings = Open();
    settings->setValue(KeyOf(section, key), QString::fromStdString(value));
    settings->sync();
    NoteFailure(*settings);
}

void DeleteSetting(const std::string& section, const std::string& key) {
    auto settings = Open();
    if (key.empty()) {
        settings->remove(QString::fromStdString(section));
    } else {
        settings->remove(KeyOf(section, key));
    }
    settings->sync();
    NoteFailure(*settings);
}

bool TakeSettingsSaveFailure(std::string& path) {
    path = gFailedPath;
    gFailedPath.clear();
    return !path.empty();
}

void SetSettingsFolder(const std::string& folder) { gFolder = folder; }

}  // namespace app
