#include "AppFolders.h"

#include <QCoreApplication>
#include <memory>

#include "CFile.h"
#include "COSUtils.h"
#include "Error.h"
#include "SGlobals.h"
#include "SettingsStore.h"

namespace app {
namespace {

std::unique_ptr<halvo::CFile> gFileUtil;
std::string gProgramFolder;

}  // namespace

std::string ProgramFolder() {
    if (gProgramFolder.empty() && QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath().toStdString();
    }
    return gProgramFolder;
}

void SetProgramFolder(const std::string& folder) { gProgramFolder = folder; }

const halvo::CFile& FileUtil() {
    if (!gFileUtil) {
        gFileUtil = std::make_unique<halvo::CFile>();
    }
    return *gFileUtil;
}

void ReleaseFileUtil() { gFileUtil.reset(); }

void SetupAppFolders() {
    std::string base;
    std::string appData;
    // A fresh account may have no config folder yet: it is made here.
    if (halvo::COSUtils().GetSpecialFolderPath(
            halvo::eSpecialFolder_APPDATA | halvo::eSpecialFolder_FLAG_CREATE, appData)) {
        base = appData + "/" + kSettingsOrganisation + "/" + kSettingsApplication + "/";
    } else {
        base = ProgramFolder() + "/";
    }
    engine::Settings.SettingsFolder = base + "Settings/";
    try {
        FileUtil().DirMakeNested(engine::Settings.SettingsFolder);
    } catch (const halvo::Error& error) {
        // A file where one of its folders must be: the user must learn which path it is.
        halvo::Raise(error.Number(), error.Source(),
                     error.Description() + ": " + engine::Settings.SettingsFolder);
    }
}

}  // namespace app
