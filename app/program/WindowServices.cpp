// The windows wired into the shell: the splash and about box, the editor, the ride-height
// dialog, options, print, export and custom-table dialogs, the DXF export command, and the
// window program's shutdown that the main window's unload runs.
#include <utility>

#include "DxfExportCommand.h"
#include "MSusp.h"
#include "ShellServices.h"
#include "frmAbout.h"
#include "frmAdjust.h"
#include "frmCustomChannels.h"
#include "frmEditGeometry.h"
#include "frmExport.h"
#include "frmOptions.h"
#include "frmPrint.h"

namespace app {
namespace {

// The splash shows at least this long, milliseconds.
constexpr int kSplashShowTime = 2000;

}  // namespace

ShellServices DefaultShellServices() {
    ShellServices s = CoreShellServices();
    // The windows: frmAbout.Load (2000 ms, not dismissable / 0, dismissable), the
    // editor, the ride-height dialog, options, print, export and custom-table dialogs, and
    // the DXF export command.
    s.ShowSplash = [](QWidget* owner) { frmAbout::Load(kSplashShowTime, owner, false); };
    s.ShowAbout = [](QWidget* owner) { frmAbout::Load(0, owner, true); };
    s.ShowEditor = [](QWidget* owner) { frmEditGeometry::ShowEditor(owner); };
    s.ShowAdjust = [](QWidget* owner) { frmAdjust::ShowAdjust(owner); };
    s.CloseEditor = [] { frmEditGeometry::UnloadEditor(); };
    s.CloseAdjust = [] { frmAdjust::UnloadAdjust(); };
    s.ShowOptions = [](QWidget* owner) { frmOptions::ShowModal(owner); };
    s.ShowPrint = [](QWidget* owner) { ShowPrintDialog(owner); };
    s.ShowExportDialog = [](QWidget* owner) { frmExport::Raise(owner); };
    s.ShowCustomChannels = [](QWidget* owner) { frmCustomChannels::Raise(owner); };
    s.ExportDxf = [](QWidget* owner) { ExportDxfCommand(owner); };
    s.Shutdown = [] { AppClose(); };
    return s;
}

}  // namespace app
