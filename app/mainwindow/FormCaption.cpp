/*
 * Builds the window caption from title, version, file title and view name, and the dotted version
 * text.
 */
#include "FormCaption.h"

#include "CFile.h"
#include "NumberText.h"
#include "SGlobals.h"
#include "SetupNames.h"

namespace app {

std::string FormCaption(const std::string& version, const std::string& filePath,
                        std::int32_t viewType) {
    const std::string title = halvo::CFile().ParseFileTitle(filePath);
    std::string caption = std::string(engine::kAppTitle) + " " + version;
    // The parsed title decides, not the path: without one the view's name is left out too,
    // whatever viewType holds.
    if (title.empty()) {
        return caption;
    }
    return caption + " - " + title + " - [" + engine::ViewName(viewType) + "]";
}

std::string VersionText(int major, int minor, int revision) {
    return halvo::GeneralText(major) + "." + halvo::GeneralText(minor) + "." +
           halvo::GeneralText(revision);
}

}  // namespace app
