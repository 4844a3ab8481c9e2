/*
 * Runs the DXF export as one command: check that results are ready, ask for a path, then write.
 * Each step that fails ends the command, and an exception from the writing becomes a message box
 * instead of reaching the caller.
 */
#include "DxfExportCommand.h"

#include <cstdint>
#include <exception>
#include <string>

#include "DxfExport.h"
#include "FileDialog.h"
#include "MExport.h"
#include "MServices.h"
#include "Messages.h"
#include "SGlobals.h"

namespace app {

void ExportDxfCommand(QWidget* owner) {
    using engine::Settings;
    if (!views::ResultsReadyToExport()) {
        return;
    }
    std::string path, name, extension;
    std::int32_t filterIndex = 0;
    if (!GetFileName(owner, fdmSaveAs, "*.dxf|*.dxf", Settings.ExportOptions.ExportFilePath, path,
                     name, extension, false, filterIndex) ||
        path.empty()) {
        return;
    }
    try {
        const engine::TViewState& view = Settings.ViewState;
        // The displayed position is passed together with the corner at rack 1, wheel 1.
        views::ExportDxf(path, engine::Susp.Rack(view.ViewRackIdx).Wheel(view.ViewWheelIdx),
                         engine::Susp.Rack(1).Wheel(1), engine::Setup);
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(views::ExportFailedText(DescriptionOf(error)), halvo::kMsgExclamation,
                              "");
    }
}

}  // namespace app
