/*
 * Builds the whole DXF text in memory, in the order opening, corner drawing, closing, and hands
 * only the finished string to the atomic write, so a failure while drawing comes before any
 * writing starts.
 */
#include "DxfExport.h"

#include "AtomicFile.h"
#include "CDXF.h"
#include "CFile.h"
#include "MDisplay3d.h"

namespace views {

std::string DxfDrawing(const engine::TSuspState& state, const engine::TSuspState& staticState,
                       const engine::TSetup& setup) {
    std::string file;
    CDXF::WriteOpening(file);
    CDXF target(file);
    DrawCorner(state, staticState, setup, false, target);
    CDXF::WriteClosing(file);
    return file;
}

void ExportDxf(const std::string& path, const engine::TSuspState& state,
               const engine::TSuspState& staticState, const engine::TSetup& setup) {
    halvo::WriteFileAtomically(halvo::NativePath(path), DxfDrawing(state, staticState, setup));
}

}  // namespace views
