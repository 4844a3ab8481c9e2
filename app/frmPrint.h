// The "Print" dialog: what the report holds (the static coordinates, the chassis details,
// the current view or the ticked views, one table per page), printer set-up, a preview
// of the finished pages inside the window enlarged to the screen, and printing. A
// machine without a printer prints to a PDF file instead.
#pragma once

#include "ReportDocument.h"

namespace app {

// Writes the report into the document on the main window's view state, redisplaying
// the main window as the report starts and ends.
void PrintReportOnMainWindow(views::ReportDocument& document);

}  // namespace app
