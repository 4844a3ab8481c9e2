// File > Export > DXF Geometry without the window: the drawing of one solved state as
// DXF text, and its file, which replaces a file of the same name only when whole.
#pragma once

#include <string>

#include "SGlobals.h"

namespace views {

// The ENTITIES section with one LINE per line of the 3-D view (no axes, no wheel circle).
std::string DxfDrawing(const engine::TSuspState& state, const engine::TSuspState& staticState,
                       const engine::TSetup& setup);

// Draws the state and writes the drawing to `path`. Any failure raises before the old
// file at `path` is touched.
void ExportDxf(const std::string& path, const engine::TSuspState& state,
               const engine::TSuspState& staticState, const engine::TSetup& setup);

}  // namespace views
