/*
 * Passes the report printing a callback that refreshes the main window.
 */
#include "frmPrint.h"

#include "MSusp.h"
#include "PrintReport.h"
#include "frmMain.h"

namespace app {

void PrintReportOnMainWindow(views::ReportDocument& document) {
    views::ReportContext context;
    context.refreshMain = [] {
        // Looked up anew at each call; without a main window the refresh does nothing.
        if (frmMain* main = MainWindow()) {
            main->RefreshGUI(false);
        }
    };
    views::PrintReport(document, context);
}

}  // namespace app
