// File > Export > DXF Geometry: asks for the file and writes the corner at the rack and
// wheel position the view selectors show, whatever view is on screen.
#pragma once

class QWidget;

namespace app {

// Nothing is written when the dialog is cancelled; a failure is reported, and a file of
// the same name stays as it was.
void ExportDxfCommand(QWidget* owner);

}  // namespace app
